-- A big month for the EFD benchmark, made the same way every time: :itens document items of
-- company 1 in October 2026, ten items a document, half entries and half exits.
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total)
SELECT 1000000 + d, 1, d % 2, '55', '7', (100000 + d)::text, lpad((d * 7919)::text, 44, '3'),
       TIMESTAMP '2026-10-01' + ((d % 30) || ' days')::interval, TIMESTAMP '2026-10-01' + ((d % 30) || ' days')::interval,
       8001 + d % 2, '00', d % 2, 0, 9, 10 * (10 + d % 90)
  FROM generate_series(1, :itens / 10) d;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT 5000000 + i, 1000000 + (i - 1) / 10 + 1, (i - 1) % 10 + 1, 11 + i % 3, 1 + i % 7, 10 + (i % 90),
       CASE WHEN ((i - 1) / 10 + 1) % 2 = 0 THEN '1102' ELSE '5102' END, '000', 10 + (i % 90), 10 + (i % 90), 18,
       round((10 + (i % 90)) * 0.18, 2), '99', '01', 0.17, '01', 0.76
  FROM generate_series(1, :itens) i;
ANALYZE;
-- Blocks E, G, K and 1 grow with the month: adjustment items with their documents, CIAP assets,
-- stock rows, production orders with their cuts and requisitions, card coupons and contingency notes.
UPDATE norva_fis.apuracao_icms SET gera_bloco_k = 1, bloco_k_completo = 0, tipo_doc_bloco_k = 2
 WHERE codigo_empresa = 1 AND tipo = 'P' AND data_inicial = DATE '2026-10-01';
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste, origem, automatico)
SELECT 700000 + n, a.id_apuracao_icms, 3, 1 + n % 50, 'SP020799', 'M', 0
  FROM norva_fis.apuracao_icms a CROSS JOIN generate_series(1, greatest(:itens / 1000, 1)) n
 WHERE a.codigo_empresa = 1 AND a.tipo = 'P' AND a.data_inicial = DATE '2026-10-01';
-- each adjustment's document is one of the month's NF-e (model 55, its key)
INSERT INTO norva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item, serie, numero_documento, emissao, id_entidade_emitente,
  modelo, chave_acesso)
SELECT 700000 + n, 700000 + n, '7', 100000 + n, TIMESTAMP '2026-10-01' + ((n % 30) || ' days')::interval, 8001, 55, lpad((n * 7919)::text, 44, '3')
  FROM generate_series(1, greatest(:itens / 1000, 1)) n;
INSERT INTO norva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material, valor_ajuste) SELECT 700000 + n, 700000 + n, 11 + n % 3, 1 + n % 50 FROM generate_series(1, greatest(:itens / 1000, 1)) n;
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap)
SELECT 700000 + n, 'BEM-' || lpad(n::text, 6, '0'), 1, 'Equipamento ' || n, TIMESTAMP '2025-01-01' + ((n % 600) || ' days')::interval,
       480 + n % 100, 4000 + n % 1000
  FROM generate_series(1, greatest(:itens / 2000, 1)) n;
INSERT INTO norva_fis.conta_corrente_ciap SELECT 700000 + n, 700000 + n, 1 + n % 48, 10 + n % 90, TIMESTAMP '2026-10-31', 1
  FROM generate_series(1, greatest(:itens / 2000, 1)) n;
INSERT INTO norva_fis.tipo_item_efd VALUES (700001, '00', 'Mercadoria para revenda') ON CONFLICT DO NOTHING;
UPDATE norva_mat.material SET id_tipo_item_efd = 700001 WHERE codigo_material IN (11, 12) AND id_tipo_item_efd IS NULL;
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros)
SELECT 700000 + n, 1, 'Depósito ' || n, 0 FROM generate_series(1, greatest(:itens / 10000, 1)) n;
INSERT INTO norva_mat.estoque SELECT m, 700000 + n FROM generate_series(1, greatest(:itens / 10000, 1)) n CROSS JOIN (VALUES (11), (12)) x(m);
INSERT INTO norva_mat.movimento_estoque
SELECT 7000000 + n * 2 + m, m, 700000 + n, TIMESTAMP '2026-10-02', 'E', 100 + n % 50, 10
  FROM generate_series(1, greatest(:itens / 10000, 1)) n CROSS JOIN (VALUES (0), (1)) y(k) CROSS JOIN LATERAL (SELECT 11 + k m) z;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo)
VALUES (700001, 'ARROZ-5', 'Arroz tipo 1 5kg', 11, 'KG', 1, 7000), (700002, 'FEIJAO-1', 'Feijão carioca 1kg', 12, 'KG', 1, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.grupo_materia_prima VALUES (7000, 700002) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (700001, 'Empacotamento', 1, 'E') ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao, data_encerramento) SELECT 700000 + n, 700001, NULL, 'P', 'M', 0, TIMESTAMP '2026-10-01' + ((n % 28) || ' days')::interval,
       TIMESTAMP '2026-10-02' + ((n % 28) || ' days')::interval FROM generate_series(1, greatest(:itens / 1000, 1)) n;
INSERT INTO norva_pcp.lote_entrada SELECT 700000 + n, 700000 + n, 700001, 'PRD', TIMESTAMP '2026-10-01 12:00' + ((n % 28) || ' days')::interval,
       700001, 500 + n % 100, 100, NULL FROM generate_series(1, greatest(:itens / 1000, 1)) n;
INSERT INTO norva_pec.pesagem_desossa SELECT 700000 + n, 700000 + n, 700002, NULL, TIMESTAMP '2026-10-01 09:00' + ((n % 28) || ' days')::interval,
       200 + n % 50 FROM generate_series(1, greatest(:itens / 1000, 1)) n;
INSERT INTO norva_pdv.cartao_operadora VALUES (700001, 'Operadora de cartões', 8001) ON CONFLICT DO NOTHING;
INSERT INTO norva_pdv.cartao_tarifa VALUES (700001, 700001, 2) ON CONFLICT DO NOTHING;
UPDATE norva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 1;
INSERT INTO norva_pdv.cupom (id_cupom, codigo_empresa, data_emissao, situacao, tipo_emissao_nfce)
SELECT 7000000 + n, 1, TIMESTAMP '2026-10-01 10:00' + ((n % 30) || ' days')::interval, 'A', 1 FROM generate_series(1, :itens / 100) n;
INSERT INTO norva_pdv.cupom_recebimento SELECT 7000000 + n, 7000000 + n, 700001, 10 + n % 200 FROM generate_series(1, :itens / 100) n;
UPDATE norva_nfe.nota_fiscal SET codigo_forma_emissao = 2 WHERE id_nota_fiscal BETWEEN 1000001 AND 1000000 + :itens / 1000;
-- as a month long committed: hint bits and visibility set, statistics taken
VACUUM ANALYZE;
