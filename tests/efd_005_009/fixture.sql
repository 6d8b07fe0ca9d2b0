-- One small month of each layout from 2.0.4B to 2.0.14 for company 701: March 2012 (005), September
-- 2012 (006), June 2013 (007), June 2014 (008) and June 2015 (009). Each month an NF-e taken with its
-- observation, a return of part of it to the supplier (a referenced document, no observation) and
-- a CT-e taken. June 2015 asks for block K: a packing order and an offal order with what they
-- consumed, and the stock of the month's end; the stock also values the inventory of block H.
INSERT INTO norva_fin.cidade VALUES (3550308, 'São Paulo', 'SP', 3550308), (4106902, 'Curitiba', 'PR', 4106902)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('01310-100', 3550308, 'Avenida Paulista'), ('80010-000', 4106902, 'Rua XV')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (701, 'Cerealista Bandeirante Ltda', 'Bandeirante', '11.444.777/0001-61', '110.042.490.114', 'SP', 3550308,
        'São Paulo', 'Avenida Paulista', '700', 'Bela Vista', '01310-100', '(11) 3000-7000', 'fiscal@bandeirante.example', 'J', 'A');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador, gera_bloco_k, data_fechamento) VALUES
  (9701, 701, 'P', 2012, 3, '2012-03-01', (DATE '2012-03-01' + interval '1 month' - interval '1 day'), 1, 'Rita Contadora', '529.982.247-25', 'SP654321', 0, '2012-04-08 16:00'),
  (9702, 701, 'P', 2012, 9, '2012-09-01', (DATE '2012-09-01' + interval '1 month' - interval '1 day'), 1, 'Rita Contadora', '529.982.247-25', 'SP654321', 0, '2012-10-08 16:00'),
  (9703, 701, 'P', 2013, 6, '2013-06-01', (DATE '2013-06-01' + interval '1 month' - interval '1 day'), 1, 'Rita Contadora', '529.982.247-25', 'SP654321', 0, '2013-07-08 16:00'),
  (9704, 701, 'P', 2014, 6, '2014-06-01', (DATE '2014-06-01' + interval '1 month' - interval '1 day'), 1, 'Rita Contadora', '529.982.247-25', 'SP654321', 0, '2014-07-08 16:00'),
  (9705, 701, 'P', 2015, 6, '2015-06-01', (DATE '2015-06-01' + interval '1 month' - interval '1 day'), 1, 'Rita Contadora', '529.982.247-25', 'SP654321', 1, '2015-07-08 16:00');
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7701, 'Cerealista Curitibana Ltda', '44.556.677/0001-86', NULL, 'PR', 'J', '9012345663', 4106902,
        'Rua XV', '150', 'Centro', '80010-000', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('1102', 'Compra para comercialização'), ('6202', 'Devolução de compra para comercialização'), ('2353', 'Aquisição de serviço de transporte')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (971, 'Arroz agulhinha 5kg', 'PCT', '10063021'), (972, 'Feijão carioca 1kg', 'KG', '07133319');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES
  (7001, 701, 0, '55', '1', '500', '41120344556677000186550010000005001000070012', '2012-03-03', '2012-03-04', 7701, '00', 1, 1, 0, 650.00, 'Pedido 310', 'C100'),
  (7002, 701, 1, '55', '2', '800', '35120311444777000161550020000008001000070022', '2012-03-12', '2012-03-12', 7701, '00', 0, 0, 1, 125.00, NULL, 'C100'),
  (7003, 701, 0, '57', '1', '90', '41120344556677000186570010000000901000070036', '2012-03-04', '2012-03-05', 7701, '00', 1, 0, 0, 90.00, NULL, 'D100'),
  (7011, 701, 0, '55', '1', '501', '41120944556677000186550010000005011000070119', '2012-09-03', '2012-09-04', 7701, '00', 1, 1, 0, 650.00, 'Pedido 311', 'C100'),
  (7012, 701, 1, '55', '2', '801', '35120911444777000161550020000008011000070129', '2012-09-12', '2012-09-12', 7701, '00', 0, 0, 1, 125.00, NULL, 'C100'),
  (7013, 701, 0, '57', '1', '91', '41120944556677000186570010000000911000070132', '2012-09-04', '2012-09-05', 7701, '00', 1, 0, 0, 90.00, NULL, 'D100'),
  (7021, 701, 0, '55', '1', '502', '41130644556677000186550010000005021000070214', '2013-06-03', '2013-06-04', 7701, '00', 1, 1, 0, 650.00, 'Pedido 312', 'C100'),
  (7022, 701, 1, '55', '2', '802', '35130611444777000161550020000008021000070224', '2013-06-12', '2013-06-12', 7701, '00', 0, 0, 1, 125.00, NULL, 'C100'),
  (7023, 701, 0, '57', '1', '92', '41130644556677000186570010000000921000070238', '2013-06-04', '2013-06-05', 7701, '00', 1, 0, 0, 90.00, NULL, 'D100'),
  (7031, 701, 0, '55', '1', '503', '41140644556677000186550010000005031000070310', '2014-06-03', '2014-06-04', 7701, '00', 1, 1, 0, 650.00, 'Pedido 313', 'C100'),
  (7032, 701, 1, '55', '2', '803', '35140611444777000161550020000008031000070320', '2014-06-12', '2014-06-12', 7701, '00', 0, 0, 1, 125.00, NULL, 'C100'),
  (7033, 701, 0, '57', '1', '93', '41140644556677000186570010000000931000070334', '2014-06-04', '2014-06-05', 7701, '00', 1, 0, 0, 90.00, NULL, 'D100'),
  (7041, 701, 0, '55', '1', '504', '41150644556677000186550010000005041000070417', '2015-06-03', '2015-06-04', 7701, '00', 1, 1, 0, 650.00, 'Pedido 314', 'C100'),
  (7042, 701, 1, '55', '2', '804', '35150611444777000161550020000008041000070427', '2015-06-12', '2015-06-12', 7701, '00', 0, 0, 1, 125.00, NULL, 'C100'),
  (7043, 701, 0, '57', '1', '94', '41150644556677000186570010000000941000070430', '2015-06-04', '2015-06-05', 7701, '00', 1, 0, 0, 90.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES
  (7101, 7001, 1, 971, 20, 500.00, 0, '1102', '000', 500.00, 500.00, 12, 60.00, '49', '50', 8.25, '50', 38.00, 0, 500, 1.65, 500, 7.6),
  (7102, 7001, 2, 972, 30, 150.00, 0, '1102', '000', 150.00, 150.00, 12, 18.00, '49', '50', 2.48, '50', 11.40, 0, 150, 1.65, 150, 7.6),
  (7103, 7002, 1, 971, 5, 125.00, 0, '6202', '000', 125.00, 125.00, 12, 15.00, '99', '01', 2.06, '01', 9.50, 0, 125, 1.65, 125, 7.6),
  (7104, 7003, 1, 971, 1, 90.00, 0, '2353', '000', 90.00, 90.00, 12, 10.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0),
  (7111, 7011, 1, 971, 20, 500.00, 0, '1102', '000', 500.00, 500.00, 12, 60.00, '49', '50', 8.25, '50', 38.00, 0, 500, 1.65, 500, 7.6),
  (7112, 7011, 2, 972, 30, 150.00, 0, '1102', '000', 150.00, 150.00, 12, 18.00, '49', '50', 2.48, '50', 11.40, 0, 150, 1.65, 150, 7.6),
  (7113, 7012, 1, 971, 5, 125.00, 0, '6202', '000', 125.00, 125.00, 12, 15.00, '99', '01', 2.06, '01', 9.50, 0, 125, 1.65, 125, 7.6),
  (7114, 7013, 1, 971, 1, 90.00, 0, '2353', '000', 90.00, 90.00, 12, 10.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0),
  (7121, 7021, 1, 971, 20, 500.00, 0, '1102', '000', 500.00, 500.00, 12, 60.00, '49', '50', 8.25, '50', 38.00, 0, 500, 1.65, 500, 7.6),
  (7122, 7021, 2, 972, 30, 150.00, 0, '1102', '000', 150.00, 150.00, 12, 18.00, '49', '50', 2.48, '50', 11.40, 0, 150, 1.65, 150, 7.6),
  (7123, 7022, 1, 971, 5, 125.00, 0, '6202', '000', 125.00, 125.00, 12, 15.00, '99', '01', 2.06, '01', 9.50, 0, 125, 1.65, 125, 7.6),
  (7124, 7023, 1, 971, 1, 90.00, 0, '2353', '000', 90.00, 90.00, 12, 10.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0),
  (7131, 7031, 1, 971, 20, 500.00, 0, '1102', '000', 500.00, 500.00, 12, 60.00, '49', '50', 8.25, '50', 38.00, 0, 500, 1.65, 500, 7.6),
  (7132, 7031, 2, 972, 30, 150.00, 0, '1102', '000', 150.00, 150.00, 12, 18.00, '49', '50', 2.48, '50', 11.40, 0, 150, 1.65, 150, 7.6),
  (7133, 7032, 1, 971, 5, 125.00, 0, '6202', '000', 125.00, 125.00, 12, 15.00, '99', '01', 2.06, '01', 9.50, 0, 125, 1.65, 125, 7.6),
  (7134, 7033, 1, 971, 1, 90.00, 0, '2353', '000', 90.00, 90.00, 12, 10.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0),
  (7141, 7041, 1, 971, 20, 500.00, 0, '1102', '000', 500.00, 500.00, 12, 60.00, '49', '50', 8.25, '50', 38.00, 0, 500, 1.65, 500, 7.6),
  (7142, 7041, 2, 972, 30, 150.00, 0, '1102', '000', 150.00, 150.00, 12, 18.00, '49', '50', 2.48, '50', 11.40, 0, 150, 1.65, 150, 7.6),
  (7143, 7042, 1, 971, 5, 125.00, 0, '6202', '000', 125.00, 125.00, 12, 15.00, '99', '01', 2.06, '01', 9.50, 0, 125, 1.65, 125, 7.6),
  (7144, 7043, 1, 971, 1, 90.00, 0, '2353', '000', 90.00, 90.00, 12, 10.80, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0);
INSERT INTO norva_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal_referenciada) VALUES (7002, 7001), (7012, 7011), (7022, 7021), (7032, 7031), (7042, 7041);
-- June 2015: paddy rice packed into bales (with bags requisitioned) and the bran of the husking in
-- an offal order; stock of the warehouse at the month's end
INSERT INTO norva_fis.tipo_item_efd VALUES (1, '00', 'Mercadoria para revenda'), (2, '01', 'Matéria-prima'), (3, '04', 'Produto acabado')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (97, 'Cereais', 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, id_tipo_item_efd, codigo_familia) VALUES
  (973, 'Arroz em casca', 'KG', '10061092', 'P', 2, 97), (974, 'Arroz parboilizado 5kg', 'FD', '10063021', 'P', 3, 97),
  (975, 'Saco plástico 5kg', 'UN', '39232190', 'M', 2, 97), (976, 'Farelo de arroz', 'KG', '23023000', 'P', 3, 97);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo) VALUES
  (973, 'CASCA', 'Arroz em casca', 973, 'KG', 1, NULL), (974, 'PB5', 'Arroz parboilizado 5kg', 974, 'FD', 1, 97),
  (976, 'FARELO', 'Farelo de arroz', 976, 'KG', 1, NULL);
