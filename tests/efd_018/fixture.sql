-- A small month for the EFD tests: company 501 (group with 502), one assessment of the month {MES}
-- (January unless the test names another), two participants, three materials and five documents: a
-- regular NF-e entry, a regular NF-e exit, a cancelled exit, an NFC-e and an exit with a single-phase item.
INSERT INTO norva_fin.cidade VALUES (3550308, 'São Paulo', 'SP', 3550308), (4106902, 'Curitiba', 'PR', 4106902)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('01310-100', 3550308, 'Avenida Paulista'), ('80010-000', 4106902, 'Rua XV')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (501, 'Açúcar & Café Comércio Ltda', 'Açúcar e Café', '12.345.678/0001-95', '110.042.490.114', 'SP', 3550308,
        'São Paulo', 'Avenida Paulista', '1000', 'Bela Vista', '01310-100', '(11) 3000-1000', 'fiscal@acucar.example', 'J', 'A'),
       (502, 'Açúcar & Café Comércio Ltda - Filial', 'Açúcar e Café 2', '12.345.678/0001-95', '110.042.490.114', 'SP', 3550308,
        'São Paulo', 'Avenida Paulista', '1002', 'Bela Vista', '01310-100', NULL, NULL, 'J', 'A');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador)
VALUES (9001, 501, 'P', {ANO}, {M}, '{MES}-01', '{FIM}', 1, 'Maria Contadora', '123.456.789-09', 'SP123456');
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7001, 'Fornecedora Paranaense | Grãos', '76.543.210/0001-98', NULL, 'PR', 'J', '9012345663', 4106902,
        'Rua XV', '15', 'Centro', '80010-000', 1058),
       (7002, 'José da Silva', NULL, '529.982.247-25', 'SP', 'F', NULL, 3550308, 'Rua Augusta', '7', 'Consolação',
        '01310-100', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('1102', 'Compra para comercialização'), ('5102', 'Venda de mercadoria adquirida'), ('5405', 'Venda de mercadoria com ST'),
  ('6102', 'Venda de mercadoria adquirida de terceiros para outro estado')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (911, 'Café torrado 500g', 'PCT', '09012100'), (912, 'Açúcar refinado 1kg', 'KG', '17019900'), (913, 'Etanol hidratado', 'L', NULL);

INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total, observacoes)
VALUES
  (1001, 501, 0, '55', '1', '4501', pg_temp.chave_acesso('41{AAMM}7654321000019855001000004501100004501'), '{MES}-05', '{MES}-08', 7001, '00', 1, 1, 0,
   10.00, 0, 1010.00, E'Pedido 77\r\nEntrega parcial'),
  (1002, 502, 1, '55', '2', '300', pg_temp.chave_acesso('35{AAMM}1234567800019555002000000300100000300'), '{MES}-10', '{MES}-10', 7002, '00', 0, 0, 9,
   0, 0, 200.00, NULL),
  (1003, 501, 1, '55', '2', '301', pg_temp.chave_acesso('35{AAMM}1234567800019555002000000301100000301'), '{MES}-11', '{MES}-11', 7002, '02', 0, 0, 9,
   0, 0, 50.00, NULL),
  (1004, 501, 1, '65', '1', '88', pg_temp.chave_acesso('35{AAMM}1234567800019565001000000088100000088'), '{MES}-12', '{MES}-12', 7002, '00', 0, 0, 9,
   0, 0, 30.00, NULL),
  (1005, 501, 1, '55', '2', '302', pg_temp.chave_acesso('35{AAMM}1234567800019555002000000302100000302'), '{MES}-20', '{MES}-20', 7002, '00', 0, 0, 9,
   0, 0, 120.00, NULL),
  -- interstate sale to a non-contributor: destination-state amounts (C101)
  (1007, 501, 1, '55', '2', '303', pg_temp.chave_acesso('35{AAMM}1234567800019555002000000303100000303'), '{MES}-22', '{MES}-22', 7001, '00', 0, 0, 9,
   0, 0, 100.00, NULL),
  -- poverty fund on items of two analytic groups (C191 under each its own C190)
  (1008, 501, 1, '55', '2', '304', pg_temp.chave_acesso('35{AAMM}1234567800019555002000000304100000304'), '{MES}-23', '{MES}-23', 7002, '00', 0, 0, 9,
   0, 0, 300.00, NULL),
  -- another month: left out
  (1006, 501, 1, '55', '2', '310', pg_temp.chave_acesso('35{AAMM+1}1234567800019555002000000310100000310'), '{MES+1}-01', '{MES+1}-01', 7002, '00', 0, 0, 9,
   0, 0, 99.00, NULL);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES
  (2001, 1001, 1, 911, 40, 800.00, 0, '1102', '000', 810.00, 810.00, 12, 97.20, '49', '50', 13.20, '50', 60.80, 0, 800, 1.65, 800, 7.6),
  (2002, 1001, 2, 912, 50.5, 200.00, 0, '1102', '000', 200.00, 200.00, 12, 24.00, '49', '50', 3.30, '50', 15.20, 0, 200, 1.65, 200, 7.6),
  (2003, 1002, 1, 911, 8, 200.00, 0, '5102', '000', 200.00, 200.00, 18, 36.00, '99', '01', 3.30, '01', 15.20, 0, 200, 1.65, 200, 7.6),
  (2004, 1003, 1, 912, 10, 50.00, 0, '5102', '000', 50.00, 50.00, 18, 9.00, '99', '01', 0.83, '01', 3.80, 0, 50, 1.65, 50, 7.6),
  (2005, 1004, 1, 911, 1, 30.00, 0, '5102', '000', 30.00, 30.00, 18, 5.40, '99', '01', 0.50, '01', 2.28, 0, 30, 1.65, 30, 7.6),
  (2006, 1005, 1, 912, 10, 60.00, 0, '5102', '000', 60.00, 60.00, 18, 10.80, '99', '01', 0.99, '01', 4.56, 0, 60, 1.65, 60, 7.6),
  (2007, 1005, 2, 913, 12.3456, 60.00, 0, '5405', '060', 60.00, 0, 0, 0, '99', '04', 0, '04', 0, 1, 0, 0, 0, 0),
  (2009, 1007, 1, 911, 2, 100.00, 0, '6108', '000', 100.00, 100.00, 12, 12.00, '99', '01', 1.65, '01', 7.60, 0, 100, 1.65, 100, 7.6),
  (2010, 1008, 1, 911, 5, 100.00, 0, '5102', '000', 100.00, 100.00, 18, 18.00, '99', '01', 1.65, '01', 7.60, 0, 100, 1.65, 100, 7.6),
  (2011, 1008, 2, 912, 5, 200.00, 0, '5102', '020', 200.00, 150.00, 18, 27.00, '99', '01', 3.30, '01', 15.20, 0, 200, 1.65, 200, 7.6),
  (2008, 1006, 1, 911, 1, 99.00, 0, '5102', '000', 99.00, 99.00, 18, 17.82, '99', '01', 1.63, '01', 7.52, 0, 99, 1.65, 99, 7.6);
