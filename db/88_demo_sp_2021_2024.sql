-- EFD demo of the older layouts: closed assessments of company 1 (with its depot, company 2) for
-- June 2021 (layout 015), June 2022 (016), June 2023 (017) and June 2024 (018), the first three
-- with an NF-e taken, a sale in series 1 and one in series 2 (the depot's, company 2, from 2022), a CT-e taken and, for 2021 and 2022, NF-e, NFC-e and CT-e numbers
-- disabled in the month: block 0, the C100 and D100 families and the disabled-number lines.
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
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2,
       'Carlos Alberto Nogueira', '111.444.777-35', '1SP123456/O-0', 500,
       'FISCAL', last_day(m) + interval '5 days 10 hours', 'FISCAL', last_day(m) + interval '8 days 16 hours',
       1, '046-2', last_day(m) + interval '20 days', 1101,
       0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 6
  FROM unnest(ARRAY[TIMESTAMP '2021-06-01', TIMESTAMP '2022-06-01', TIMESTAMP '2023-06-01', TIMESTAMP '2024-06-01']) m;

INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1353', 'Aquisição de serviço de transporte por estabelecimento comercial')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd) VALUES
  (97001, 1, 0, '55', '1', '82110', '35210645997418000153550010000821101000970018', '2021-06-03', '2021-06-04', 8001, '00', 1, 1, 9, 1450.00, 'Pedido 2131 - entrega integral', 'C100'),
  (97002, 1, 1, '55', '1', '2101', '35210611222333000181550010000021011000970022', '2021-06-10', '2021-06-10', 8002, '00', 0, 0, 9, 390.00, NULL, 'C100'),
  (97003, 1, 1, '55', '2', '2102', '35210611222333000181550020000021021000970034', '2021-06-15', '2021-06-15', 8002, '00', 0, 0, 9, 96.00, NULL, 'C100'),
  (97004, 1, 0, '57', '1', '217', '35210645997418000153570010000002171000970048', '2021-06-04', '2021-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100'),
  (97011, 1, 0, '55', '1', '82210', '35220645997418000153550010000822101000970112', '2022-06-03', '2022-06-04', 8001, '00', 1, 1, 9, 1450.00, 'Pedido 2231 - entrega integral', 'C100'),
  (97012, 1, 1, '55', '1', '2201', '35220611222333000181550010000022011000970127', '2022-06-10', '2022-06-10', 8002, '00', 0, 0, 9, 390.00, NULL, 'C100'),
  (97013, 2, 1, '55', '2', '2202', '35220611222333000181550020000022021000970139', '2022-06-15', '2022-06-15', 8002, '00', 0, 0, 9, 96.00, NULL, 'C100'),
  (97014, 1, 0, '57', '1', '227', '35220645997418000153570010000002271000970143', '2022-06-04', '2022-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100'),
  (97021, 1, 0, '55', '1', '82310', '35230645997418000153550010000823101000970217', '2023-06-03', '2023-06-04', 8001, '00', 1, 1, 9, 1450.00, 'Pedido 2331 - entrega integral', 'C100'),
  (97022, 1, 1, '55', '1', '2301', '35230611222333000181550010000023011000970221', '2023-06-10', '2023-06-10', 8002, '00', 0, 0, 9, 390.00, NULL, 'C100'),
  (97023, 2, 1, '55', '2', '2302', '35230611222333000181550020000023021000970233', '2023-06-15', '2023-06-15', 8002, '00', 0, 0, 9, 96.00, NULL, 'C100'),
  (97024, 1, 0, '57', '1', '237', '35230645997418000153570010000002371000970249', '2023-06-04', '2023-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins) VALUES
  (97501, 97001, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (97502, 97001, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (97503, 97002, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (97504, 97003, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6),
  (97505, 97004, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0),
  (97511, 97011, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (97512, 97011, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (97513, 97012, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (97514, 97013, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6),
  (97515, 97014, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0),
  (97521, 97021, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (97522, 97021, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (97523, 97022, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (97524, 97023, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6),
  (97525, 97024, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0);
-- the series of company 1 (its row may already stand, empty)
INSERT INTO norva_ven.parametros (codigo_empresa, serie, serie_devolucao_entrada, serie_materia_prima) VALUES (1, '1', '3', '4')
  ON CONFLICT (codigo_empresa) DO UPDATE SET serie = excluded.serie, serie_devolucao_entrada = excluded.serie_devolucao_entrada,
    serie_materia_prima = excluded.serie_materia_prima;
-- numbers disabled in June 2021 and June 2022 (the layouts that list them)
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper) VALUES
  (97001, 1, '1', 2150, 2151, '2021-06-18 11:20', NULL), (97002, 1, '4', 31, 31, '2021-06-25 15:00', NULL),
  (97003, 1, '1', 2250, 2250, '2022-06-17 09:40', NULL), (97004, 2, '2', 880, 880, '2022-06-21 14:05', '1');
INSERT INTO norva_pdv.inutilizacao_nfce (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (97005, 2, '1', 4120, 4120, '2021-06-22 19:30'), (97006, 2, '1', 5230, 5231, '2022-06-23 20:10');
INSERT INTO norva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (97007, 1, '1', 45, 45, '2021-06-28 08:00'), (97008, 1, '1', 61, 61, '2022-06-29 08:30');

-- June 2024 (layout 018), the other families of company 1: a CT-e taken and one issued, a
-- telephone and an electricity bill, two ECF coupons with their Z reduction and a CF-e SAT (the
-- keys of the CT-e are worked out by the last demo file).
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd,
  codigo_tipo_ligacao, codigo_grupo_tensao)
VALUES
  (97034, 1, 0, '57', '1', '247', NULL, '2024-06-04', '2024-06-05', 8001, '00', 1, 0, 0, 120.00, 'D100', NULL, NULL),
  (97035, 1, 1, '57', '1', '3324', NULL, '2024-06-07', '2024-06-07', 8001, '00', 0, 0, 0, 850.00, 'D100', NULL, NULL),
  (97036, 1, 0, '22', '1', '7788924', NULL, '2024-06-02', '2024-06-04', 8001, '00', 1, 0, 9, 219.90, 'D500', NULL, NULL),
  (97037, 1, 0, '06', '1', '40028924', NULL, '2024-06-01', '2024-06-03', 8001, '00', 1, 0, 9, 1380.45, 'C500', 3, 7),
  (97038, 1, 1, '2D', 'E01', '1950', NULL, '2024-06-14', '2024-06-14', NULL, '00', 0, 0, 9, 38.00, 'C400', NULL, NULL),
  (97039, 1, 1, '2D', 'E01', '1956', NULL, '2024-06-14', '2024-06-14', NULL, '00', 0, 0, 9, 19.00, 'C400', NULL, NULL),
  (97040, 1, 1, '59', '1', '512024', '35240611222333000181599000123455120240611019', '2024-06-18', '2024-06-18', NULL, '00', 0, 0, 9,
   24.00, 'C800', NULL, NULL);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, valor_pis, cst_cofins, valor_cofins, unidade)
VALUES
  (97534, 97034, 1, NULL, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '50', 0, '50', 0, NULL),
  (97535, 97035, 1, NULL, 1, 850.00, '6352', '000', 850.00, 850.00, 12, 102.00, '01', 14.03, '01', 64.60, NULL),
  (97536, 97036, 1, NULL, 1, 219.90, '1303', '000', 219.90, 219.90, 25, 54.98, '50', 3.63, '50', 16.71, NULL),
  (97537, 97037, 1, 20, 1850, 1380.45, '1253', '000', 1380.45, 1380.45, 18, 248.48, '50', 22.78, '50', 104.91, 'KWH'),
  (97538, 97038, 1, 11, 1, 24.00, '5102', '000', 24.00, 24.00, 18, 4.32, '01', 0.40, '01', 1.82, NULL),
  (97539, 97038, 2, 12, 2, 14.00, '5102', '000', 14.00, 14.00, 18, 2.52, '01', 0.23, '01', 1.06, NULL),
  (97540, 97039, 1, 12, 2, 19.00, '5102', '000', 19.00, 19.00, 18, 3.42, '01', 0.31, '01', 1.44, NULL),
  (97541, 97040, 1, 11, 1, 24.00, '5102', '000', 24.00, 24.00, 18, 4.32, '01', 0.40, '01', 1.82, NULL);
INSERT INTO norva_fis.cte (id_cte, id_nota_fiscal, chave_acesso, id_cidade_inicio_prestacao, id_cidade_fim_prestacao)
VALUES (97035, 97035, NULL, 3550308, 4106902);
INSERT INTO norva_fis.reducao_z (id_reducao_z, sequencial_pdv, codigo_empresa, data, contador_reinicio, contador_reducao_z, numero_coo,
  valor_grande_total, valor_venda_bruta)
VALUES (97030, 61501, 1, '2024-06-14', 1, 700, 1960, 498000.00, 57.00);
INSERT INTO norva_fis.reducao_z_item (id_reducao_z, id_tipo_totalizador_ecf, valor_acumulado) VALUES (97030, 61, 57.00);
INSERT INTO norva_pdv.cupom (id_cupom, sequencial_pdv, codigo_empresa, data_emissao) VALUES (97040, 61502, 1, '2024-06-18');
-- the CT-e issued under the sale category whose DIPAM item is the transport service (1400)
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao,
  codigo_categoria) VALUES (97035, 1, 97035, '3324', '1', '2024-06-07', 9901);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, id_cupom)
VALUES (97040, 1, 97040, '512024', '1', '2024-06-18', 97040);
-- the month's first purchase quotes its order (C110, 0450)
UPDATE norva_nfe.nota_fiscal SET observacoes = 'Pedido 2431 - entrega integral'
 WHERE id_nota_fiscal = (SELECT min(id_nota_fiscal) FROM norva_nfe.nota_fiscal WHERE codigo_empresa = 1 AND tipo_documento = 0
                            AND id_entidade = 603 AND data_emissao >= '2024-06-01' AND data_emissao < '2024-07-01');
