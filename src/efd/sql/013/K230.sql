-- Items produced per product, process, cost order and document (the start's month, the start's
-- day or the order, as the assessment groups them), only for the complete block. Grouped by
-- month: the earliest start and the latest end of the closed orders (none while all are open);
-- otherwise each start and end apart. The leftover of production of the same product and
-- document is taken off.
WITH p AS (
  SELECT x.*
    FROM norva_fis.efd_producao_agrupada(:codigo_empresa, :data_inicial, :data_final, 'PRD', 0, :tipo_agrupamento) x
   WHERE (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0),
s AS (
  SELECT s.sequencial_produto,
         CASE CAST(:tipo_agrupamento AS integer)
              WHEN 0 THEN to_char(greatest(least(s.programacao, CAST(:data_final AS timestamp)), CAST(:data_inicial AS timestamp)), 'YYYYMM')
              WHEN 1 THEN to_char(greatest(least(s.programacao, CAST(:data_final AS timestamp)), CAST(:data_inicial AS timestamp)), 'YYYYMMDD')
              ELSE s.id_tabela_pcp::text END agrupamento, sum(s.qtde) qtde
    FROM norva_fis.efd_sobra_producao(:codigo_empresa, :data_inicial, :data_final) s
   GROUP BY 1, 2),
g AS (
  SELECT min(p.inicio) dt_inicio, max(p.fim) dt_final, p.ordem_custo::text || '-' || p.agrupamento cod_doc_op, p.cod_item,
         p.sequencial_produto, sum(p.qtde) qtde, p.agrupamento
    FROM p
   GROUP BY p.cod_item, p.sequencial_produto, p.tipo_processo, p.ordem_custo, p.agrupamento,
            CASE WHEN CAST(:tipo_agrupamento AS integer) <> 0 THEN p.inicio END, CASE WHEN CAST(:tipo_agrupamento AS integer) <> 0 THEN p.fim END),
r AS (
  SELECT g.*, g.qtde - coalesce(s.qtde, 0) qtde_enc,
         lpad((row_number() OVER (ORDER BY g.cod_doc_op COLLATE "C", g.dt_inicio, g.cod_item COLLATE "C"))::text, 9, '0') chave
    FROM g LEFT JOIN s ON s.sequencial_produto = g.sequencial_produto AND s.agrupamento = g.agrupamento)
SELECT /*PRG# EFDK230*/ 'K230' reg, to_char(r.dt_inicio, 'DDMMYYYY') dt_ini_op, coalesce(to_char(r.dt_final, 'DDMMYYYY'), ' ') dt_fin_op,
       r.cod_doc_op, substr(r.cod_item, 1, 60) cod_item, norva_fis.efd_quantidade(r.qtde_enc) qtd_enc,
       r.dt_inicio, r.dt_final, r.qtde_enc, r.sequencial_produto, '1' chave_pai, r.chave
  FROM r
 ORDER BY r.chave