UPDATE norva_nfe.item_nota SET aliquota_interna_uf_destino = 19.5, aliquota_interestadual = 12, valor_icms_inter_uf_destino = 7.50,
       valor_icms_inter_uf_rem = 0, valor_fcp_uf_destino = 2.00 WHERE id_item_nota = 2009;
UPDATE norva_nfe.item_nota SET valor_fcp_uf_destino = 2.00 WHERE id_item_nota = 2010;
UPDATE norva_nfe.item_nota SET valor_fcp_uf_destino = 3.00 WHERE id_item_nota = 2011;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('6108', 'Venda a não contribuinte de outro estado')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- a second company with a month of its own
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (503, 'Paraná Moagem S.A.', 'Moagem', '76.543.210/0001-98', '9012345663', 'PR', 4106902, 'Curitiba', 'Rua XV', '15',
        'Centro', '80010-000', NULL, NULL, 'J', 'A');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final, atividade_preponderante,
  nome_contador, cpf_contador, crc_contador)
VALUES (9002, 503, 'P', {ANO}, {M}, '{MES}-01', '{FIM}', 0, 'João Contador', '168.995.350-09', 'PR045678');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total)
VALUES (1101, 503, 1, '55', '1', '45', pg_temp.chave_acesso('41{AAMM}7654321000019855001000000045100001101'), '{MES}-15', '{MES}-15', 7002, '00', 0, 0, 9, 75.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2101, 1101, 1, 912, 15, 75.00, '6102', '000', 75.00, 75.00, 12, 9.00, '99', '01', 1.24, '01', 5.70);
-- Rate difference and CAT 66 adjustments of the entry 4501: an observation of the difference,
-- two observations each with its presumed-credit adjustment kept in the assessment.
UPDATE norva_fis.empresa SET gerar_registro_c197 = 1, cons_dif_aliquota_c197 = 'I' WHERE codigo_empresa IN (501, 502);
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao, codigo_ajuste_dif_aliquota)
VALUES (901, 'Uso e consumo', 'SP70000001');
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria, cfop)
VALUES (3001, 501, 1001, '4501', '1', 7001, '{MES}-05', '{MES}-08', 901, '1102');
UPDATE norva_nfe.item_nota SET diferencial_aliquota_icms = 6, valor_icms_diferencial = 12.00 WHERE id_item_nota = 2002;
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao, tipo_ajuste_observacao) VALUES
  (4001, 1001, 'Dif. Aliquota no vr de R$ 12,00', NULL),
  (4002, 1001, 'Crédito outorgado - Portaria CAT 66, art. 1º', NULL),
  (1234567, 1001, 'Crédito outorgado - Portaria CAT 66, frete', NULL);
INSERT INTO norva_nfe.nota_fiscal_ajuste (id_nota_fiscal_ajuste, id_nota_fiscal, id_observacao_livro, tipo_ajuste, cod_ajuste,
  decricao, base_calculo_icms, aliquota_icms, valor_icms, outros_valores, id_apuracao_icms) VALUES
  (5001, 1001, 4002, 'PC', 'SP10090718', 'Crédito outorgado CAT 66', 800.00, 1.5, 12.00, 0, 9001),
  (5002, 1001, 1234567, 'PC', 'SP10090719', 'Crédito outorgado CAT 66 - frete', 10.00, 1.5, 0.15, 0, 9001);
