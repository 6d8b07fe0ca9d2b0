-- A small month of March 2018 for the layouts 012, 011 and 010 (and 018 beside them): company 601 with an establishment
-- of the same tax number and registration (602) and one of the same tax number only (603); an
-- NF-e taken, one sale of each establishment, a CT-e taken, and NF-e, NFC-e and CT-e numbers
-- disabled in the month.
INSERT INTO norva_fin.cidade VALUES (3550308, 'São Paulo', 'SP', 3550308), (4106902, 'Curitiba', 'PR', 4106902)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('01310-100', 3550308, 'Avenida Paulista'), ('80010-000', 4106902, 'Rua XV')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (601, 'Empório Paulista Alimentos Ltda', 'Empório Paulista', '12.345.678/0001-95', '110.042.490.114', 'SP', 3550308,
        'São Paulo', 'Avenida Paulista', '1000', 'Bela Vista', '01310-100', '(11) 3000-1000', 'fiscal@emporio.example', 'J', 'A'),
       (602, 'Empório Paulista Alimentos Ltda - Depósito', 'Empório Depósito', '12.345.678/0001-95', '110.042.490.114', 'SP',
        3550308, 'São Paulo', 'Avenida Paulista', '1002', 'Bela Vista', '01310-100', NULL, NULL, 'J', 'A'),
       (603, 'Empório Paulista Alimentos Ltda - Loja', 'Empório Loja', '12.345.678/0001-95', '112.000.172.057', 'SP',
        3550308, 'São Paulo', 'Avenida Paulista', '1500', 'Bela Vista', '01310-100', NULL, NULL, 'J', 'A');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador)
VALUES (9601, 601, 'P', 2018, 3, '2018-03-01', '2018-03-31', 1, 'Rita Contadora', '529.982.247-25', 'SP654321');
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7601, 'Cerealista Curitibana Ltda', '44.556.677/0001-86', NULL, 'PR', 'J', '9012345663', 4106902,
        'Rua XV', '150', 'Centro', '80010-000', 1058),
       (7602, 'Ana Souza', NULL, '111.444.777-35', 'SP', 'F', NULL, 3550308, 'Rua Augusta', '70', 'Consolação',
        '01310-100', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('1102', 'Compra para comercialização'), ('5102', 'Venda de mercadoria adquirida'), ('2353', 'Aquisição de serviço de transporte'),
  ('1303', 'Aquisição de serviço de comunicação por estabelecimento comercial'),
  ('1902', 'Retorno de mercadoria remetida para industrialização por encomenda'), ('5101', 'Venda de produção do estabelecimento'),
  ('5901', 'Remessa para industrialização por encomenda'), ('7102', 'Venda de mercadoria adquirida de terceiros para o exterior')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (961, 'Arroz agulhinha 5kg', 'PCT', '10063021'), (962, 'Feijão carioca 1kg', 'KG', '07133319');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total, observacoes, registro_efd)
