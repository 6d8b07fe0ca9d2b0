-- March {ANO} of an industrial company in Mato Grosso for blocks D, E, G, H and 1 of the first
-- layouts: an assessment with adjustment items, ICMS-ST of Goiás, IPI; transport documents of
-- models 07, 08 and 57 (one cancelled), communication documents; a CIAP asset; an export;
-- contingency notes in two ranges with a cancelled note and a voided number; stock.
INSERT INTO norva_fin.cidade VALUES (5103403, 'Cuiabá', 'MT', 5103403), (5201405, 'Aparecida de Goiânia', 'GO', 5201405)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('78005-000', 5103403, 'Avenida Getúlio Vargas'), ('74905-000', 5201405, 'Avenida Rio Verde')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (611, 'Indústria Pantanal Ltda', 'Pantanal', '22.334.455/0001-00', '131234567', 'MT', 5103403, 'Cuiabá',
        'Avenida Getúlio Vargas', '700', 'Centro', '78005-000', '(65) 3300-2000', 'fiscal@pantanal.example', 'J', 'A');
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (96901, 'Distribuidora Goiás Ltda', '33.444.555/0001-81', NULL, 'GO', 'J', '101234567', 5201405, 'Avenida Rio Verde', '9',
        'Centro', '74905-000', 1058),
       (96902, 'Transportes Cuiabá Ltda', '44.555.666/0001-81', NULL, 'MT', 'J', '132345678', 5103403, 'Rua A', '1', 'Centro',
        '78005-000', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5101', 'Venda de produção do estabelecimento'),
  ('6401', 'Venda de produção sujeita a ST'), ('7101', 'Venda de produção para o exterior'),
  ('6352', 'Prestação de serviço de transporte'), ('1352', 'Aquisição de serviço de transporte'),
  ('1303', 'Aquisição de serviço de comunicação'), ('2551', 'Compra de bem para o ativo imobilizado')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (6901, 'Tijolo cerâmico', 'MIL', '69041000'), (6902, 'Prensa hidráulica', 'UN', '84623900'),
  (6903, 'Frete rodoviário', 'UN', NULL), (6904, 'Argila', 'TON', '25081000')
  ON CONFLICT DO NOTHING;

-- the assessment: sums and items of each kind (a debit, a credit, a credit reversal)
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao) VALUES
  (6901, 'Outros débitos', 'D', 0, 0), (6902, 'Outros créditos', 'C', 0, 0), (6903, 'Estorno de crédito', 'C', 1, 0);
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  valor_saida, valor_entrada, estorno_credito, estorno_debito, saldo_credor_periodo_anterior, saldo_devedor, deducao,
  imposto_recolher, saldo_credor_transportar)
VALUES (9691, 611, 'P', {ANO}, 3, '{ANO}-03-01', '{ANO}-03-31', 1234.56, 700.10, 10.00, 0, 50.00, 659.46, 0, 659.46, 0);
-- the month's ICMS to pay: obligation 000, due on April 10th
INSERT INTO norva_fis.tabela_obrigacao_icms (id_tabela_obrigacao_icms, codigo_obrigacao, descricao_obrigacao_icms)
VALUES (9691, '000', 'ICMS a recolher');
UPDATE norva_fis.apuracao_icms SET id_tabela_obrigacao_icms = 9691, data_vencimento_recolher = '{ANO}-04-10',
       codigo_receita_efd = '1112' WHERE id_apuracao_icms = 9691;
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor) VALUES
  (96911, 9691, 6901, 100.00), (96912, 9691, 6902, 12.50), (96913, 9691, 6903, 20.00), (96914, 9691, 6901, 5.25);
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_credor_periodo_anterior,
  saldo_devedor, deducao, imposto_recolher, saldo_credor_transportar, data_vencimento_recolher, codigo_receita_efd)
VALUES (96921, 9691, 'GO', 36.00, 0, 36.00, 0, 31.00, 0, '{ANO}-04-09', '100080');
INSERT INTO norva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms, id_historico_icms,
  valor) VALUES (96922, 96921, 9691, 6902, 5.00);