-- an entry with a rate difference and an observation but no adjustment code: listed, no C197
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total)
VALUES (1009, 501, 0, '55', '1', '4600', pg_temp.chave_acesso('41{AAMM}7654321000019855001000004600100004600'), '{MES}-25', '{MES}-26', 7001, '00', 1, 0, 9, 50.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  diferencial_aliquota_icms, valor_icms_diferencial)
VALUES (2012, 1009, 1, 912, 2, 50.00, '2556', '000', 50.00, 50.00, 12, 6.00, '49', '98', 0, '98', 0, 6, 3.00);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria, cfop)
VALUES (3002, 501, 1009, '4600', '1', 7001, '{MES}-25', '{MES}-26', NULL, '2556');
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES (4004, 1009, 'Dif. Aliquota no vr de R$ 3,00');
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2556', 'Compra de material para uso ou consumo')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- Transport: a CT-e issued (with its service cities) and a CT-e taken with a rate difference and
-- two observations; communication: a telephone bill taken.
UPDATE norva_fis.empresa SET gerar_registro_d197 = 1, cons_dif_aliquota_d197 = 'O' WHERE codigo_empresa IN (501, 502);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES
  (1201, 501, 1, '57', '1', '77', NULL, '{MES}-16', '{MES}-16', 7001, '00', 0, 0, 0, 500.00, 'D100'),
  (1202, 501, 0, '57', '3', '9120', pg_temp.chave_acesso('41{AAMM}7654321000019857003000009120100009120'), '{MES}-17', '{MES}-18', 7001, '00', 1, 0, 1,
   80.00, 'D100'),
  (1203, 501, 0, '22', '1', '556677', NULL, '{MES}-10', '{MES}-11', 7001, '00', 1, 0, 9, 150.00, 'D500');
INSERT INTO norva_fis.cte (id_cte, id_nota_fiscal, chave_acesso, id_cidade_inicio_prestacao, id_cidade_fim_prestacao)
VALUES (8801, 1201, pg_temp.chave_acesso('35{AAMM}1234567800019557001000000077100000077'), 3550308, 4106902);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  diferencial_aliquota_icms, valor_icms_diferencial)
VALUES
  (2201, 1201, 1, NULL, 1, 500.00, '6352', '000', 500.00, 500.00, 12, 60.00, NULL, '01', 8.25, '01', 38.00, 0, 0),
  (2202, 1202, 1, NULL, 1, 80.00, '2353', '000', 80.00, 80.00, 12, 9.60, NULL, '50', 0, '50', 0, 6, 4.80),
  (2203, 1202, 2, NULL, 1, 0.00, '2353', '190', 0.00, 0, 12, 0, NULL, '50', 0, '50', 0, 0, 0),
  (2205, 1202, 3, NULL, 1, 0.00, '2353', '090', 0.00, 0, 12, 0, NULL, '50', 0, '50', 0, 0, 0),
  (2204, 1203, 1, NULL, 1, 150.00, '1303', '000', 150.00, 150.00, 25, 37.50, NULL, '50', 2.48, '50', 11.40, 0, 0);
-- the CT-e 77 to Paraná: the destination state's share of the rate difference (18% there, 12%
-- interstate: 30,00 on 500,00) and its poverty fund (2%: 10,00), written in D101
UPDATE norva_nfe.item_nota SET aliquota_interna_uf_destino = 18, valor_icms_inter_uf_destino = 30.00, valor_icms_inter_uf_rem = 0,
  valor_fcp_uf_destino = 10.00 WHERE id_item_nota = 2201;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria, cfop)
VALUES (3003, 501, 1202, '9120', '3', 7001, '{MES}-17', '{MES}-18', 901, '2353');
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES
  (4101, 1202, 'Dif. Aliquota no vr de R$ 4,80'), (4102, 1202, 'Frete de material de uso e consumo');
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('6352', 'Prestação de serviço de transporte'),
  ('2353', 'Aquisição de serviço de transporte'), ('1303', 'Aquisição de serviço de comunicação')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- Utility bills taken: electricity (connection type and voltage group) and a cancelled water bill.
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd,
  codigo_tipo_ligacao, codigo_grupo_tensao)
VALUES
  (1301, 501, 0, '06', '1', '123456', NULL, '{MES-1}-28', '{MES}-03', 7001, '00', 1, 0, 9, 420.00, 'C500', 3, 7),
  (1302, 501, 0, '29', '1', '88990', NULL, '{MES}-09', '{MES}-10', 7001, '02', 1, 0, 9, 60.00, 'C500', NULL, NULL);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES
  (2301, 1301, 1, 915, 350, 420.00, '1253', '000', 420.00, 420.00, 18, 75.60, '50', 6.93, '50', 31.92),
  (2302, 1302, 1, NULL, 1, 60.00, '1253', '000', 60.00, 60.00, 18, 10.80, '50', 0.99, '50', 4.56);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1253', 'Compra de energia elétrica por estabelecimento comercial')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- An ECF equipment with three Z reductions on one day (COO 100, 200 and 300) and its coupons;
