-- A company group (71 and 72: same CNPJ and registration, state SP), a stranger (75), March
-- 2026 open with a partial, February 2026 closed with credits to carry.
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, gerar_registro_c197, tipo_pessoa)
VALUES (71, 'Laticínios Serra Azul Ltda', '45.723.174/0001-10', '114.725.839.601', 'SP', 1, 'J'),
       (72, 'Laticínios Serra Azul Ltda - Filial', '45.723.174/0001-10', '114.725.839.601', 'SP', 1, 'J'),
       (75, 'Comércio Vizinho Ltda', '61.234.567/0001-17', '235.412.789.901', 'SP', 0, 'J');

INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, uf, inscricao_estadual, contribuinte_icms) VALUES
  (7101, 'Mercado Paulista Ltda', '73.112.233/0001-50', 'SP', '114.725.839.601', 1),
  (7102, 'Maria Consumidora', NULL, 'RJ', NULL, 0),
  (7103, 'Fornecedora Mineira S.A.', '12.845.678/0001-54', 'MG', '0623079040081', 1),
  (7104, 'Distribuidora Mineira Ltda', '45.723.174/0002-00', 'MG', '0623079040162', 1),
  (7105, 'Contabilidade Serra Azul', '61.234.567/0001-17', 'SP', NULL, 1);
INSERT INTO norva_mat.fornecedor VALUES (7105, 'A');

INSERT INTO norva_mat.natureza_operacao (cfop, descricao, devolucao) VALUES
  ('5102', 'Venda de mercadoria adquirida', 0), ('6102', 'Venda de mercadoria adquirida', 0),
  ('6108', 'Venda a não contribuinte', 0), ('2102', 'Compra para comercialização', 0),
  ('2556', 'Compra de material para uso ou consumo', 0), ('2411', 'Devolução de venda com ST', 1)
ON CONFLICT (cfop) DO NOTHING;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (7201, 'Queijo minas frescal', 'KG', '04069090'), (7202, 'Material de limpeza', 'UN', '34022000');

INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, codigo_ajuste) VALUES
  (701, 'Outros débitos', 'D', 0, 0, 'SP000299'), (702, 'Estorno de crédito', 'C', 1, 0, 'SP010399'),
  (703, 'Outros créditos', 'C', 0, 0, 'SP020799'), (704, 'Estorno de débito', 'D', 1, 0, 'SP030899'),
  (705, 'Dedução', 'E', 0, 0, 'SP040999'), (706, 'Débito extra-apuração', 'D', 0, 1, 'SP050999'),
  (707, 'Diferencial de alíquota uso e consumo', 'D', 0, 0, 'SP000219'), (708, 'Crédito presumido', 'C', 0, 0, 'SP020729');
INSERT INTO norva_fis.historico_ipi VALUES (711, 'Outros débitos IPI', 'D', 0), (712, 'Outros créditos IPI', 'C', 0),
  (713, 'Dedução IPI', 'E', 0);
INSERT INTO norva_fis.tabela_obrigacao_icms VALUES (7401, '000', 'ICMS a recolher'), (7402, '002', 'ICMS ST'),
  (7403, '006', 'DIFAL');
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao, codigo_ajuste_dif_aliquota, id_historico_dif_aliquota)
VALUES (7301, 'Uso e consumo', 'SP70000001', 707);
INSERT INTO norva_fis.parametro_livros (codigo_empresa, codigo_receita_difal) VALUES (71, '063-2');

-- February (closed, credits to carry) and March (open) with a partial of its own.
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  crc_contador, nome_contador, saldo_credor_transportar, data_apuracao, usuario_apuracao, data_fechamento, usuario_fechamento)
VALUES (7001, 71, 'P', 2026, 2, '2026-02-01', '2026-02-28', '1SP123456/O-0', 'Ana Contadora', 150.00,
        '2026-03-04 10:00:00', 'FISCAL', '2026-03-05 16:00:00', 'FISCAL'),
       (7002, 71, 'P', 2026, 3, '2026-03-01', '2026-03-31', '1SP123456/O-0', 'Ana Contadora', NULL, NULL, NULL, NULL, NULL),
       (7003, 71, 'S', 2026, 3, '2026-03-01', '2026-03-31', '1SP123456/O-0', 'Ana Contadora', NULL, NULL, NULL, NULL, NULL);
INSERT INTO norva_fis.relacionamento_apuracao_icms VALUES (7501, 7003, 7002);
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final, saldo_credor_transportar,
  data_fechamento, usuario_fechamento)
VALUES (7001, 71, '2026-02-01', '2026-02-28', 40.00, '2026-03-05 16:00:00', 'FISCAL');
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_credor_transportar)
VALUES (7601, 7001, 'MG', 0, 20.00);