VALUES
  (6001, 601, 0, '55', '1', '7001', '41180344556677000186550010000070011000070015', '2018-03-03', '2018-03-06', 7601, '00', 1, 1, 0,
   0, 0, 650.00, 'Pedido 310', 'C100'),
  (6002, 602, 1, '55', '2', '500', '35180312345678000195550020000005001000005005', '2018-03-10', '2018-03-10', 7602, '00', 0, 0, 9,
   0, 0, 120.00, NULL, 'C100'),
  (6003, 603, 1, '55', '2', '600', '35180312345678000276550020000006001000006000', '2018-03-15', '2018-03-15', 7602, '00', 0, 0, 9,
   0, 0, 80.00, NULL, 'C100'),
  (6004, 601, 0, '57', '1', '90', '41180344556677000186570010000000901000009001', '2018-03-07', '2018-03-08', 7601, '00', 1, 0, 0,
   0, 0, 90.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES
  (6101, 6001, 1, 961, 20, 500.00, 0, '1102', '000', 500.00, 500.00, 12, 60.00, '49', '50', 8.25, '50', 38.00, 0, 500, 1.65, 500, 7.6),
  (6102, 6001, 2, 962, 30, 150.00, 0, '1102', '000', 150.00, 150.00, 12, 18.00, '49', '50', 2.48, '50', 11.40, 0, 150, 1.65, 150, 7.6),
  (6103, 6002, 1, 961, 4, 120.00, 0, '5102', '000', 120.00, 120.00, 18, 21.60, '99', '01', 1.98, '01', 9.12, 0, 120, 1.65, 120, 7.6),
  (6104, 6003, 1, 962, 8, 80.00, 0, '5102', '000', 80.00, 80.00, 18, 14.40, '99', '01', 1.32, '01', 6.08, 0, 80, 1.65, 80, 7.6),
  (6105, 6004, 1, 961, 1, 90.00, 0, '2353', '000', 90.00, 90.00, 12, 10.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0);
INSERT INTO norva_ven.parametros (codigo_empresa, serie, serie_materia_prima) VALUES (601, '2', '4');
-- disabled in March: NF-e 410 and 411 of the sales series, NF-e 20 of the raw-material series,
-- NFC-e 77; CT-e 12; an NF-e of February stays out
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper) VALUES
  (961, 601, '2', 410, 411, '2018-03-20 10:00', NULL), (962, 601, '4', 20, 20, '2018-03-31 18:00', NULL),
  (963, 601, '2', 300, 300, '2018-02-28 10:00', NULL);
INSERT INTO norva_pdv.inutilizacao_nfce (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (964, 601, '5', 77, 77, '2018-03-21 09:00');
INSERT INTO norva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (965, 601, '1', 12, 12, '2018-03-22 09:00');
-- card sales of the month: credit and debit at 601 (which asks for 1601), credit at 602
UPDATE norva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 601;
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, uf, tipo_pessoa, inscricao_estadual, codigo_municipio, endereco, numero,
  bairro, cep, codigo_pais)
VALUES (7603, 'Credenciadora Paulista S.A.', '55.667.788/0001-86', 'SP', 'J', 'ISENTO', 3550308, 'Rua Funchal', '200', 'Vila Olímpia',
        '01310-100', 1058);
INSERT INTO norva_pdv.cartao_operadora VALUES (9601, 'Credenciadora Paulista', 7603);
INSERT INTO norva_pdv.cartao_tarifa (id_cartao_tarifa, id_cartao_operadora, percentual_tarifa, tipo_cartao)
VALUES (9601, 9601, 2.5, 'C'), (9602, 9601, 1.2, 'D');
INSERT INTO norva_pdv.cupom (id_cupom, codigo_empresa, data_emissao, situacao, tipo_emissao_nfce, id_categoria_pedido)
VALUES (96011, 601, '2018-03-09 10:15:00', 'A', 1, NULL), (96012, 601, '2018-03-31 21:40:00', 'A', 1, NULL),
       (96013, 602, '2018-03-12 11:00:00', 'A', 1, NULL);
INSERT INTO norva_pdv.cupom_recebimento VALUES (960111, 96011, 9601, 45.00), (960121, 96012, 9602, 30.00), (960131, 96013, 9601, 18.50);
-- a produced item sold in the month (type 04) with its technical sheet: rice and a sub-sheet of
-- beans and packing (the packing, type G, left out); block K on, not complete
UPDATE norva_fis.apuracao_icms SET gera_bloco_k = 1, bloco_k_completo = 0 WHERE id_apuracao_icms = 9601;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_item_efd, tipo_material, peso_liquido) VALUES
  (963, 'Mistura arroz e feijão 2kg', 'PCT', '19049000', '04', 'P', 2), (964, 'Embalagem plástica 2kg', 'UN', '39232190', '07', 'M', NULL);
