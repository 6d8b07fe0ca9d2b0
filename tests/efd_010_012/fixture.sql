-- March of {ANO} for the layouts 012, 011 and 010 (and 018 beside them): the EFD tests' month
-- (tests/fixtures/marco.sql) and what these layouts need of it.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('1303', 'Aquisição de serviço de comunicação por estabelecimento comercial'),
  ('1902', 'Retorno de mercadoria remetida para industrialização por encomenda'), ('5101', 'Venda de produção do estabelecimento'),
  ('5901', 'Remessa para industrialização por encomenda'), ('7102', 'Venda de mercadoria adquirida de terceiros para o exterior')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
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
VALUES (96121, 9601, 'PR', 'D', 24.00, 0, 0, 0, 0, 0, 0, 22.00, 0, 22.00, 0, '100102', '{ANO}-04-10'),
       (96122, 9601, 'PR', 'F', 0, 0, 4.00, 0, 0, 0, 0, 4.00, 0, 4.00, 0, '100129', '{ANO}-04-10');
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
VALUES (1006001, 601, 0, '55', '1', '7002', pg_temp.chave_acesso('41{AA}034455667700018655001000007002101006001'), '{ANO}-03-20', '{ANO}-03-21', 7601, '00', 1, 1, 9,
        75.00, 'Pedido 311 - reposição', 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (1006101, 1006001, 1, 962, 15, 75.00, 0, '1102', '000', 75.00, 75.00, 12, 9.00, '49', '50', 1.24, '50', 5.70, 0, 75, 1.65, 75, 7.6);
-- its entry's category, with the adjustment code of its rate difference
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao, codigo_ajuste_dif_aliquota) VALUES (960, 'Compra para revenda', 'SP10090719');
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria) VALUES (1006001, 1006001, 601, '7002', '1', 7601, '{ANO}-03-20', '{ANO}-03-21', 960);
-- production of the mixture: an order programmed in February and closed on 5 March, 12 packs made
-- with 3 packs of parboiled rice standing in for the sheet's rice; the packs in stock at the end
INSERT INTO norva_fis.tipo_item_efd VALUES (3, '04', 'Produto acabado') ON CONFLICT DO NOTHING;
UPDATE norva_mat.material SET id_tipo_item_efd = 3 WHERE codigo_material = 963;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_item_efd, tipo_material) VALUES
  (965, 'Arroz parboilizado 5kg', 'PCT', '10063011', '01', 'M');
INSERT INTO norva_pcp.ficha_tecnica_item_sub VALUES (96311, 965);
-- the sub-sheet's plastic packing (type G): a component of the mixture all the same
INSERT INTO norva_pcp.ficha_tecnica_item VALUES (96322, 9632, 964, 0.5, 'G', NULL);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal)
VALUES (9631, '963', 'Mistura arroz e feijão 2kg', 963, 'PCT', 1);
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros) VALUES (601, 601, 'Almoxarifado geral', 0);
INSERT INTO norva_mat.estoque VALUES (963, 601);
INSERT INTO norva_mat.movimento_estoque VALUES (9601, 963, 601, '{ANO}-03-05 10:00', 'E', 12, 9.50), (9602, 963, 601, '{ANO}-03-18 09:00', 'S', 3, NULL);
INSERT INTO norva_pcp.familia (codigo_familia, descricao, ordem_custo) VALUES (61, 'Misturas', 1);
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (6011, 'Empacotamento', 601, 'M');
INSERT INTO norva_pcp.parametro_lote VALUES (61, 'P', 1, 0);
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao,
  data_encerramento) VALUES (6011, 6011, 61, 'P', 'M', 0, '{ANO}-02-26 07:00', '{ANO}-03-05 17:00');
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade, id_parametro_lote) VALUES (6011, 6011, 9631, 'PRD', '{ANO}-03-05 10:00', 601, 24, 12, 61);
INSERT INTO norva_mat.requisicao VALUES (6011, 6011, 9631, 601);
INSERT INTO norva_mat.item_requisicao VALUES (6011, 6011, 965, 3, '{ANO}-03-02 09:00');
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
VALUES (96111, 9611, 3, 37.505, '{ANO}-02-28', 1), (96112, 9611, 4, 37.505, '{ANO}-03-31', 1);
-- The natures of the operations this month's tests use.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1253', 'Compra de energia elétrica por estabelecimento comercial')
  ON CONFLICT (cfop) DO NOTHING;
-- no CT-e OS: 2.0.18 has no model 67 and stops on one (the model's own test adds it)
DELETE FROM norva_nfe.item_nota WHERE id_nota_fiscal = 6006;
DELETE FROM norva_nfe.nota_fiscal WHERE id_nota_fiscal = 6006;
-- the month's assessment as its documents give it, the establishment's (601 and 602): debits 32,40
-- (10,80 of the sale 501, 21,60 of 602's sale 500); credits 97,80 (60,00 + 18,00 + 9,00 of the NF-e
-- taken, 10,80 of the CT-e); with the 12,50 debit adjustment and the document's credit adjustment
-- (the C197 4,50 of the beans' rate difference, code SP10090719), 57,40 of credit carried over
-- (2.0.18 writes no C197: its runs take the 4,50 off, Efd010Test::gera)
UPDATE norva_fis.apuracao_icms SET valor_saida = 32.40, valor_entrada = 97.80, saldo_devedor = 0, imposto_recolher = 0,
  saldo_credor_transportar = 57.40 WHERE id_apuracao_icms = 9601;
