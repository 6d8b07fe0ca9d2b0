-- The offal orders first, then the production orders of the period, from the orders the block-K
-- package wrote for the run: per order and item, the first and last day and the quantity.
WITH o AS (
  SELECT 1 fonte, x.* FROM norva_fis_pkg_bloco_k.ppl_k230_miudos(:data_inicial, :data_final, :codigo_empresa) x
  UNION ALL
  SELECT 2, x.* FROM norva_fis_pkg_bloco_k.ppl_k230(:data_inicial, :data_final, :codigo_empresa) x),
g AS (
  SELECT o.fonte, o.reg, substr(o.nro_op, 1, 30) cod_doc_op, o.cod_item, o.codigo_produto, min(o.dt_ini_op) ini,
         CASE WHEN count(*) = count(o.dt_fin_op) THEN max(o.dt_fin_op) END fim, sum(o.qtde) qtde
    FROM o GROUP BY o.fonte, o.reg, substr(o.nro_op, 1, 30), o.cod_item, o.codigo_produto)
SELECT /*PRG# EFDK230*/ g.reg, to_char(g.ini, 'ddmmyyyy') dt_ini_op, coalesce(to_char(g.fim, 'ddmmyyyy'), ' ') dt_fin_op, g.cod_doc_op,
       substr(g.cod_item, 1, 60) cod_item, norva_fis.efd_quantidade(g.qtde) qtd_enc, g.codigo_produto, g.qtde, '1' chave_pai,
       g.fonte::text || lpad((row_number() OVER (PARTITION BY g.fonte ORDER BY g.cod_doc_op COLLATE "C", g.cod_item COLLATE "C"))::text, 9, '0') chave
  FROM g
 ORDER BY chave