INSERT INTO norva_pcp.grupo_materia_prima VALUES (97, 973);
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada) VALUES
  (97, 701, 'Beneficiamento', 0, NULL);
INSERT INTO norva_mat.estoque VALUES (973, 97), (974, 97), (975, 97), (976, 97);
INSERT INTO norva_mat.movimento_estoque VALUES
  (9701, 973, 97, '2015-06-02', 'E', 1000, 1.10), (9702, 973, 97, '2015-06-10', 'S', 620, NULL),
  (9703, 975, 97, '2015-06-02', 'E', 300, 0.35), (9704, 975, 97, '2015-06-10', 'S', 100, NULL),
  (9705, 974, 97, '2015-06-11', 'E', 100, 9.80), (9706, 974, 97, '2015-06-20', 'S', 100, NULL),
  (9707, 976, 97, '2015-06-11', 'E', 80, 0.40);
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
  (971, 'Parboilização e empacotamento', 701, 'P'), (972, 'Farelo', 701, 'M');
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao,
  data_encerramento) VALUES
  (971, 971, NULL, 'P', 'M', 0, '2015-06-10 07:00', '2015-06-12 17:00'), (972, 972, NULL, 'P', 'M', 0, '2015-06-10 07:00', NULL);
INSERT INTO norva_pcp.lote_entrada VALUES (971, 971, 974, 'PRD', '2015-06-11 16:00', 97, 500, 100, NULL),
  (972, 972, 976, 'PRD', '2015-06-11 16:30', 97, 80, 80, NULL);
