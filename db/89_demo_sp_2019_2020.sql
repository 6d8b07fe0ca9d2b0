-- EFD demo of layouts 014 and 013: closed assessments of company 1 for June 2020 (014) and June 2019
-- (013), each month with an NF-e taken, a sale in series 1 and one in series 2, a CT-e taken and NF-e, NFC-e and CT-e
-- numbers disabled in the month: block 0, the C100 and D100 families and the disabled-number lines.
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
SELECT nextval('norva_fis.sq_apuracao_icms'), 1, 'P', extract(year FROM m)::numeric, 6, m, last_day(m),
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2,
       'Carlos Alberto Nogueira', '111.444.777-35', '1SP123456/O-0', 500,
       'FISCAL', last_day(m) + interval '5 days 10 hours', 'FISCAL', last_day(m) + interval '8 days 16 hours',
       1, '046-2', last_day(m) + interval '20 days', 1101,
       0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 6
  FROM unnest(ARRAY[TIMESTAMP '2019-06-01', TIMESTAMP '2020-06-01']) m;

INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1353', 'Aquisição de serviço de transporte por estabelecimento comercial')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd) VALUES
  (98001, 1, 0, '55', '1', '82010', '35200645997418000153550010000820101000980016', '2020-06-03', '2020-06-04', 8001, '00', 1, 1, 9, 1450.00, 'Pedido 2031 - entrega integral', 'C100'),
  (98002, 1, 1, '55', '1', '2001', '35200611222333000181550010000020011000980020', '2020-06-10', '2020-06-10', 8002, '00', 0, 0, 9, 390.00, NULL, 'C100'),
  (98003, 1, 1, '55', '2', '2002', '35200611222333000181550020000020021000980032', '2020-06-15', '2020-06-15', 8002, '00', 0, 0, 9, 96.00, NULL, 'C100'),
  (98004, 1, 0, '57', '1', '207', '35200645997418000153570010000002071000980045', '2020-06-04', '2020-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100'),
  (98011, 1, 0, '55', '1', '81910', '35190645997418000153550010000819101000980116', '2019-06-03', '2019-06-04', 8001, '00', 1, 1, 9, 1450.00, 'Pedido 1931 - entrega integral', 'C100'),
  (98012, 1, 1, '55', '1', '1901', '35190611222333000181550010000019011000980120', '2019-06-10', '2019-06-10', 8002, '00', 0, 0, 9, 390.00, NULL, 'C100'),
  (98013, 1, 1, '55', '2', '1902', '35190611222333000181550020000019021000980132', '2019-06-15', '2019-06-15', 8002, '00', 0, 0, 9, 96.00, NULL, 'C100'),
  (98014, 1, 0, '57', '1', '197', '35190645997418000153570010000001971000980142', '2019-06-04', '2019-06-05', 8001, '00', 1, 0, 0, 120.00, NULL, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins) VALUES
  (98501, 98001, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (98502, 98001, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (98503, 98002, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (98504, 98003, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6),
  (98505, 98004, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0),
  (98511, 98011, 1, 11, 50, 1250.00, '1102', '000', 1250.00, 1250.00, 18, 225.00, '49', '50', 20.63, '50', 95.00, 1250.00, 1.65, 1250.00, 7.6),
  (98512, 98011, 2, 12, 40, 200.00, '1102', '000', 200.00, 200.00, 18, 36.00, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6),
  (98513, 98012, 1, 11, 10, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6),
  (98514, 98013, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6),
  (98515, 98014, 1, 11, 1, 120.00, '1353', '000', 120.00, 120.00, 12, 14.40, '49', '50', 0, '50', 0, 0, 0, 0, 0);
-- numbers disabled in June 2019 and June 2020
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper) VALUES
  (98001, 1, '1', 2050, 2051, '2020-06-18 11:20', NULL), (98002, 1, '4', 27, 27, '2020-06-25 15:00', NULL),
  (98005, 1, '1', 1950, 1950, '2019-06-19 10:10', NULL);
INSERT INTO norva_pdv.inutilizacao_nfce (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (98003, 1, '1', 3940, 3940, '2020-06-22 19:30'), (98006, 1, '1', 3610, 3610, '2019-06-20 18:45');
INSERT INTO norva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao) VALUES
  (98004, 1, '1', 38, 38, '2020-06-28 08:00'), (98007, 1, '1', 29, 29, '2019-06-27 08:15');