-- coupon 60 cancelled; coupon 70 of a series no equipment issues.
INSERT INTO norva_fis.modelo_documento_efd VALUES (61, '2D', 'Cupom fiscal emitido por ECF') ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, modelo, numero_serie, serie_nota, id_modelo_documento_efd)
VALUES (601, 501, '001', 'ECF-IF MP-4000 TH FI', 'BE091010100011234567', 'E01', 61);
INSERT INTO norva_fis.tipo_totalizador_ecf VALUES (71, 'T18,00', 'Tributado 18%', 1), (72, 'F1', 'Substituição tributária', 0);
INSERT INTO norva_fis.reducao_z VALUES
  (7701, 601, 501, '{MES}-15', 1, 310, 100, 150000.00, 40.00),
  (7702, 601, 501, '{MES}-15', 1, 311, 200, 150020.00, 20.00),
  (7703, 601, 501, '{MES}-15', 1, 312, 300, 150052.00, 32.00);
INSERT INTO norva_fis.reducao_z_item VALUES (7701, 71, 30.00), (7701, 72, 10.00), (7702, 71, 20.00), (7703, 71, 32.00);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, cod_sit, ind_emit, valor_total, registro_efd)
VALUES
  (1401, 501, 1, '2D', 'E01', '50', '{MES}-15', '{MES}-15', '00', 0, 30.00, 'C400'),
  (1402, 501, 1, '2D', 'E01', '60', '{MES}-15', '{MES}-15', '02', 0, 10.00, 'C400'),
  (1403, 501, 1, '2D', 'E01', '150', '{MES}-15', '{MES}-15', '00', 0, 20.00, 'C400'),
  (1404, 501, 1, '2D', 'E01', '250', '{MES}-15', '{MES}-15', '00', 0, 12.00, 'C400'),
  (1405, 501, 1, '2D', 'E01', '350', '{MES}-15', '{MES}-15', '00', 0, 20.00, 'C400'),
  (1406, 501, 1, '2D', 'Z99', '70', '{MES}-15', '{MES}-15', '00', 0, 5.00, 'C400');
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, origem)
VALUES (9406, 501, 1406, '70', 'Z99', '{MES}-15', 'M');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES
  (2401, 1401, 1, 911, 1, 30.00, '5102', '000', 30.00, 30.00, 18, 5.40, '01', 0.49, '01', 2.28),
  (2402, 1402, 1, 911, 1, 10.00, '5102', '000', 10.00, 10.00, 18, 1.80, '01', 0.16, '01', 0.76),
  (2403, 1403, 1, 912, 2, 20.00, '5102', '000', 20.00, 20.00, 18, 3.60, '01', 0.33, '01', 1.52),
  (2404, 1404, 1, 912, 1.2, 12.00, '5102', '000', 12.00, 12.00, 18, 2.16, '01', 0.19, '01', 0.91),
  (2405, 1405, 1, 911, 1, 20.00, '5102', '000', 20.00, 20.00, 18, 3.60, '01', 0.33, '01', 1.52),
  (2406, 1406, 1, 911, 1, 5.00, '5102', '000', 5.00, 5.00, 18, 0.90, '01', 0.08, '01', 0.38);
-- CF-e SAT: company 501 (profile A) reports each coupon, company 503 (profile B) the day's summary.
UPDATE norva_fis.empresa SET perfil_efd = 'B' WHERE codigo_empresa = 503;
INSERT INTO norva_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, modelo, serie_nota, sat_numero_serie_equipamento)
VALUES (611, 501, '011', 'SAT', 'S01', '900004019'), (612, 503, '012', 'SAT', 'S02', '900007777');
INSERT INTO norva_pdv.cupom VALUES (8101, 611, 501, '{MES}-19'), (8102, 611, 501, '{MES}-19'),
  (8201, 612, 503, '{MES}-19'), (8202, 612, 503, '{MES}-19'), (8203, 612, 503, '{MES}-19');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, cod_sit, situacao_nfe, ind_emit, valor_total, registro_efd)
VALUES
  (1501, 501, 1, '59', '1', '1201', pg_temp.chave_acesso('35{AAMM}1234567800019559900004019001201001201'), '{MES}-19', '{MES}-19', '00', 'A', 0, 40.00, 'C800'),
  (1502, 501, 1, '59', '1', '1202', pg_temp.chave_acesso('35{AAMM}1234567800019559900004019001202001202'), '{MES}-19', '{MES}-19', '02', 'C', 0, 15.00, 'C800'),
  (1511, 503, 1, '59', '1', '9', NULL, '{MES}-19', '{MES}-19', '00', 'A', 0, 10.00, 'C800'),
  (1512, 503, 1, '59', '1', '10', NULL, '{MES}-19', '{MES}-19', '00', 'A', 0, 10.00, 'C800'),
  (1513, 503, 1, '59', '1', '11', NULL, '{MES}-19', '{MES}-19', '02', 'C', 0, 10.00, 'C800');
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, id_cupom)
VALUES (9501, 501, 1501, '1201', '1', '{MES}-19', 8101), (9502, 501, 1502, '1202', '1', '{MES}-19', 8102),
       (9511, 503, 1511, '9', '1', '{MES}-19', 8201), (9512, 503, 1512, '10', '1', '{MES}-19', 8202),
       (9513, 503, 1513, '11', '1', '{MES}-19', 8203);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES
  (2501, 1501, 1, 911, 2, 40.00, '5102', '000', 40.00, 40.00, 18, 7.20, '01', 0.66, '01', 3.04),
  (2502, 1502, 1, 911, 1, 15.00, '5102', '000', 15.00, 15.00, 18, 2.70, '01', 0.25, '01', 1.14),
  (2511, 1511, 1, 912, 1, 10.00, '5102', '000', 10.00, 10.00, 12, 1.20, '01', 0.17, '01', 0.76),
  (2512, 1512, 1, 912, 1, 10.00, '5102', '000', 10.00, 10.00, 12, 1.20, '01', 0.17, '01', 0.76),
  (2513, 1513, 1, 912, 1, 10.00, '5102', '000', 10.00, 10.00, 12, 1.20, '01', 0.17, '01', 0.76);
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES
  (4501, 1501, 'Venda presencial - SAT'), (4511, 1511, 'Lei da transparência: tributos aproximados'),
  (4512, 1512, 'Lei da transparência: tributos aproximados');