INSERT INTO norva_pec.pesagem_desossa VALUES (971, 971, 973, NULL, '2015-06-10 08:00', 620);
INSERT INTO norva_mat.requisicao VALUES (971, 971, 974, 97);
INSERT INTO norva_mat.item_requisicao VALUES (971, 971, 975, 100, '2015-06-10 09:00');

-- the beans have no classification of their own: the placeholder NCM
UPDATE norva_mat.material SET ncm = '99999999' WHERE codigo_material = 972;
-- the rice taken in February 2012 stays in stock: the inventory of block H in every month
UPDATE norva_mat.material SET tipo_material = 'M', codigo_familia = 97 WHERE codigo_material = 971;
INSERT INTO norva_mat.estoque VALUES (971, 97);
INSERT INTO norva_mat.movimento_estoque VALUES (9708, 971, 97, '2012-02-20', 'E', 40, 9.50);
-- the returns carry freight and the ST the company retains for Paraná (12% on the base of 291,67 less
-- the own 15,00): their total is above the goods' value
UPDATE norva_nfe.nota_fiscal SET valor_total = 155.00, valor_frete = 10.00 WHERE codigo_empresa = 701 AND tipo_documento = 1;
UPDATE norva_nfe.item_nota SET cst_icms = '010', valor_contabil = 155.00, base_calculo_icms_st = 291.67, aliquota_icms_st = 12,
  valor_icms_st = 20.00 WHERE id_item_nota IN (7103, 7113, 7123, 7133, 7143);
-- the paddy rice of June 2015 taken without physical movement, on its account
UPDATE norva_nfe.item_nota SET ind_mov = 0, cod_cta = '1.1.04.001' WHERE id_item_nota = 7141;
-- a sale of June 2015 under a special regime (situation 08)
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7051, 701, 1, '55', '2', '810', '35150611444777000161550020000008101000070513', '2015-06-20', '2015-06-20', 7701, '08', 0, 0, 2,
        50.00, NULL, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (7151, 7051, 1, 972, 10, 50.00, 0, '6202', '090', 50.00, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, 0);