INSERT INTO norva_fis.historico_ipi VALUES (6911, 'Crédito presumido de IPI', 'C', 0), (6912, 'Outros débitos de IPI', 'D', 0);
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final, valor_saida, valor_entrada,
  saldo_credor_periodo_anterior, estorno_debito, estorno_credito, saldo_credor_transportar, imposto_recolher)
VALUES (9691, 611, '{ANO}-03-01', '{ANO}-03-31', 150.00, 0, 0, 0, 0, 0, 138.00);
INSERT INTO norva_fis.apuracao_ipi_item VALUES (96931, 9691, 6911, 15.00, 'Crédito'), (96932, 9691, 6912, 3.00, 'Débito');

-- goods: two sales with IPI in the state, one with ST to Goiás, an export
-- the keys of notes 104, 7701 and 3003 keep a wrong check digit (the block files break it on purpose)
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total)
VALUES
  (96941, 611, 1, '55', '1', '101', pg_temp.chave_acesso('51{AA}032233445500010055001000000101100000101'), '{ANO}-03-03', '{ANO}-03-03', 96902, '00', 0, 0, 0, 550.00),
  (96942, 611, 1, '55', '1', '102', pg_temp.chave_acesso('51{AA}032233445500010055001000000102100000102'), '{ANO}-03-04', '{ANO}-03-04', 96902, '00', 0, 0, 0, 330.00),
  (96943, 611, 1, '55', '1', '103', pg_temp.chave_acesso('51{AA}032233445500010055001000000103100000103'), '{ANO}-03-05', '{ANO}-03-05', 96901, '00', 0, 0, 0, 436.00),
  (96944, 611, 1, '55', '1', '104', '51{AA}0322334455000100550010000001041000001049', '{ANO}-03-07', '{ANO}-03-07', 96901, '00', 0, 0, 0, 800.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, valor_icms_st, cst_ipi,
  base_calculo_ipi, aliquota_ipi, vlr_ipi_item, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES
  (969411, 96941, 1, 6901, 2, 500.00, 0, '5101', '000', 550.00, 500.00, 17, 85.00, 0, 0, '50', 500.00, 10, 50.00, '01', 0, '01', 0),
  (969421, 96942, 1, 6901, 1, 200.00, 0, '5101', '000', 220.00, 200.00, 17, 34.00, 0, 0, '50', 200.00, 10, 20.00, '01', 0, '01', 0),
  (969422, 96942, 2, 6901, 1, 100.00, 0, '5101', '000', 110.00, 100.00, 17, 17.00, 0, 0, '50', 100.00, 10, 10.00, '01', 0, '01', 0),
  (969431, 96943, 1, 6901, 2, 400.00, 0, '6401', '010', 436.00, 400.00, 12, 48.00, 500.00, 36.00, '53', 0, 0, 0, '01', 0, '01', 0),
  (969441, 96944, 1, 6901, 4, 800.00, 0, '7101', '041', 800.00, 0, 0, 0, 0, 0, '53', 0, 0, 0, '08', 0, '08', 0);
INSERT INTO norva_fis.pais (id_pais, nome, codigo_siscomex, codigo_bacen) VALUES (9691, 'Argentina', '063', '06394');
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9691, 9691);
UPDATE norva_ven.ordem_venda SET codigo_empresa = 611 WHERE id_ordem_venda = 9691;
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, numero_re, numero_bl, data_bl, data_averbacao_sd)
VALUES (9692, 9691, '{AA}/0004321-001', 'BL-AR-0007', '{ANO}-03-08', '{ANO}-03-10');
INSERT INTO norva_ven.pedido (sequencial_pedido, situacao) VALUES (9693, 'F');
INSERT INTO norva_ven.container (id_container, id_invoice, sequencial_pedido) VALUES (9694, 9692, 9693);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao,
  sequencial_pedido) VALUES (96944, 96944, 611, '104', '1', '{ANO}-03-07', 9693);