-- March's adjustment items: Null origin counts as typed by hand; the copy of a partial's item
-- is left out, the partial's own item counts.
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, origem,
  id_apuracao_icms_item_parcial) VALUES
  (7701, 7002, 701, 30.00, NULL, NULL), (7702, 7002, 702, 12.00, 'M', NULL), (7703, 7002, 703, 25.00, NULL, NULL),
  (7704, 7002, 704, 8.00, NULL, NULL), (7705, 7002, 705, 20.00, NULL, NULL), (7706, 7002, 706, 5.00, 'M', NULL),
  (7707, 7002, 701, 999.00, 'M', 7708), (7708, 7003, 703, 7.00, 'M', NULL);
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) VALUES (7002, 71);
INSERT INTO norva_fis.apuracao_ipi_item (id_apuracao_ipi_item, id_apuracao_ipi, id_historico_ipi, valor) VALUES
  (7711, 7002, 711, 10.00), (7712, 7002, 712, 5.00), (7713, 7002, 713, 200.00);

-- Documents of March (and one of April).
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, situacao_nfe, cod_sit, valor_total) VALUES
  (8001, 71, 1, '1', '000001001', '2026-03-05', '2026-03-05', 7101, 'A', '00', 1050.00),
  (8002, 72, 1, '1', '000002001', '2026-03-10', '2026-03-10', 7104, 'A', '00', 2250.00),
  (8003, 71, 1, '1', '000001002', '2026-03-15', '2026-03-15', 7102, 'A', '00', 500.00),
  (8004, 71, 1, '1', '000001003', '2026-03-20', '2026-03-20', 7101, 'C', '02', 315.00),
  (8005, 75, 1, '1', '000000501', '2026-03-12', '2026-03-12', 7101, 'A', '00', 550.00),
  (8006, 71, 1, '1', '000001004', '2026-04-02', '2026-04-02', 7101, 'A', '00', 427.00),
  (8011, 71, 0, '1', '000045001', '2026-03-02', '2026-03-03', 7103, 'A', '00', 840.00),
  (8012, 72, 0, '1', '000045002', '2026-03-07', '2026-03-08', 7103, 'A', '00', 400.00),
  (8013, 71, 0, '1', '000000077', '2026-03-19', '2026-03-20', 7104, 'A', '00', 239.00),
  (8014, 71, 0, '1', '000045003', '2026-03-21', '2026-03-22', 7103, 'A', '00', 100.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, cfop, cst_icms, quantidade,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, vlr_ipi_item, valor_icms_st,
  valor_icms_inter_uf_destino, valor_fcp_uf_destino, diferencial_aliquota_icms, valor_icms_diferencial,
  valor_credito_presumido, id_historico_cred_presumido, cod_ajuste_presumido_apuracao) VALUES
  (9001, 8001, 1, 7201, '5102', '000', 40, 1050.00, 1000.00, 18, 180.00, 50.00, 0, 0, 0, 0, 0, 18.00, 708, 'SP020729'),
  (9002, 8002, 1, 7201, '6102', '010', 80, 2250.00, 2000.00, 12, 240.00, 100.00, 150.00, 0, 0, 0, 0, NULL, NULL, NULL),
  (9003, 8003, 1, 7201, '6108', '000', 20, 500.00, 500.00, 12, 60.00, 0, 0, 40.00, 10.00, 0, 0, NULL, NULL, NULL),
  (9004, 8004, 1, 7201, '5102', '000', 12, 315.00, 300.00, 18, 54.00, 15.00, 0, 0, 0, 0, 0, NULL, NULL, NULL),
  (9005, 8005, 1, 7201, '5102', '000', 22, 550.00, 550.00, 18, 99.00, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL),
  (9006, 8006, 1, 7201, '5102', '000', 17, 427.00, 427.00, 18, 77.00, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL),
  (9011, 8011, 1, 7201, '2102', '000', 40, 840.00, 800.00, 12, 96.00, 40.00, 0, 0, 0, 0, 0, NULL, NULL, NULL),
  (9012, 8012, 1, 7202, '2556', '090', 100, 400.00, 0, 0, 0, 0, 0, 0, 0, 11, 44.0000, NULL, NULL, NULL),
  (9013, 8013, 1, 7201, '2411', '010', 8, 239.00, 200.00, 12, 24.00, 0, 15.00, 0, 0, 0, 0, NULL, NULL, NULL),
  (9014, 8014, 1, 7202, '2556', '090', 25, 100.00, 0, 0, 0, 0, 0, 0, 0, 11, 11.0000, NULL, NULL, NULL);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada, codigo_categoria) VALUES
  (8011, 71, 8011, '000045001', '1', 7103, '2026-03-02', '2026-03-03', NULL),
  (8012, 72, 8012, '000045002', '1', 7103, '2026-03-07', '2026-03-08', 7301),
  (8013, 71, 8013, '000000077', '1', 7104, '2026-03-19', '2026-03-20', NULL),
  (8014, 71, 8014, '000045003', '1', 7103, '2026-03-21', '2026-03-22', 7301);
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade)
SELECT id_item_nota, id_nota_fiscal, codigo_material, quantidade FROM norva_nfe.item_nota WHERE id_nota_fiscal IN (8011, 8012, 8013, 8014);