-- Sugar sold by the bag of 5 kg: the document's unit differs from the material's.
INSERT INTO norva_mat.conversao_unidade VALUES (912, 'SC5', 5);
UPDATE norva_nfe.item_nota SET unidade = 'SC5' WHERE id_item_nota = 2006;
-- The exit 300 returns part of the December entry 4400 (a participant of its own): C113 under its C110.
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, uf, tipo_pessoa, inscricao_estadual, codigo_municipio, endereco, numero,
  bairro, cep, codigo_pais)
VALUES (7003, 'Cerealista Campinas Ltda', '11.444.777/0001-61', 'SP', 'J', '244.000.123.110', 3550308, 'Rua Barão de Jaguara', '900',
        'Centro', '01310-100', 1058);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, valor_total)
VALUES (1050, 502, 0, '55', '1', '4400', pg_temp.chave_acesso('35{AAMM-1}1144477700016155001000004400100004400'), '{MES-1}-12', '{MES-1}-13', 7003, '00', 1, 300.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil) VALUES (2050, 1050, 1, 911, 12, 300.00, '1102', '000', 300.00);
UPDATE norva_nfe.nota_fiscal SET observacoes = 'Devolução parcial da NF 4400' WHERE id_nota_fiscal = 1002;
INSERT INTO norva_nfe.nota_fiscal_devolucao VALUES (1002, 1050);
-- Company 501 is a tax substitute in Paraná; the sale 303 to Paraná carries ST.
INSERT INTO norva_fis.substituto_tributario VALUES (501, 'PR', '9076543205');
UPDATE norva_nfe.item_nota SET aliquota_icms_st = 12 WHERE id_item_nota = 2009;
-- The coffee's description changed twice in January: the later change is the 0205 line.
UPDATE norva_mat.material SET data_cadastro = '{ANO-4}-03-01' WHERE codigo_material = 911;
INSERT INTO norva.parametro_log (tabela, coluna, chave, valor_anterior, valor_novo, data) VALUES
  ('NORVA_MAT.MATERIAL', 'DESCRICAO', '911', 'Cafe 500g', 'Café torrado 500 g', '{MES}-09 10:00:00'),
  ('NORVA_MAT.MATERIAL', 'DESCRICAO', '911', 'Café torrado 500 g', 'Café torrado 500g', '{MES}-21 16:30:00');

INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('3102', 'Compra para comercialização - importação')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- Model 01: an imported entry with two declarations (C120) and an exit with withheld taxes (C130),
-- transport (C160) and a fiscal coupon (C114) whose items each get a C172.
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete, valor_outras_despesas,
  valor_total, importacao)
VALUES (1701, 501, 0, '01', '1', '1701', '{MES}-15', '{MES}-16', 7001, '00', 1, 1, 0, 0, 0, 400.00, 1),
       (1702, 501, 1, '01', '3', '1702', '{MES}-17', '{MES}-17', 7002, '00', 0, 0, 9, 0, 0, 250.00, 0);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins, tipo_di,
  numero_di, numero_acdraw)
VALUES
  (2701, 1701, 1, 911, 10, 100.00, 0, '3102', '100', 100.00, 100.00, 18, 18.00, '49', '50', 2.10, '50', 9.65, 0, 100, 2.1, 100, 9.65,
   0, '2400001234', NULL),
  (2702, 1701, 2, 912, 10, 100.00, 0, '3102', '100', 100.00, 100.00, 18, 18.00, '49', '50', 2.10, '50', 9.65, 0, 100, 2.1, 100, 9.65,
   0, '2400001234', NULL),
  (2703, 1701, 3, 911, 20, 200.00, 0, '3102', '100', 200.00, 200.00, 18, 36.00, '49', '50', 4.20, '50', 19.30, 0, 200, 2.1, 200, 9.65,
   1, '2400005678', 20240001),
  (2704, 1702, 1, 911, 1, 150.00, 0, '5102', '000', 150.00, 150.00, 18, 27.00, '99', '01', 2.48, '01', 11.40, 0, 150, 1.65, 150, 7.6,
   NULL, NULL, NULL),
  (2705, 1702, 2, 912, 1, 100.00, 0, '5102', '000', 100.00, 100.00, 18, 18.00, '99', '01', 1.65, '01', 7.60, 0, 100, 1.65, 100, 7.6,
   NULL, NULL, NULL);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao,
  sequencial_pdv, numero_cupom_fiscal, data_emissao_cupom_fiscal)
