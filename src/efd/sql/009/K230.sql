-- The offal orders first, then the other production orders of the period, as the block-K package
-- gives them: per order and item, the first and last day and the quantity.
WITH m AS (
  SELECT * FROM norva_fis_pkg_bloco_k.ppl_k230_miudos(:data_inicial, :data_final, :codigo_empresa)),
o AS (
  SELECT 1 fonte, m.* FROM m
  UNION ALL
  SELECT 2, k.* FROM norva_fis_pkg_bloco_k.ppl_k230(:data_inicial, :data_final, :codigo_empresa) k
   WHERE NOT EXISTS (SELECT 1 FROM m WHERE m.id_tabela_pcp = k.id_tabela_pcp AND m.cod_item = k.cod_item)),
g AS (
  SELECT o.fonte, substr(o.id_tabela_pcp::text, 1, 30) cod_doc_op, o.cod_item, min(o.dt_ini_op) ini,
         CASE WHEN count(*) = count(o.dt_fin_op) THEN max(o.dt_fin_op) END fim, sum(o.qtd_enc) qtde
    FROM o GROUP BY o.fonte, substr(o.id_tabela_pcp::text, 1, 30), o.cod_item)
SELECT /*PRG# EFDK230*/ 'K230' reg, to_char(g.ini, 'ddmmyyyy') dt_ini_op, coalesce(to_char(g.fim, 'ddmmyyyy'), ' ') dt_fin_op, g.cod_doc_op,
       substr(g.cod_item, 1, 60) cod_item, norva_fis.efd_quantidade(g.qtde) qtd_enc, g.cod_item codigo_produto, g.qtde, '1' chave_pai,
       g.fonte::text || lpad((row_number() OVER (PARTITION BY g.fonte ORDER BY g.cod_doc_op COLLATE "C", g.cod_item COLLATE "C"))::text, 9, '0') chave
  FROM g
 ORDER BY chave
