-- The assessment list's own data, over fixtures/empresas.sql: accountants' offices, histories,
-- and a year of monthly assessments for companies 1 and 3, closed up to October 2026,
-- November open. The clock is set by the test.
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, uf) VALUES
  (500, 'Escritório Contábil Exatidão Ltda', '33.444.555/0001-81', 'SP'),
  (501, 'Contabilidade Litoral S/S', '44.555.666/0001-08', 'SC'),
  (502, 'Assessoria Inativa Ltda', NULL, 'SP');
INSERT INTO norva_mat.fornecedor VALUES (500, 'A'), (501, 'A'), (502, 'I');

INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, tipo, estorno, extra_apuracao, codigo_ajuste) VALUES
  (3, 'Outros créditos - crédito outorgado', '007.01', 'C', 0, 0, 'SP020799'),
  (4, 'Estorno de débito - devolução de vendas', '008.01', 'D', 1, 0, 'SP030899'),
  (6, 'Débito por devolução de saídas', '002.02', 'D', 0, 0, 'SP000207');
INSERT INTO norva_fis.historico_ipi VALUES (1, 'Outros débitos de IPI', 'D', 0);
INSERT INTO norva_fis.tabela_obrigacao_icms VALUES (1, '000', 'ICMS a recolher');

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
SELECT nextval('norva_fis.sq_apuracao_icms'), e.codigo_empresa, 'P',
       extract(year FROM m)::numeric, extract(month FROM m)::numeric, m, last_day(m),
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, CASE e.codigo_empresa WHEN 3 THEN 0 ELSE 2 END,
       CASE e.codigo_empresa WHEN 3 THEN 'Marina Souza Lima' ELSE 'Carlos Alberto Nogueira' END,
       CASE e.codigo_empresa WHEN 3 THEN '529.982.247-25' ELSE '111.444.777-35' END,
       CASE e.codigo_empresa WHEN 3 THEN 'SC-032145/O-8' ELSE '1SP123456/O-0' END,
       CASE e.codigo_empresa WHEN 3 THEN 501 ELSE 500 END,
       CASE WHEN m < DATE '2026-11-01' THEN 'FISCAL' END,
       CASE WHEN m < DATE '2026-11-01' THEN last_day(m) + interval '5 days' END,
       CASE WHEN m < DATE '2026-11-01' THEN 'FISCAL' END,
       CASE WHEN m < DATE '2026-11-01' THEN last_day(m) + interval '8 days' END,
       1, CASE e.uf WHEN 'SP' THEN '046-2' ELSE '1473' END, last_day(m) + interval '20 days', 1101,
       0, 0, coalesce(e.gera_bloco_1400, 0), 0, 0, 0, 1, 1, 0, 1, 1, 1, 6
  FROM norva_fis.empresa e
 CROSS JOIN generate_series(TIMESTAMP '2025-12-01', TIMESTAMP '2026-11-01', interval '1 month') m
 WHERE e.codigo_empresa IN (1, 3)
 ORDER BY e.codigo_empresa, m;