VALUES (5702, 501, 1702, '1702', '3', '{MES}-17', 601, '004321', '{MES}-16');
INSERT INTO norva_fis.tributacao_saida VALUES (5702, 11, 250.00, 12.50), (5702, 5, 250.00, 3.75), (5702, 1, 250.00, 45.00);
UPDATE norva_nfe.nota_fiscal SET observacoes = 'Nota emitida para o cupom 004321', placa = 'ABC1D23', uf_placa = 'SP',
  quantidade_volumes = 2.6, peso_bruto = 12.3456, peso_liquido = 11.5 WHERE id_nota_fiscal = 1702;
-- its invoice in two duplicates: only the first title goes to the file
INSERT INTO norva_fin.especie_titulo VALUES (1, 'DUP', 'Duplicata mercantil'), (2, 'CHQ', 'Cheque');
INSERT INTO norva_fin.titulo_receber VALUES (88102, 501, 1, '1702-2', '{MES+2}-18', 100.00),
  (88101, 501, 1, '1702-1', '{MES+1}-16', 150.00);
INSERT INTO norva_fin.relacionamento_titulo_receber VALUES (88101, 5702), (88102, 5702);
-- a model 04 exit to a carrier: its C160 has no participant
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, uf, tipo_pessoa, codigo_municipio, endereco, numero, bairro, cep,
  codigo_pais, ramo_atividade)
VALUES (7004, 'Transportes Rápidos Ltda', '11.222.333/0001-81', 'SP', 'J', 3550308, 'Rua da Mooca', '300', 'Mooca',
        '01310-100', 1058, 'TRAN');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete, valor_outras_despesas, valor_total)
VALUES (1703, 501, 1, '04', '1', '1703', '{MES}-18', '{MES}-18', 7004, '00', 0, 0, 9, 0, 0, 40.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2706, 1703, 1, 912, 4, 40.00, '5102', '000', 40.00, 40.00, 18, 7.20, '01', 0.66, '01', 3.04);
-- an observation on a transport document: declared in 0450 as well
UPDATE norva_nfe.nota_fiscal SET observacoes = 'Frete CIF conforme contrato 12/2023' WHERE id_nota_fiscal = 1201;
-- a telephone bill issued (D500 exit): its items in D510 with their service classification
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5307', 'Prestação de serviço de comunicação a não contribuinte')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_fis.classificacao_item_nfe VALUES (1, '0101', 'Assinatura de serviços de telefonia');
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, id_classificacao_item_nfe) VALUES
  (914, 'Assinatura de telefonia fixa', 'UN', NULL, 1);
-- the electricity bill's item (C510)
INSERT INTO norva_fis.classificacao_item_nfe VALUES (2, '0601', 'Energia elétrica - consumo');
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, id_classificacao_item_nfe) VALUES
  (915, 'Energia elétrica', 'KWH', '27160000', 2);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (1801, 501, 1, '22', '1', '1801', '{MES}-25', '{MES}-25', 7002, '00', 0, 0, 9, 99.90, 'D500');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2801, 1801, 1, 914, 1, 89.90, 0, '5307', '000', 89.90, 89.90, 25, 22.47, '01', 1.48, '01', 6.83),
       (2802, 1801, 2, 914, 1, 10.00, 0.50, '5307', '000', 10.00, 10.00, 25, 2.50, '01', 0.17, '01', 0.76);
-- The note's own adjustments besides the rate difference (C197): FUNDERSUL, presumed credit and
-- exempted ICMS of an exit; presumed credit and exempted ICMS of an entry.
UPDATE norva_fis.apuracao_icms SET gera_registro_c197 = 1 WHERE id_apuracao_icms = 9001;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, valor_fundersul_unidade) VALUES
  (917, 'Soja em grãos', 'SC', '12019000', 0.35);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total)
VALUES (1901, 501, 1, '55', '2', '1901', pg_temp.chave_acesso('35{AAMM}1234567800019555002000001901100001901'), '{MES}-26', '{MES}-26', 7002, '00',
        0, 0, 9, 1200.00),
       (1902, 501, 0, '55', '1', '1902', pg_temp.chave_acesso('41{AAMM}7654321000019855001000001902100001902'), '{MES}-24', '{MES}-27', 7001, '00',
        1, 0, 9, 300.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins,
  cod_ajuste_credito_presumido, aliquota_credito_presumido, base_credito_presumido, valor_credito_presumido,
  cod_ajuste_icms_desonerado, aliquota_desoneracao_icms, base_desoneracao_icms, valor_desoneracao_icms)
VALUES
  (2901, 1901, 1, 917, 100, 1000.00, '5102', '000', 1000.00, 1000.00, 18, 180.00, '01', 16.50, '01', 76.00,
   'SP10090718', 7, 1000.00, 70.00, NULL, NULL, NULL, NULL),
  (2902, 1901, 2, 912, 20, 200.00, '5102', '040', 200.00, 0, 0, 0, '01', 3.30, '01', 15.20,
   NULL, NULL, NULL, NULL, 'SP10000007', 12, 200.00, 24.00),
  (2903, 1902, 1, 911, 30, 300.00, '1102', '040', 300.00, 0, 0, 0, '50', 4.95, '50', 22.80,
   'SP10090720', 5, 300.00, 15.00, 'SP10000008', 18, 300.00, 54.00);
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES
  (4901, 1901, 'Venda de soja com FUNDERSUL e crédito presumido'), (4902, 1902, 'Compra com ICMS desonerado');