-- an adjustment of each month: a credit reversal (kind C marked as reversal)
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (9701, 'Estorno de crédito de mercadoria avariada', 'C', 1, 0, 1);
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste, origem)
SELECT 97000 + id_apuracao_icms - 9700, id_apuracao_icms, 9701, 12.00, 'SP010301', NULL FROM norva_fis.apuracao_icms WHERE codigo_empresa = 701;
-- substitution towards Paraná in June 2013 and June 2014 with a debit adjustment (kind D, not a reversal)
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (9702, 'Outros débitos de ICMS-ST', 'D', 0, 0, 1);
-- the ST to pay to Paraná: obligation 999 (ST of exits to another state), due on the 9th, its revenue code
INSERT INTO norva_fis.tabela_obrigacao_icms (id_tabela_obrigacao_icms, codigo_obrigacao, descricao_obrigacao_icms)
VALUES (9799, '999', 'ICMS da substituição tributária pelas saídas para outro estado');
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_devedor, imposto_recolher,
  id_tabela_obrigacao_icms, data_vencimento_recolher, codigo_receita_efd)
VALUES (9703, 9703, 'PR', 20.00, 25.00, 25.00, 9799, '2013-07-09', '100099'),
       (9704, 9704, 'PR', 20.00, 25.00, 25.00, 9799, '2014-07-09', '100099');
INSERT INTO norva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste)
VALUES (97031, 9703, 9703, 9702, 5.00, 'PR100001'), (97041, 9704, 9704, 9702, 5.00, 'PR100001');
-- entry-series NF-e numbers disabled in June 2013 and June 2014 (the number itself an entry)
INSERT INTO norva_ven.parametros (codigo_empresa, serie, serie_devolucao_entrada, serie_materia_prima) VALUES (701, '2', '3', '4');
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper) VALUES
  (9701, 701, '4', 31, 31, '2013-06-25 15:00', '0'), (9702, 701, '4', 32, 32, '2014-06-25 15:00', '0');
-- exports of June 2014 (an order without a destination country) and June 2015 (to Uruguay)
INSERT INTO norva_fis.pais (id_pais, nome, codigo_siscomex, codigo_bacen) VALUES (9701, 'Uruguai', '845', '08451');
INSERT INTO norva_ven.entidade (id_entidade, nome, uf, tipo_pessoa, endereco, numero, bairro, codigo_pais)
VALUES (7702, 'Importadora Oriental S.A.', 'EX', 'E', 'Avenida 18 de Julio', '1200', 'Centro', 8451);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('7102', 'Venda de mercadoria adquirida para o exterior')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7061, 701, 1, '55', '2', '820', '35140611444777000161550020000008201000070615', '2014-06-18', '2014-06-18', 7702, '00', 0, 0, 0,
        500.00, NULL, 'C100'),
       (7062, 701, 1, '55', '2', '821', '35150611444777000161550020000008211000070622', '2015-06-18', '2015-06-18', 7702, '00', 0, 0, 0,
        500.00, NULL, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (7161, 7061, 1, 972, 100, 500.00, 0, '7102', '041', 500.00, 0, 0, 0, '99', '08', 0, '08', 0, 0, 0, 0, 0, 0),
       (7162, 7062, 1, 972, 100, 500.00, 0, '7102', '041', 500.00, 0, 0, 0, '99', '08', 0, '08', 0, 0, 0, 0, 0, 0);
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9701, NULL), (9702, 9701);
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, tipo_declaracao_exp, numero_declaracao_exp, data_declaracao_exp, numero_re,
  numero_bl, data_bl, data_averbacao_sd) VALUES
  (9701, 9701, 1, '1404123456', '2014-06-19', '14/1234567-001', 'BL-9701', '2014-06-20', '2014-06-23'),
  (9702, 9702, 1, '1504123456', '2015-06-19', '15/1234567-001', 'BL-9702', '2015-06-20', '2015-06-23');
INSERT INTO norva_ven.pedido VALUES (9701, 'F'), (9702, 'F');
INSERT INTO norva_ven.container VALUES (9701, 9701, 9701, 0, NULL), (9702, 9702, 9702, 0, NULL);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao, sequencial_pedido)
VALUES (7061, 7061, 701, '820', '2', '2014-06-18', 9701), (7062, 7062, 701, '821', '2', '2015-06-18', 9702);
-- an NFC-e sale to a consumer in June 2014: without participant from 2.0.13 on (the layouts before
-- know no model 65)
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7703, 'Marta Consumidora', NULL, '390.533.447-05', 'SP', 'F', NULL, 3550308, 'Rua Augusta', '90', 'Consolação', '01310-100', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5102', 'Venda de mercadoria adquirida de terceiros')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7072, 701, 1, '65', '3', '901', '35140611444777000161650030000009011000070720', '2014-06-21', '2014-06-21', 7703, '00', 0, 0, 9,
        20.00, NULL, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (7172, 7072, 1, 972, 4, 20.00, 0, '5102', '000', 20.00, 20.00, 18, 3.60, '99', '01', 0.33, '01', 1.52, 0, 20, 1.65, 20, 7.6);