INSERT INTO norva_pcp.ficha_tecnica VALUES (9631, '963', 'PCT'), (9632, 'SUB-963', 'PCT');
INSERT INTO norva_pcp.ficha_tecnica_item VALUES
  (96311, 9631, 961, 0.25, 'M', NULL), (96312, 9631, NULL, 2, 'S', 9632), (96313, 9631, 964, 1, 'G', NULL),
  (96321, 9632, 962, 0.5, 'M', NULL);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (6005, 601, 1, '55', '2', '501', '35180312345678000195550020000005011000005010', '2018-03-18', '2018-03-18', 7602, '00', 0, 0, 9,
        60.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (6106, 6005, 1, 963, 3, 60.00, 0, '5102', '000', 60.00, 60.00, 18, 10.80, '99', '01', 0.99, '01', 4.56, 0, 60, 1.65, 60, 7.6);
-- the rice taken in bundles of six: a unit conversion (0220)
UPDATE norva_nfe.item_nota SET unidade = 'FD' WHERE id_item_nota = 6101;
INSERT INTO norva_mat.conversao_unidade VALUES (961, 'FD', 6);
-- a CT-e OS (model 67) taken, with its key and D190
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (6006, 601, 0, '67', '1', '95', '41180344556677000186670010000000951000009515', '2018-03-09', '2018-03-10', 7601, '00', 1, 0, 0,
        40.00, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (6107, 6006, 1, 961, 1, 40.00, 0, '2353', '000', 40.00, 40.00, 12, 4.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0);
-- rate-difference adjustments on, the difference line of E116 off: written by 016 and 015 only
UPDATE norva_fis.empresa SET gerar_registro_c197 = 1, cons_dif_aliquota_c197 = 'I', gera_registro_e116_difal = 0 WHERE codigo_empresa = 601;
-- freight paid by the issuer (modality 0) on the entry and on the produced item's sale
UPDATE norva_nfe.nota_fiscal SET modalidade_frete = 0 WHERE id_nota_fiscal IN (6001, 6005);
-- the assessment's item: a debit adjustment (a FEEF item is the neighbours' test's own)
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno) VALUES
  (9611, 'Estorno de crédito de bens de uso e consumo', 'D', 0), (9612, 'FEEF - Fundo Estadual de Equilíbrio Fiscal', 'D', 0),
  (9613, 'Crédito de DIFAL por devolução', 'C', 0);
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, observacao, codigo_ajuste, origem)
VALUES (96111, 9601, 9611, 12.50, NULL, 'SP000207', 'M');
-- two rate-difference rows of Paraná (DIFAL and FCP), the first with a credit item
INSERT INTO norva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal, valor_entrada_difal,
  valor_saida_fcp, valor_entrada_fcp, saldo_credor_periodo_anterior, estorno_credito, estorno_debito, saldo_devedor, deducao,
  imposto_recolher, saldo_credor_transportar, codigo_receita_efd, data_vencimento_recolher)
VALUES (96121, 9601, 'PR', 'D', 24.00, 0, 0, 0, 0, 0, 0, 22.00, 0, 22.00, 0, '100102', '2018-04-10'),
       (96122, 9601, 'PR', 'F', 0, 0, 4.00, 0, 0, 0, 0, 4.00, 0, 4.00, 0, '100129', '2018-04-10');
INSERT INTO norva_fis.apuracao_difal_item (id_apuracao_difal_item, id_apuracao_difal, id_historico_icms, valor, codigo_ajuste)
VALUES (961211, 96121, 9613, 2.00, 'PR220001');
-- texts with line breaks: the entry's observations and its observation in the books
UPDATE norva_nfe.nota_fiscal SET observacoes = 'Pedido 310' || chr(13) || chr(10) || 'entrega parcial' WHERE id_nota_fiscal = 6001;
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao)
VALUES (96201, 6001, 'Crédito de ICMS' || chr(10) || 'conforme RICMS/SP');
-- a supplier whose name is longer than 60 characters
UPDATE norva_ven.entidade SET nome = 'Cerealista Curitibana Comércio Atacadista de Grãos e Cereais do Paraná Ltda' WHERE id_entidade = 7601;
-- a second entry whose id ends in the same six digits as 6001's: its text needs a code of its own
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (1006001, 601, 0, '55', '1', '7002', '41180344556677000186550010000070021010060010', '2018-03-20', '2018-03-21', 7601, '00', 1, 1, 9,
        75.00, 'Pedido 311 - reposição', 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (1006101, 1006001, 1, 962, 15, 75.00, 0, '1102', '000', 75.00, 75.00, 12, 9.00, '49', '50', 1.24, '50', 5.70, 0, 75, 1.65, 75, 7.6);
-- its entry's category, with the adjustment code of its rate difference
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao, codigo_ajuste_dif_aliquota) VALUES (960, 'Compra para revenda', 'SP10090719');
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria) VALUES (1006001, 1006001, 601, '7002', '1', 7601, '2018-03-20', '2018-03-21', 960);
-- production of the mixture: an order programmed in February and closed on 5 March, 12 packs made
-- with 3 packs of parboiled rice standing in for the sheet's rice; the packs in stock at the end
INSERT INTO norva_fis.tipo_item_efd VALUES (3, '04', 'Produto acabado') ON CONFLICT DO NOTHING;
UPDATE norva_mat.material SET id_tipo_item_efd = 3 WHERE codigo_material = 963;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_item_efd, tipo_material) VALUES
  (965, 'Arroz parboilizado 5kg', 'PCT', '10063011', '01', 'M');