-- the freight's municipalities of the CT-e received
UPDATE norva_nfe.nota_fiscal SET municipio_origem_frete = 4106902, municipio_destino_frete = 3550308 WHERE id_nota_fiscal = 1202;
-- Notes of points of sale issued for a CF-e (C116) and for an NFC-e (C113)
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes)
VALUES (1951, 501, 1, '55', '2', '1951', pg_temp.chave_acesso('35{AAMM}1234567800019555002000001951100001951'), '{MES}-20', '{MES}-20', 7002, '00',
        0, 0, 9, 40.00, 'Nota referente ao CF-e 1201'),
       (1952, 501, 1, '55', '2', '1952', pg_temp.chave_acesso('35{AAMM}1234567800019555002000001952100001952'), '{MES}-13', '{MES}-13', 7002, '00',
        0, 0, 9, 30.00, 'Nota referente à NFC-e 88');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2951, 1951, 1, 911, 1, 40.00, '5929', '090', 40.00, 0, 0, 0, '49', 0, '49', 0),
       (2952, 1952, 1, 911, 1, 30.00, '5929', '090', 30.00, 0, 0, 0, '49', 0, '49', 0);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao,
  origem, sequencial_pdv, id_nota_fiscal_referencia)
VALUES (5951, 501, 1951, '1951', '2', '{MES}-20', 'M', 611, 1501), (5952, 501, 1952, '1952', '2', '{MES}-13', 'M', 601, 1004);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5929', 'Lançamento de operação registrada em ECF ou SAT')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- the model 01 exit's sale order with a delivery place in another city (C115)
INSERT INTO norva_fin.local_entrega VALUES (901, 7002, 'Rua XV, 200', '80010-000');
INSERT INTO norva_ven.pedido (sequencial_pedido, codigo_empresa, id_entidade, sequencial_local_entrega) VALUES (8801, 501, 7002, 901);
UPDATE norva_mat.nota_saida SET sequencial_pedido = 8801 WHERE sequencial_nota_saida = 5702;
-- a transport service note of model 07 issued: its item in D110
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES (918, 'Frete rodoviário de carga', 'UN', NULL);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (1961, 501, 1, '07', '1', '3001', NULL, '{MES}-29', '{MES}-29', 7001, '00', 0, 0, 0, 120.00, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2961, 1961, 1, 918, 1, 120.00, '6352', '000', 120.00, 120.00, 12, 14.40, '01', 1.98, '01', 9.12);
-- its freight record in D120
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, origem)
VALUES (5961, 501, 1961, '3001', '1', '{MES}-29', 'M');
-- a road freight note of model 08 issued: its freight record in D130, sender and recipient in D160, the sale note it carries in D162
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (1962, 501, 1, '08', '1', '3002', NULL, '{MES}-30', '{MES}-30', 7001, '00', 0, 0, 0, 150.00, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2962, 1962, 1, 918, 1, 150.00, '6352', '000', 150.00, 150.00, 12, 18.00, '01', 2.47, '01', 11.40);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, origem)
VALUES (5962, 501, 1962, '3002', '1', '{MES}-30', 'M');
INSERT INTO norva_pec.frete_ctrc (id_frete_ctrc, data_emissao, numero_ctrc, sequencial_nota_saida_frete, id_cidade_coleta,
  id_cidade_entrega, placa, uf_placa, quempaga, valor_total, valor_sec_cat, valor_despesas, valor_pedagio, valor_outros,
  id_entidade_remetente, id_entidade_destinatario, sequencial_nota_saida)
VALUES (9701, '{MES}-30', '3002', 5962, 3550308, 4106902, ' ABC1D23 ', 'SP', 0, 150.00, 2.50, 5.00, 12.30, 0, 7003, 7001, 9406),
       (9702, '{MES}-29', '3001', 5961, 4106902, 3550308, 'XYZ9A87', 'PR', 1, 120.00, 0, 0, 0, 0, 7001, 7003, NULL);
-- Payable titles of model 01 entries (C140/C141): the import 1701 has a title used by a supplier
-- advance and two that are not (the first of these is written); the entry 1704 only an advance's.
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete, valor_outras_despesas, valor_total)
VALUES (1704, 501, 0, '01', '1', '1704', '{MES}-20', '{MES}-22', 7001, '00', 1, 1, 9, 0, 0, 180.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2707, 1704, 1, 912, 18, 180.00, '2102', '000', 180.00, 180.00, 12, 21.60, '50', 2.97, '50', 13.68);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2102', 'Compra para comercialização')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, cfop)
VALUES (3701, 501, 1701, '1701', '1', 7001, '{MES}-15', '{MES}-16', '3102'),
       (3704, 501, 1704, '1704', '1', 7001, '{MES}-20', '{MES}-22', '2102');