-- the company's registration in Paraná as substitute, stored with its dots
INSERT INTO norva_fis.substituto_tributario (codigo_empresa, uf, inscricao_estadual) VALUES (701, 'PR', '123.45678-50');
-- June 2015: the beans taken in sacks (the line's own unit) and a freight sold on a transport note
-- of model 07
UPDATE norva_nfe.item_nota SET unidade = 'SC' WHERE id_item_nota = 7142;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5353', 'Prestação de serviço de transporte')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7081, 701, 1, '07', '1', '60', NULL, '2015-06-22', '2015-06-22', 7701, '00', 0, 0, 0, 80.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (7181, 7081, 1, 972, 1, 80.00, 0, '5353', '000', 80.00, 80.00, 12, 9.60, '99', '01', 0, '01', 0, 0, 0, 0, 0, 0);
-- June 2015: a hind quarter cut from a carcass of the slaughter (block K's quartering)
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, id_tipo_item_efd, codigo_familia) VALUES
  (977, 'Quarto traseiro bovino', 'KG', '02012020', 'P', 3, 97), (978, 'Boi gordo', 'KG', '01022990', 'P', 2, 97);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo) VALUES
  (977, 'TRASEIRO', 'Quarto traseiro bovino', 977, 'KG', 1, NULL), (978, 'BOI', 'Boi gordo', 978, 'KG', 1, NULL);
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao,
  data_encerramento) VALUES (973, 971, NULL, 'P', 'M', 0, '2015-06-15 07:00', '2015-06-15 17:00');
INSERT INTO norva_pcp.lote_entrada VALUES (973, 973, 977, 'PRD', '2015-06-15 15:00', 97, 210, 4, NULL);
INSERT INTO norva_pec.ordem_compra_gado (id_ordem_compra_gado, data_ordem) VALUES (971, '2015-06-14');
INSERT INTO norva_pec.especie_gado (id_especie_gado, descricao, sequencial_produto, codigo_material_recebimento) VALUES (971, 'Bovino', 978, 978);
INSERT INTO norva_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data) VALUES (971, 971, '2015-06-15 06:00');
INSERT INTO norva_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, peso2) VALUES (971, 971, 971, 120, 115);
INSERT INTO norva_pcp.quarteio (id_quarteio, id_carcaca_pesagem, id_lote_entrada) VALUES (971, 971, 973);
-- June 2015 reports the municipalities' share (1400): paddy rice bought from a rural producer of
-- São Paulo registered as a cooperative member (kind C), on a producer's note
UPDATE norva_fis.apuracao_icms SET gera_bloco_1400 = 1 WHERE id_apuracao_icms = 9705;
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7704, 'João Lavrador', NULL, '123.456.789-09', 'SP', 'F', NULL, 3550308, 'Estrada do Arrozal', 'km 4', 'Zona Rural', '01310-100', 1058);
INSERT INTO norva_pec.pecuarista (id_entidade, tipo_pessoa) VALUES (7704, 'C');
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1101', 'Compra para industrialização')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7091, 701, 0, '04', '1', '95', NULL, '2015-06-08', '2015-06-08', 7704, '00', 1, 0, 1, 300.00, NULL, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (7191, 7091, 1, 973, 250, 300.00, 0, '1101', '040', 300.00, 0, 0, 0, '49', '73', 0, '73', 0, 0, 0, 0, 0, 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada, codigo_categoria, origem, codigo_municipio)
VALUES (7091, 7091, 701, '95', '1', 7704, '2015-06-08', '2015-06-08', NULL, 'FE', 3550308);
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade) VALUES (7191, 7091, 973, 250);

-- What every month still needs so that each of its layout's registers is written, with the Guia's
-- sums holding. Access keys get their check digit here.
CREATE FUNCTION pg_temp.chave(p_uf text, p_data date, p_cnpj text, p_modelo text, p_serie int, p_numero int, p_forma int, p_codigo int)
RETURNS text LANGUAGE sql AS $$
  SELECT b || norva_nfe.digito_chave_acesso(b)
    FROM (SELECT p_uf || to_char(p_data, 'YYMM') || p_cnpj || p_modelo || lpad(p_serie::text, 3, '0') || lpad(p_numero::text, 9, '0')
                 || p_forma::text || lpad(p_codigo::text, 8, '0') b) x $$;
INSERT INTO norva_fin.cidade VALUES (5103403, 'Cuiabá', 'MT', 5103403) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('2551', 'Compra de bem para o ativo imobilizado'), ('2101', 'Compra para industrialização'),
  ('5101', 'Venda de produção do estabelecimento'), ('6102', 'Venda de mercadoria adquirida de terceiros'), ('6352', 'Prestação de serviço de transporte a estabelecimento industrial')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;

-- ST retained for Paraná on the returns of every month (20,00 each), with a debit adjustment of 5,00
-- where no month had one yet
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_devedor, imposto_recolher,
  id_tabela_obrigacao_icms, data_vencimento_recolher, codigo_receita_efd)
VALUES (9701, 9701, 'PR', 20.00, 25.00, 25.00, 9799, '2012-04-09', '100099'),
       (9702, 9702, 'PR', 20.00, 25.00, 25.00, 9799, '2012-10-09', '100099'),
       (9705, 9705, 'PR', 20.00, 25.00, 25.00, 9799, '2015-07-09', '100099');
INSERT INTO norva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste)
VALUES (97011, 9701, 9701, 9702, 5.00, 'PR100001'), (97021, 9702, 9702, 9702, 5.00, 'PR100001'),
       (97051, 9705, 9705, 9702, 5.00, 'PR100001');
UPDATE norva_fis.apuracao_icms SET id_tabela_obrigacao_icms = 9799 WHERE codigo_empresa = 701;