-- transport: a model 07 service with its freight record, a model 08 carrying sale 101, a CT-e
-- taken (entry), a CT-e issued and cancelled
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES
  (96951, 611, 1, '07', '1', '3001', NULL, '{ANO}-03-10', '{ANO}-03-10', 96901, '00', 'A', 0, 0, 0, 120.00, 'D100'),
  (96952, 611, 1, '08', '1', '3002', NULL, '{ANO}-03-11', '{ANO}-03-11', 96901, '00', 'A', 0, 0, 1, 150.00, 'D100'),
  (96953, 611, 0, '57', '1', '7701', '51{AA}0344555666000181570010000077011000077011', '{ANO}-03-12', '{ANO}-03-13', 96902, '00', 'A', 1, 0, 0, 90.00, 'D100'),
  (96954, 611, 1, '57', '1', '3003', '51{AA}0322334455000100570010000030031000030036', '{ANO}-03-14', '{ANO}-03-14', 96901, '02', 'C', 0, 0, 0, 80.00, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (969511, 96951, 1, 6903, 1, 120.00, '6352', '000', 120.00, 120.00, 12, 14.40, '01', 0, '01', 0),
       (969521, 96952, 1, 6903, 1, 150.00, '6352', '000', 150.00, 150.00, 12, 18.00, '01', 0, '01', 0),
       (969531, 96953, 1, 6903, 1, 90.00, '1352', '000', 90.00, 90.00, 12, 10.80, '98', 0, '98', 0),
       (969541, 96954, 1, 6903, 1, 80.00, '6352', '000', 80.00, 80.00, 12, 9.60, '01', 0, '01', 0);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, origem)
VALUES (96951, 611, 96951, '3001', '1', '{ANO}-03-10', 'M'), (96952, 611, 96952, '3002', '1', '{ANO}-03-11', 'M'),
       (96941, 611, 96941, '101', '1', '{ANO}-03-03', 'V');
UPDATE norva_nfe.nota_fiscal SET quantidade_volumes = 2, peso_bruto = 2100.5, peso_liquido = 2000 WHERE id_nota_fiscal = 96941;
INSERT INTO norva_pec.frete_ctrc (id_frete_ctrc, data_emissao, numero_ctrc, sequencial_nota_saida_frete, id_cidade_coleta,
  id_cidade_entrega, placa, uf_placa, quempaga, valor_total, valor_sec_cat, valor_despesas, valor_pedagio, valor_outros,
  id_entidade_remetente, id_entidade_destinatario, sequencial_nota_saida)
VALUES (96961, '{ANO}-03-10', '3001', 96951, 5103403, 5201405, 'KAB1234', 'MT', 1, 120.00, 0, 0, 0, 0, 96902, 96901, NULL),
       (96962, '{ANO}-03-11', '3002', 96952, 5103403, 5201405, 'KAC5678', 'MT', 0, 150.00, 2.50, 5.00, 12.30, 0, 96902, 96901, 96941);
UPDATE norva_ven.entidade SET rg_inscricao = inscricao_estadual WHERE id_entidade IN (96901, 96902);

-- communication: a telephone bill taken and one issued
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (96971, 611, 0, '22', '1', '556677', NULL, '{ANO}-03-02', '{ANO}-03-03', 96902, '00', 1, 0, 9, 150.00, 'D500'),
       (96972, 611, 1, '22', '1', '9001', NULL, '{ANO}-03-20', '{ANO}-03-20', 96901, '00', 0, 0, 9, 99.90, 'D500');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (969711, 96971, 1, 6903, 1, 150.00, '1303', '000', 150.00, 150.00, 25, 37.50, '98', 0, '98', 0),
       (969721, 96972, 1, 6903, 1, 99.90, '6352', '000', 99.90, 99.90, 25, 24.97, '01', 0.65, '01', 3.00);

-- CIAP: the press bought in March {ANO} on note 7001
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total)
VALUES (96981, 611, 0, '55', '1', '7001', pg_temp.chave_acesso('52{AA}033344455500018155001000007001100007001'), '{ANO}-03-01', '{ANO}-03-02', 96901, '00', 1, 0, 0, 4800.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (969811, 96981, 1, 6902, 1, 4800.00, '2551', '000', 4800.00, 4800.00, 12, 576.00, '98', 0, '98', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada) VALUES (96981, 96981, 611, '7001', '1', 96901, '{ANO}-03-01', '{ANO}-03-02');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, sequencial_item_entrada)
VALUES (969811, 96981, 6902, 1, 9698111);
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, data_baixa, valor_original_ciap,
  valor_base_ciap, sequencial_item_entrada) VALUES (9698, 'PRENSA-01', 611, 'Prensa hidráulica', '{ANO}-03-02', NULL, 576.00, 4800.00, 9698111);