INSERT INTO norva_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, data_vencimento, valor, id_especie_titulo, numero_titulo)
VALUES (88200, 501, '{MES}-10', 100.00, 1, '1701-0'), (88201, 501, '{MES+1}-15', 250.00, 1, '1701-A'),
       (88202, 501, '{MES+2}-15', 50.00, 2, '1701-B'), (88203, 501, '{MES}-05', 500.00, 2, '1704-1');
INSERT INTO norva_mat.vencimentos_nota VALUES (77001, 3701, 88200, '{MES}-10', 100.00), (77002, 3701, 88201, '{MES+1}-15', 250.00),
  (77003, 3701, 88202, '{MES+2}-15', 50.00), (77004, 3704, 88203, '{MES}-05', 180.00);
INSERT INTO norva_fin.adiantamento_fornecedor VALUES (1, 88200, 100.00), (2, 88203, 500.00);
-- A cattle purchase settled with the producer's notes (C113 "PRODUTOR": a paper note and an NF-e;
-- a receipt of model 7 is not a document) and a complement of it (C113 "COMPLEMENTO").
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (7005, 'João Pereira - Fazenda Boa Vista', NULL, '111.444.777-35', 'SP', 'F', NULL, 3550308, 'Estrada Municipal', 'km 12',
        'Zona Rural', '01310-100', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao, operacao) VALUES ('1101', 'Compra para industrialização', 'E'),
  ('5101', 'Venda de produção do estabelecimento', 'S') ON CONFLICT (cfop) DO UPDATE SET operacao = excluded.operacao;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes)
VALUES (1705, 501, 0, '55', '1', '1705', pg_temp.chave_acesso('35{AAMM}1234567800019555001000001705100001705'), '{MES}-20', '{MES}-20', 7005, '00', 0, 1, 9,
        600.00, 'Compra de gado - acerto 61'),
       (1706, 501, 0, '55', '1', '1706', pg_temp.chave_acesso('35{AAMM}1234567800019555001000001706100001706'), '{MES}-24', '{MES}-24', 7005, '00', 0, 1, 9,
        40.00, 'Complemento de preço - acerto 61');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (2708, 1705, 1, 912, 60, 600.00, '1101', '090', 600.00, '98', 0, '98', 0),
       (2709, 1706, 1, 912, 4, 40.00, '1101', '090', 40.00, '98', 0, '98', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, cfop)
VALUES (3705, 501, 1705, '1705', '1', 7005, '{MES}-20', '{MES}-20', '1101'),
       (3706, 501, 1706, '1706', '1', 7005, '{MES}-24', '{MES}-24', '1101');
INSERT INTO norva_pec.propriedade_rural (id_propriedade_rural, nome, inscricao_produtor, cep, id_entidade)
VALUES (8701, 'Fazenda Boa Vista', '110000120310', '01310-100', 7005);
INSERT INTO norva_pec.ordem_compra_gado (id_ordem_compra_gado, data_ordem, codigo_empresa) VALUES (8601, '{MES}-18', 501);
INSERT INTO norva_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural,
  numero_nota_fiscal_produtor, serie, data_emissao, chave_acesso, modelo_documento_fiscal, cfop)
VALUES (8801, 8601, 8701, '123', '1', '{MES}-19', NULL, 4, '5101'),
       (8802, 8601, 8701, '124', '890', '{MES}-19', pg_temp.chave_acesso('35{AAMM}0001114447773555890000000124100000124'), 5, '5101'),
       (8803, 8601, 8701, '125', '1', '{MES}-19', NULL, 7, '5101');
INSERT INTO norva_pec.acerto VALUES (61, 8601, 3705);
INSERT INTO norva_pec.acerto_nota_fiscal VALUES (61, 3705, 'J', NULL), (61, 3706, 'C', 77);
-- The month's assessments as their documents give them (edition 018). Company 501: debits 480,73 =
-- C190 341,40 + C490 14,76 + C850 7,20 + D190 92,40 + D590 24,97; credits 343,50 = C190 220,80 +
-- C590 75,60 + D190 9,60 + D590 37,50; the documents' credit adjustments (C197 VL_ICMS of codes
-- of 3rd character 1: CAT 66 12,00 + 0,15, exempted ICMS 54,00 + 24,00, presumed credit 70,00 =
-- 160,15; the CT-e's rate difference is in VL_OUTROS and counts nowhere) leave 22,92 of credit to
-- carry. Company 503: the NF-e 45 (9,00) and its SAT day (2,40).
INSERT INTO norva_fis.tabela_obrigacao_icms VALUES (901, '000', 'ICMS a recolher') ON CONFLICT DO NOTHING;
UPDATE norva_fis.apuracao_icms SET valor_saida = 480.73, valor_entrada = 343.50, saldo_devedor = 0, imposto_recolher = 0,
       saldo_credor_transportar = 22.92, id_tabela_obrigacao_icms = 901, data_vencimento_recolher = '{MES+1}-20', codigo_receita_efd = '046-2'
 WHERE id_apuracao_icms = 9001;
UPDATE norva_fis.apuracao_icms SET valor_saida = 11.40, valor_entrada = 0, saldo_devedor = 11.40, imposto_recolher = 11.40,
       saldo_credor_transportar = 0, id_tabela_obrigacao_icms = 901, data_vencimento_recolher = '{MES+1}-12', codigo_receita_efd = '1015'
 WHERE id_apuracao_icms = 9002;