-- CIAP: a grain dryer bought in February 2012 (ICMS 1.440,00 in 48 installments of 30,00), an
-- installment in each month
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material) VALUES
  (980, 'Secador de grãos', 'UN', '84193100', 'M');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7401, 701, 0, '55', '1', '600', pg_temp.chave('41', '2012-02-08', '44556677000186', '55', 1, 600, 1, 7401), '2012-02-08',
        '2012-02-10', 7701, '00', 1, 1, 0, 12000.00, NULL, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (74011, 7401, 1, 980, 1, 12000.00, 0, '2551', '000', 12000.00, 12000.00, 12, 1440.00, '49', '98', 0, '98', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada) VALUES (7401, 7401, 701, '600', '1', 7701, '2012-02-08', '2012-02-10');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, sequencial_item_entrada)
VALUES (74011, 7401, 980, 1, 74011);
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao) VALUES
  (9741, '1.2.3', 'Máquinas e equipamentos', '1.2.3', '01', '2011-01-03'),
  (9742, '1.2.3.01', 'Equipamentos de secagem', '1.2.3.01', '01', '2011-01-03');
INSERT INTO norva_fis.categoria VALUES (974, 'Equipamentos de secagem', 9742);
INSERT INTO norva_ger.objeto_custo VALUES ('CC-SECAGEM', 'Secagem de grãos', 1, '2011-01-03');
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, data_baixa, valor_original_ciap,
  valor_base_ciap, sequencial_item_entrada, id_categoria, codigo_objeto_custo, observacao_local, vida_util) VALUES
  (9741, 'SEC-0001', 701, 'Secador de grãos', '2012-02-10', NULL, 1440.00, 12000.00, 74011, 974, 'CC-SECAGEM', 'Armazém 2', 10);
INSERT INTO norva_fis.conta_corrente_ciap VALUES
  (97411, 9741, 2, 30.00, '2012-03-31', 1), (97412, 9741, 8, 30.00, '2012-09-30', 1), (97413, 9741, 17, 30.00, '2013-06-30', 1),
  (97414, 9741, 29, 30.00, '2014-06-30', 1), (97415, 9741, 41, 30.00, '2015-06-30', 1), (97416, 9741, 42, 30.00, '2015-07-31', 1);

-- the returns name the note they return in an observation (C113 under its C110)
UPDATE norva_nfe.nota_fiscal SET observacoes = 'Devolução parcial da NF ' || (documento::int - 300)
 WHERE id_nota_fiscal IN (7002, 7012, 7022, 7032, 7042);

-- exports to Uruguay in March 2012, September 2012, June 2013 and June 2014, each cleared in its month
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
SELECT n, 701, 1, '55', '2', (n - 6240)::text, pg_temp.chave('35', d, '11444777000161', '55', 2, n - 6240, 1, n), d, d, 7702, '00', 0, 0, 0,
       500.00, NULL, 'C100'
  FROM (VALUES (7063, DATE '2012-03-18'), (7064, DATE '2012-09-18'), (7065, DATE '2013-06-18'), (7066, DATE '2014-06-25')) x (n, d);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT n + 100, n, 1, 972, 100, 500.00, 0, '7102', '041', 500.00, 0, 0, 0, '99', '08', 0, '08', 0 FROM generate_series(7063, 7066) n;
UPDATE norva_nfe.nota_fiscal SET sub_operacao_categoria = 'exp' WHERE id_nota_fiscal IN (7061, 7062, 7063, 7064, 7065, 7066);
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino) SELECT n, 9701 FROM generate_series(9703, 9706) n;
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, tipo_declaracao_exp, numero_declaracao_exp, data_declaracao_exp, numero_re,
  numero_bl, data_bl, data_averbacao_sd)
SELECT o, o, 1, to_char(d, 'YYMM') || '123456', d + 1, to_char(d, 'YY') || '/1234567-00' || (o - 9702), 'BL-' || o, d + 2, d + 3
  FROM (VALUES (9703, DATE '2012-03-18'), (9704, DATE '2012-09-18'), (9705, DATE '2013-06-18'), (9706, DATE '2014-06-25')) x (o, d);
INSERT INTO norva_ven.pedido SELECT n, 'F' FROM generate_series(9703, 9706) n;
INSERT INTO norva_ven.container SELECT n, n, n, 0, NULL FROM generate_series(9703, 9706) n;
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao, sequencial_pedido)
SELECT n.id_nota_fiscal, n.id_nota_fiscal, 701, n.documento, '2', n.data_emissao, n.id_nota_fiscal + 2640
  FROM norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal BETWEEN 7063 AND 7066;

-- 2.0.13 and 2.0.14 report the municipalities' share (1400) from producers' notes that name
-- their city's GIA code; up to 2.0.11 the purchases from exempt producers of Mato Grosso count,
-- and in 2.0.11 the transport services that start there
UPDATE norva_fis.apuracao_icms SET gera_bloco_1400 = 1 WHERE id_apuracao_icms = 9704;
UPDATE norva_nfe.nota_fiscal SET codigo_gia = 1001 WHERE id_nota_fiscal = 7091;
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7705, 'Pedro Cerealista', NULL, '111.444.777-35', 'MT', 'F', 'ISENTO', 5103403, 'Estrada da Guia', 'km 12', 'Zona Rural',
        '78005-000', 1058);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd,
  codigo_gia)
