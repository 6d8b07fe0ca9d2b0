-- EFD demo of layouts 2.0.4B to 2.0.14: closed assessments of company 1 for March 2012 (005),
-- September 2012 (006), June 2013 (007), June 2014 (008) and June 2015 (009), each month with an
-- NF-e taken with its observation, a sale and a CT-e taken, so blocks 0, C and D have lines and
-- the assessment's totals are those of the documents. June 2015 asks for block K: a rice packing
-- order that consumed paddy rice and bags, an order of rice bran, and the stock at the month's end.
INSERT INTO norva_fis.apuracao_icms (
  id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  valor_saida, valor_entrada, estorno_credito, estorno_debito, saldo_credor_periodo_anterior, deducao,
  total_debito, total_credito, saldo_devedor, imposto_recolher, saldo_credor_transportar,
  valor_saida_subst, valor_entrada_subst, tipo_escrituracao, atividade_preponderante,
  nome_contador, cpf_contador, crc_contador, id_entidade_escritorio,
  usuario_apuracao, data_apuracao, usuario_fechamento, data_fechamento,
  id_tabela_obrigacao_icms, codigo_receita_efd, data_vencimento_recolher, codigo_conta_contabil,
  utiliza_data_averbacao_1100, considera_nota_cancelada_1100, gera_bloco_1400, gera_bloco_k, tipo_doc_bloco_k,
  bloco_k_completo, gera_registro_c197, saida_credito_registro_e110, saida_registro_e111,
  devolucao_saida_debito_e110, devolucao_saida_credito_e110, devolucao_saida_e111, id_historico_icms)
SELECT nextval('norva_fis.sq_apuracao_icms'), 1, 'P', extract(year FROM m)::numeric, extract(month FROM m)::numeric, m, last_day(m),
       70.20, 275.40, 0, 0, 0, 0, 70.20, 275.40, 0, 0, 205.20, 0, 0, 0, 2,
       'Carlos Alberto Nogueira', '111.444.777-35', '1SP123456/O-0', 500,
       'FISCAL', last_day(m) + interval '5 days 10 hours', 'FISCAL', last_day(m) + interval '8 days 16 hours',
       1, '046-2', last_day(m) + interval '20 days', 1101,
       0, 0, 0, CASE WHEN m = TIMESTAMP '2015-06-01' THEN 1 ELSE 0 END, 0, 0, 1, 1, 1, 0, 0, 0, 6
  FROM unnest(ARRAY[TIMESTAMP '2012-03-01', TIMESTAMP '2012-09-01', TIMESTAMP '2013-06-01', TIMESTAMP '2014-06-01', TIMESTAMP '2015-06-01']) m;

INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1353', 'Aquisição de serviço de transporte por estabelecimento comercial')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd) VALUES
  (990501, 1, 0, '55', '1', '70100', '35120345997418000153550010000701001009905018', '2012-03-03', '2012-03-04', 8001, '00', 1, 1, 0, 1450.00, 'Pedido 100 - entrega integral', 'C100'),
  (990502, 1, 1, '55', '1', '3100', '35120311222333000181550010000031001009905029', '2012-03-10', '2012-03-10', 8002, '00', 0, 0, 1, 390.00, NULL, 'C100'),
  (990503, 1, 0, '57', '1', '400', '35120345997418000153570010000004001009905032', '2012-03-04', '2012-03-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100'),
  (990511, 1, 0, '55', '1', '70110', '35120945997418000153550010000701101009905113', '2012-09-03', '2012-09-04', 8001, '00', 1, 1, 0, 1450.00, 'Pedido 110 - entrega integral', 'C100'),
  (990512, 1, 1, '55', '1', '3110', '35120911222333000181550010000031101009905124', '2012-09-10', '2012-09-10', 8002, '00', 0, 0, 1, 390.00, NULL, 'C100'),
  (990513, 1, 0, '57', '1', '401', '35120945997418000153570010000004011009905139', '2012-09-04', '2012-09-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100'),
  (990521, 1, 0, '55', '1', '70120', '35130645997418000153550010000701201009905218', '2013-06-03', '2013-06-04', 8001, '00', 1, 1, 0, 1450.00, 'Pedido 120 - entrega integral', 'C100'),
  (990522, 1, 1, '55', '1', '3120', '35130611222333000181550010000031201009905229', '2013-06-10', '2013-06-10', 8002, '00', 0, 0, 1, 390.00, NULL, 'C100'),
  (990523, 1, 0, '57', '1', '402', '35130645997418000153570010000004021009905234', '2013-06-04', '2013-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100'),
  (990531, 1, 0, '55', '1', '70130', '35140645997418000153550010000701301009905313', '2014-06-03', '2014-06-04', 8001, '00', 1, 1, 0, 1450.00, 'Pedido 130 - entrega integral', 'C100'),
  (990532, 1, 1, '55', '1', '3130', '35140611222333000181550010000031301009905324', '2014-06-10', '2014-06-10', 8002, '00', 0, 0, 1, 390.00, NULL, 'C100'),
  (990533, 1, 0, '57', '1', '403', '35140645997418000153570010000004031009905330', '2014-06-04', '2014-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100'),
  (990541, 1, 0, '55', '1', '70140', '35150645997418000153550010000701401009905419', '2015-06-03', '2015-06-04', 8001, '00', 1, 1, 0, 1450.00, 'Pedido 140 - entrega integral', 'C100'),
  (990542, 1, 1, '55', '1', '3140', '35150611222333000181550010000031401009905420', '2015-06-10', '2015-06-10', 8002, '00', 0, 0, 1, 390.00, NULL, 'C100'),
  (990543, 1, 0, '57', '1', '404', '35150645997418000153570010000004041009905437', '2015-06-04', '2015-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins) VALUES
  (991501, 990501, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (991502, 990501, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (991503, 990502, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (991504, 990503, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0),
  (991511, 990511, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (991512, 990511, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (991513, 990512, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (991514, 990513, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0),
  (991521, 990521, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (991522, 990521, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (991523, 990522, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (991524, 990523, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0),
  (991531, 990531, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (991532, 990531, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (991533, 990532, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (991534, 990533, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0),
  (991541, 990541, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (991542, 990541, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (991543, 990542, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (991544, 990543, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0);

-- June 2013: an NF-e sale of rice to a consumer, June 2014 the same on an NFC-e, both exempt;
-- June 2015: a freight sold on a transport note of model 07, exempt. None changes the
-- assessments' ICMS.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5353', 'Prestação de serviço de transporte a estabelecimento comercial')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd) VALUES
  (990525, 1, 1, '55', '2', '120', '35130611222333000181550020000001201009905256', '2013-06-18', '2013-06-18', 8002, '00', 0, 0, 9, 39.00, NULL, 'C100'),
  (990535, 1, 1, '65', '2', '121', '35140611222333000181650020000001211009905355', '2014-06-18', '2014-06-18', 8002, '00', 0, 0, 9, 39.00, NULL, 'C100'),
  (990545, 1, 1, '07', '1', '15', NULL, '2015-06-22', '2015-06-22', 8002, '00', 0, 0, 0, 60.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins) VALUES
  (991525, 990525, 1, 11, 1, 39.00, '5102', '040', 39.00, 0, 0, 0, '99', '01', 0.64, '01', 2.96, 39.00, 1.65, 39.00, 7.6),
  (991535, 990535, 1, 11, 1, 39.00, '5102', '040', 39.00, 0, 0, 0, '99', '01', 0.64, '01', 2.96, 39.00, 1.65, 39.00, 7.6),
  (991545, 990545, 1, 11, 1, 60.00, '5353', '040', 60.00, 0, 0, 0, '99', '01', 0.99, '01', 4.56, 60.00, 1.65, 60.00, 7.6);

-- June 2015, block K: paddy rice (raw material) packed into 5 kg bales in a packing order with
-- bags requisitioned for it; the bran of the same husking in an offal order; the stock moves of
-- the month; bags bought in January 2012 stay in stock until July 2015, when the rest leaves (so
-- later inventories do not carry it).
INSERT INTO norva_fis.tipo_item_efd VALUES (1, '00', 'Mercadoria para revenda'), (2, '01', 'Matéria-prima'), (3, '04', 'Produto acabado'),
  (4, '07', 'Material de uso e consumo'), (5, '08', 'Ativo imobilizado') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (9951, 'Beneficiamento de arroz', 1)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, id_tipo_item_efd, codigo_familia) VALUES
  (9951, 'Arroz em casca', 'KG', '10061092', 'P', 2, 9951), (9952, 'Arroz parboilizado tipo 1 5kg', 'FD', '10063021', 'P', 3, 9951),
  (9953, 'Saco plástico para arroz 5kg', 'UN', '39232190', 'M', 2, 9951), (9954, 'Farelo de arroz', 'KG', '23023000', 'P', 3, 9951)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo) VALUES
  (9951, 'ARROZ-CASCA', 'Arroz em casca', 9951, 'KG', 1, NULL), (9952, 'ARROZ-PB5', 'Arroz parboilizado 5kg', 9952, 'FD', 1, 9951),
  (9954, 'FARELO-ARROZ', 'Farelo de arroz', 9954, 'KG', 1, NULL) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.grupo_materia_prima VALUES (9951, 9951) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada) VALUES
  (9951, 1, 'Beneficiamento de arroz', 0, NULL) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.estoque VALUES (9951, 9951), (9952, 9951), (9953, 9951), (9954, 9951) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.movimento_estoque VALUES
  (990501, 9951, 9951, '2015-06-02', 'E', 1000, 1.10), (990502, 9951, 9951, '2015-06-10', 'S', 620, NULL),
  (990512, 9953, 9951, '2012-01-15', 'E', 500, 0.30),
  (990503, 9953, 9951, '2015-06-02', 'E', 300, 0.35), (990504, 9953, 9951, '2015-06-10', 'S', 100, NULL),
  (990505, 9952, 9951, '2015-06-11', 'E', 100, NULL), (990506, 9952, 9951, '2015-06-20', 'S', 60, NULL),
  (990507, 9954, 9951, '2015-06-11', 'E', 80, NULL),
  (990508, 9951, 9951, '2015-07-06', 'S', 380, NULL), (990509, 9953, 9951, '2015-07-06', 'S', 700, NULL),
  (990510, 9952, 9951, '2015-07-06', 'S', 40, NULL), (990511, 9954, 9951, '2015-07-06', 'S', 80, NULL)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
  (9951, 'Parboilização e empacotamento', 1, 'P'), (9952, 'Farelo e subprodutos', 1, 'M') ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao,
  data_encerramento) VALUES
  (9951, 9951, NULL, 'P', 'M', 0, '2015-06-10 07:00', '2015-06-12 17:00'), (9952, 9952, NULL, 'P', 'M', 0, '2015-06-10 07:00', '2015-06-12 17:30')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.lote_entrada VALUES (9951, 9951, 9952, 'PRD', '2015-06-11 16:00', 9951, 500, 100, NULL),
  (9952, 9952, 9954, 'PRD', '2015-06-11 16:30', 9951, 80, 80, NULL) ON CONFLICT DO NOTHING;
INSERT INTO norva_pec.pesagem_desossa VALUES (9951, 9951, 9951, NULL, '2015-06-10 08:00', 620) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.requisicao VALUES (9951, 9951, 9952, 9951) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.item_requisicao VALUES (9951, 9951, 9953, 100, '2015-06-10 09:00') ON CONFLICT DO NOTHING;


-- the sale of each month issued on security forms (contingency FS-DA): register 1700
UPDATE norva_nfe.nota_fiscal SET codigo_forma_emissao = 2 WHERE id_nota_fiscal IN (990502, 990512, 990522, 990532, 990542);


-- CIAP: a parboiling machine bought in November 2011 whose ICMS of 4,800.00 is credited in 48
-- monthly installments of 100.00; the installment of each demo month and the last one
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao, codigo_empresa, ativa)
VALUES (9951, '1.2.3.05', 'Máquinas de beneficiamento de grãos', '1.2.3.05', '01', '2011-01-03', 1, 1),
       -- the stock account that the inventory of the layouts before 2.0.13 names
       (9952, '246', 'Estoque de mercadorias', '246', '01', '2009-01-02', 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.categoria VALUES (9951, 'Máquinas de beneficiamento', 9951) ON CONFLICT DO NOTHING;
INSERT INTO norva_ger.objeto_custo VALUES ('BENEFICIAMENTO', 'Beneficiamento de arroz', 1, '2011-01-03') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap,
  sequencial_item_entrada, id_categoria, codigo_objeto_custo, observacao_local, vida_util)
VALUES (9951, 'PARB-0001', 1, 'Parboilizadora de arroz', '2011-11-10', 4800.00, 40000.00, NULL, 9951, 'BENEFICIAMENTO',
        'Galpão de beneficiamento', 10);
INSERT INTO norva_fis.conta_corrente_ciap (id_conta_corrente_ciap, id_bem, numero_parcela, valor, data_referencia, ativo)
SELECT 990500 + n, 9951, n, 100.00, last_day(TIMESTAMP '2011-11-01' + n * interval '1 month'), 1
  FROM unnest(ARRAY[4, 10, 19, 31, 43, 48]) n;