INSERT INTO norva_fis.conta_corrente_ciap VALUES (96981, 9698, 1, 12.00, '{ANO}-03-31', 1);

-- contingency: series 9 notes 1, 2 and 3 (3 cancelled) and 6 and 7 in two runs; number 4 voided
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_total,
  codigo_forma_emissao)
VALUES
  (96991, 611, 1, '55', '9', '1', pg_temp.chave_acesso('51{AA}032233445500010055009000000001200000001'), '{ANO}-03-25', '{ANO}-03-25', 96902, '00', 'A', 0, 0, 9, 25.00, 2),
  (96992, 611, 1, '55', '9', '2', pg_temp.chave_acesso('51{AA}032233445500010055009000000002200000002'), '{ANO}-03-25', '{ANO}-03-25', 96902, '00', 'A', 0, 0, 9, 25.00, 2),
  (96993, 611, 1, '55', '9', '3', pg_temp.chave_acesso('51{AA}032233445500010055009000000003200000003'), '{ANO}-03-25', '{ANO}-03-25', 96902, '02', 'C', 0, 0, 9, 25.00, 2),
  (96996, 611, 1, '55', '9', '6', pg_temp.chave_acesso('51{AA}032233445500010055009000000006200000006'), '{ANO}-03-28', '{ANO}-03-28', 96902, '00', 'A', 0, 0, 9, 25.00, 2),
  (96997, 611, 1, '55', '9', '7', pg_temp.chave_acesso('51{AA}032233445500010055009000000007200000007'), '{ANO}-03-28', '{ANO}-03-28', 96902, '02', 'C', 0, 0, 9, 25.00, 2);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT id_nota_fiscal * 10 + 1, id_nota_fiscal, 1, 6901, 1, 25.00, '5101', '000', 25.00, 25.00, 17, 4.25, '01', 0, '01', 0
  FROM norva_nfe.nota_fiscal WHERE id_nota_fiscal BETWEEN 96991 AND 96997;
INSERT INTO norva_mat.inutilizacao_nfe VALUES (9699, 611, '9', 4, 4, '{ANO}-03-26');

-- stock: bricks sold as product "TIJ-01", clay
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (969, 'Produtos e insumos', 1);
UPDATE norva_mat.material SET tipo_material = 'P', codigo_familia = 969 WHERE codigo_material = 6901;
UPDATE norva_mat.material SET tipo_material = 'M', codigo_familia = 969, custo_mercado = 40.00 WHERE codigo_material = 6904;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal)
VALUES (96901, 'TIJ-01', 'Tijolo cerâmico 8 furos', 6901, 'MIL', 1);
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros) VALUES (969, 611, 'Pátio', 0);
INSERT INTO norva_mat.estoque VALUES (6901, 969), (6904, 969);
INSERT INTO norva_mat.movimento_estoque VALUES
  (96901, 6901, 969, '{ANO}-03-01', 'E', 30, 210.00), (96902, 6901, 969, '{ANO}-03-20', 'S', 10, NULL),
  (96903, 6904, 969, '{ANO}-03-01', 'E', 12.5, 40.00);
INSERT INTO norva_pcp.custo_produto VALUES (96901, '{ANO}-03-01', 215.50);

-- the audit trail on
INSERT INTO norva.config_norva (ativa_log_auditoria, validar_inscricao_estadual) SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM norva.config_norva);
UPDATE norva.config_norva SET ativa_log_auditoria = 0;
-- a CT-e number voided in March
INSERT INTO norva_mat.inutilizacao_cte VALUES (9690, 611, '1', 3005, 3005, '{ANO}-03-20');
-- a model 07 transport service billed without items: its ICMS in the exit note's tax lines
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd, cfop)
VALUES (96955, 611, 1, '07', '1', '3004', '{ANO}-03-15', '{ANO}-03-15', 96901, '00', 'A', 0, 0, 0, 80.00, 'D100', '6352');
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, origem)
VALUES (96955, 611, 96955, '3004', '1', '{ANO}-03-15', 'M');
INSERT INTO norva_fis.tributacao_saida (sequencial_nota, tipo_imposto, base_calculo, imposto_debitado) VALUES (96955, 1, 80.00, 9.60);