VALUES (7404, 701, 0, '04', '1', '96', NULL, '2014-06-08', '2014-06-08', 7704, '00', 1, 0, 1, 300.00, NULL, 'C100', 1001),
       (7405, 701, 0, '04', '1', '31', NULL, '2012-03-08', '2012-03-08', 7705, '00', 1, 0, 1, 240.00, NULL, 'C100', NULL),
       (7406, 701, 0, '04', '1', '32', NULL, '2012-09-08', '2012-09-08', 7705, '00', 1, 0, 1, 240.00, NULL, 'C100', NULL),
       (7407, 701, 0, '04', '1', '33', NULL, '2013-06-08', '2013-06-08', 7705, '00', 1, 0, 1, 240.00, NULL, 'C100', NULL);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (74041, 7404, 1, 973, 250, 300.00, 0, '1101', '040', 300.00, 0, 0, 0, '49', '73', 0, '73', 0),
       (74051, 7405, 1, 973, 200, 240.00, 0, '2101', '040', 240.00, 0, 0, 0, '49', '73', 0, '73', 0),
       (74061, 7406, 1, 973, 200, 240.00, 0, '2101', '040', 240.00, 0, 0, 0, '49', '73', 0, '73', 0),
       (74071, 7407, 1, 973, 200, 240.00, 0, '2101', '040', 240.00, 0, 0, 0, '49', '73', 0, '73', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada, codigo_categoria, origem, codigo_municipio)
SELECT n.id_nota_fiscal, n.id_nota_fiscal, 701, n.documento, '1', n.id_entidade, n.data_emissao, n.data_saida_entrada, NULL, 'FE',
       CASE WHEN n.id_entidade = 7705 THEN 5103403 ELSE 3550308 END
  FROM norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal BETWEEN 7404 AND 7407;
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade)
SELECT i.id_item_nota, i.id_nota_fiscal, i.codigo_material, i.quantidade FROM norva_nfe.item_nota i WHERE i.id_nota_fiscal BETWEEN 7404 AND 7407;
-- June 2013: a CT-e for a freight that starts in Cuiabá, the dried rice carried
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7408, 701, 1, '57', '1', '70', pg_temp.chave('35', '2013-06-24', '11444777000161', '57', 1, 70, 1, 7408), '2013-06-24',
        '2013-06-24', 7701, '00', 0, 0, 0, 150.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (74081, 7408, 1, 971, 1, 150.00, 0, '6352', '000', 150.00, 150.00, 12, 18.00, '99', '01', 0, '01', 0);
INSERT INTO norva_fis.cte (id_cte, sequencial_nota_saida, id_nota_fiscal, chave_acesso, id_cidade_inicio_prestacao, id_cidade_fim_prestacao)
SELECT 7408, NULL, 7408, n.chave_acesso, 5103403, 3550308 FROM norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal = 7408;

-- June 2014 and June 2015: the company industrialises (its IPI period), packing bags bought with IPI
UPDATE norva_fis.apuracao_icms SET atividade_preponderante = 0 WHERE id_apuracao_icms IN (9704, 9705);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
SELECT n, 701, 0, '55', '1', (n - 6894)::text, pg_temp.chave('41', d, '44556677000186', '55', 1, n - 6894, 1, n), d, d + 1, 7701, '00', 1, 1, 0,
       420.00, NULL, 'C100'
  FROM (VALUES (7402, DATE '2014-06-05'), (7403, DATE '2015-06-05')) x (n, d);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item,
  cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT n * 10 + 1, n, 1, 975, 1000, 400.00, 0, '2101', '000', 420.00, 400.00, 12, 48.00, '00', 400.00, 5, 20.00, '98', 0, '98', 0
  FROM generate_series(7402, 7403) n;
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, ano, mes, data_inicial, data_final, valor_saida, valor_entrada,
  estorno_credito, estorno_debito, saldo_credor_periodo_anterior, deducao, total_debito, total_credito, saldo_devedor, imposto_recolher,
  saldo_credor_transportar)
SELECT id_apuracao_icms, 701, ano, mes, data_inicial, data_final, 0, CASE WHEN id_apuracao_icms >= 9704 THEN 20.00 ELSE 0 END,
       0, 0, 0, 0, 0, CASE WHEN id_apuracao_icms >= 9704 THEN 22.00 ELSE 2.00 END, 0, 0,
       CASE WHEN id_apuracao_icms >= 9704 THEN 22.00 ELSE 2.00 END
  FROM norva_fis.apuracao_icms WHERE id_apuracao_icms BETWEEN 9701 AND 9705;
-- each month's IPI presumed credit of 2,00 (E520's other credits, its E530)
INSERT INTO norva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) VALUES (9701, 'Crédito presumido de IPI', 'C', 0);
INSERT INTO norva_fis.apuracao_ipi_item (id_apuracao_ipi_item, id_apuracao_ipi, id_historico_ipi, valor, observacao, codigo_ajuste)
SELECT n, n, 9701, 2.00, 'Crédito presumido', '001' FROM generate_series(9701, 9705) n;