INSERT INTO norva_pcp.ficha_tecnica_item_sub VALUES (96311, 965);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal)
VALUES (9631, '963', 'Mistura arroz e feijão 2kg', 963, 'PCT', 1);
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros) VALUES (601, 601, 'Almoxarifado geral', 0);
INSERT INTO norva_mat.estoque VALUES (963, 601);
INSERT INTO norva_mat.movimento_estoque VALUES (9601, 963, 601, '2018-03-05 10:00', 'E', 12, 9.50), (9602, 963, 601, '2018-03-18 09:00', 'S', 3, NULL);
INSERT INTO norva_pcp.familia (codigo_familia, descricao, ordem_custo) VALUES (61, 'Misturas', 1);
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (6011, 'Empacotamento', 601, 'M');
INSERT INTO norva_pcp.parametro_lote VALUES (61, 'P', 1, 0);
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao,
  data_encerramento) VALUES (6011, 6011, 61, 'P', 'M', 0, '2018-02-26 07:00', '2018-03-05 17:00');
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade, id_parametro_lote) VALUES (6011, 6011, 9631, 'PRD', '2018-03-05 10:00', 601, 24, 12, 61);
INSERT INTO norva_mat.requisicao VALUES (6011, 6011, 9631, 601);
INSERT INTO norva_mat.item_requisicao VALUES (6011, 6011, 965, 3, '2018-03-02 09:00');
-- an observation of the second entry whose id ends as the first one's
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES (1096201, 1006001, 'Reposição de estoque');
-- a rate difference on the beans of the second entry (its category has no adjustment code), and a
-- second observation of that entry: its C197 line after each of its C195 lines in 011 and 012
UPDATE norva_nfe.item_nota SET base_calculo_icms_diferencial = 75.00, diferencial_aliquota_icms = 6, valor_icms_diferencial = 4.50
 WHERE id_item_nota = 1006101;
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES (96202, 1006001, 'Diferencial de alíquota a recolher');
-- CIAP: a display counter bought in December 2017, its installments as the ledger keeps them (the
-- March one with a third decimal, the last recorded so far)
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap, vida_util)
VALUES (9611, 'EXP-0001', 601, 'Expositor refrigerado', '2017-12-05', 1800.24, 10001.33, 10);
INSERT INTO norva_fis.conta_corrente_ciap (id_conta_corrente_ciap, id_bem, numero_parcela, valor, data_referencia, ativo)
VALUES (96111, 9611, 3, 37.505, '2018-02-28', 1), (96112, 9611, 4, 37.505, '2018-03-31', 1);
-- The natures of the operations this month's tests use.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1253', 'Compra de energia elétrica por estabelecimento comercial')
  ON CONFLICT (cfop) DO NOTHING;
-- the month's assessment as its documents give it: debits 10,80 (the sale 501); credits 102,60
-- (60,00 + 18,00 + 9,00 of the NF-e taken, 10,80 and 4,80 of the CT-e and CT-e OS); with the
-- 12,50 debit adjustment, 79,30 of credit carried over
UPDATE norva_fis.apuracao_icms SET valor_saida = 10.80, valor_entrada = 102.60, saldo_devedor = 0, imposto_recolher = 0,
  saldo_credor_transportar = 79.30 WHERE id_apuracao_icms = 9601;
