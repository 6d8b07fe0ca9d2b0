-- A small month of March 2020 for layout 014: company 601 with an establishment of the same tax
-- number and registration (602) and one of the same tax number only (603), which the layout leaves
-- out; an NF-e taken, one sale of each establishment, a CT-e and a CT-e OS taken, and NF-e, NFC-e
-- and CT-e numbers disabled in the month; a produced item with its technical sheet.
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
VALUES (9601, 601, 'P', 2020, 3, '2020-03-01', '2020-03-31', 1, 'Rita Contadora', '529.982.247-25', 'SP654321');
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7601, 'Cerealista Curitibana Ltda', '44.556.677/0001-86', NULL, 'PR', 'J', '9012345663', 4106902,
        'Rua XV', '150', 'Centro', '80010-000', 1058),
       (7602, 'Ana Souza', NULL, '111.444.777-35', 'SP', 'F', NULL, 3550308, 'Rua Augusta', '70', 'Consolação',
        '01310-100', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('1102', 'Compra para comercialização'), ('5102', 'Venda de mercadoria adquirida'), ('2353', 'Aquisição de serviço de transporte')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (961, 'Arroz agulhinha 5kg', 'PCT', '10063021'), (962, 'Feijão carioca 1kg', 'KG', '07133319');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total, observacoes, registro_efd)
VALUES
  (6001, 601, 0, '55', '1', '7001', '41200344556677000186550010000070011000070019', '2020-03-03', '2020-03-06', 7601, '00', 1, 1, 0,
   0, 0, 650.00, 'Pedido 310', 'C100'),
  (6002, 602, 1, '55', '2', '500', '35200312345678000195550020000005001000005009', '2020-03-10', '2020-03-10', 7602, '00', 0, 0, 9,
   0, 0, 120.00, NULL, 'C100'),
  (6003, 603, 1, '55', '2', '600', '35200312345678000276550020000006001000006003', '2020-03-15', '2020-03-15', 7602, '00', 0, 0, 9,
   0, 0, 80.00, NULL, 'C100'),
  (6004, 601, 0, '57', '1', '90', '41200344556677000186570010000000901000009005', '2020-03-07', '2020-03-08', 7601, '00', 1, 0, 0,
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
  (961, 601, '2', 410, 411, '2020-03-20 10:00', NULL), (962, 601, '4', 20, 20, '2020-03-31 18:00', NULL),
  (963, 601, '2', 300, 300, '2020-02-28 10:00', NULL);
INSERT INTO norva_pdv.inutilizacao_nfce (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (964, 601, '5', 77, 77, '2020-03-21 09:00');
INSERT INTO norva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (965, 601, '1', 12, 12, '2020-03-22 09:00');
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
VALUES (96011, 601, '2020-03-09 10:15:00', 'A', 1, NULL), (96012, 601, '2020-03-31 21:40:00', 'A', 1, NULL),
       (96013, 602, '2020-03-12 11:00:00', 'A', 1, NULL);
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
VALUES (6005, 601, 1, '55', '2', '501', '35200312345678000195550020000005011000005014', '2020-03-18', '2020-03-18', 7602, '00', 0, 0, 9,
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
VALUES (6006, 601, 0, '67', '1', '95', '41200344556677000186670010000000951000009519', '2020-03-09', '2020-03-10', 7601, '00', 1, 0, 0,
        40.00, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (6107, 6006, 1, 961, 1, 40.00, 0, '2353', '000', 40.00, 40.00, 12, 4.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0);
-- The natures of the operations this month's tests use.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2556', 'Compra de material para uso ou consumo')
  ON CONFLICT (cfop) DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5352', 'Prestação de serviço de transporte a estabelecimento industrial')
  ON CONFLICT (cfop) DO NOTHING;
-- the month's assessment as its documents give it: debits 10,80 (the sale 501); credits 93,60
-- (60,00 + 18,00 of the NF-e taken, 10,80 and 4,80 of the CT-e and CT-e OS), carried over
UPDATE norva_fis.apuracao_icms SET valor_saida = 10.80, valor_entrada = 93.60, saldo_devedor = 0, imposto_recolher = 0,
  saldo_credor_transportar = 82.80 WHERE id_apuracao_icms = 9601;