-- a contingency range of series 9 in each month: a note issued in it and the next one cancelled
INSERT INTO norva_ven.parametros_nfe_contingencia
SELECT 9700 + m, 701, '9', m * 10 - 9, m * 10, '35' || to_char(d, 'YYMM') || '00000000' || m FROM
  (VALUES (1, DATE '2012-03-26'), (2, DATE '2012-09-26'), (3, DATE '2013-06-26'), (4, DATE '2014-06-26'), (5, DATE '2015-06-26')) x (m, d);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes,
  registro_efd, codigo_forma_emissao, id_parametro_contingencia)
SELECT 7410 + m * 2 + c, 701, 1, '55', '9', (m * 10 - 9 + c)::text, pg_temp.chave('35', d, '11444777000161', '55', 9, m * 10 - 9 + c, 2, 7410 + m * 2 + c),
       d, d, 7701, CASE c WHEN 0 THEN '00' ELSE '02' END, CASE c WHEN 0 THEN 'A' ELSE 'C' END, 0, 0, 9, 25.00, NULL, 'C100', 2, 9700 + m
  FROM (VALUES (1, DATE '2012-03-26'), (2, DATE '2012-09-26'), (3, DATE '2013-06-26'), (4, DATE '2014-06-26'), (5, DATE '2015-06-26')) x (m, d)
 CROSS JOIN generate_series(0, 1) c;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT n * 10 + 1, n, 1, 971, 1, 25.00, 0, '6102', '000', 25.00, 25.00, 12, 3.00, '99', '01', 0, '01', 0 FROM generate_series(7412, 7421) n;

-- June 2015: parboiled rice bales of the company's own production sold; their technical sheet
-- (per 5 kg bale: 6,5 kg of paddy rice and a bag) and, named three times, the sub-sheet of the
-- mixed bale (2 packs of rice and half a kilo of beans as packing, type G)
UPDATE norva_mat.material SET tipo_item_efd = '04', peso_liquido = 5 WHERE codigo_material = 974;
INSERT INTO norva_pcp.ficha_tecnica VALUES (9741, '974', 'FD'), (9742, 'SUB-974', 'FD');
INSERT INTO norva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, codigo_material, quantidade, tipo, id_ficha_tecnica_sub) VALUES
  (97411, 9741, 973, 6.5, 'M', NULL), (97412, 9741, 975, 1, 'E', NULL), (97413, 9741, NULL, 3, 'S', 9742),
  (97421, 9742, 971, 2, 'M', NULL), (97422, 9742, 972, 0.5, 'G', NULL);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (7409, 701, 1, '55', '2', '830', pg_temp.chave('35', '2015-06-22', '11444777000161', '55', 2, 830, 1, 7409), '2015-06-22',
        '2015-06-22', 7703, '00', 0, 0, 9, 98.00, NULL, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (74091, 7409, 1, 974, 10, 98.00, 0, '5101', '000', 98.00, 98.00, 18, 17.64, '99', '01', 0, '01', 0);

-- each month's assessment as its documents give it: the ICMS of the valid exits and entries and
-- the adjustment items (kind C reversal: a credit reversed, a debit)
UPDATE norva_fis.apuracao_icms a
   SET valor_saida = t.debito, valor_entrada = t.credito, estorno_credito = t.estornos_credito, estorno_debito = t.estornos_debito,
       saldo_credor_periodo_anterior = 0, deducao = 0,
       total_debito = t.debito + t.outros_debitos + t.estornos_credito,
       total_credito = t.credito + t.outros_creditos + t.estornos_debito,
       saldo_devedor = greatest(t.debito + t.outros_debitos + t.estornos_credito - t.credito - t.outros_creditos - t.estornos_debito, 0),
       imposto_recolher = greatest(t.debito + t.outros_debitos + t.estornos_credito - t.credito - t.outros_creditos - t.estornos_debito, 0),
       saldo_credor_transportar = greatest(t.credito + t.outros_creditos + t.estornos_debito - t.debito - t.outros_debitos - t.estornos_credito, 0)
  FROM (SELECT x.id_apuracao_icms,
               (SELECT coalesce(sum(v.valor_icms), 0) FROM norva_fis.v_nota_saida_icms v
                 WHERE v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(701)) AND trunc(v.data_emissao) BETWEEN x.data_inicial AND x.data_final
                   AND norva_fis.documento_valido(v.situacao_nfe, v.cod_sit)) debito,
               (SELECT coalesce(sum(v.valor_icms), 0) FROM norva_fis.v_nota_entrada_icms v
                 WHERE v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(701)) AND trunc(v.data_saida_entrada) BETWEEN x.data_inicial AND x.data_final
                   AND norva_fis.documento_valido(v.situacao_nfe, v.cod_sit)) credito,
               coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) outros_debitos,
               coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) estornos_credito,
               coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) outros_creditos,
               coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) estornos_debito
          FROM norva_fis.apuracao_icms x
          LEFT JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = x.id_apuracao_icms
          LEFT JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
         WHERE x.codigo_empresa = 701
         GROUP BY x.id_apuracao_icms, x.data_inicial, x.data_final) t
 WHERE a.id_apuracao_icms = t.id_apuracao_icms;
