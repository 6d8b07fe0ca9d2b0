-- 2.0.14: the inventory stored by the editor keeps no owner: its lines are the company's own, one
-- per item.
SELECT /*PRG# EFDH010*/ * FROM (
SELECT x.* FROM (
/*INCLUI H010 DE 013*/
) x
 WHERE CAST(:ultimo_processamento AS text) <> 'S'
 UNION ALL
SELECT 'H010', x.cod_item, x.unid, sum(x.qtd), max(x.vl_unit), sum(x.vl_item), '0', ' ', ' ', max(x.cod_cta), sum(x.vl_item_ir), '1'
  FROM (
/*INCLUI H010 DE 013*/
) x
 WHERE CAST(:ultimo_processamento AS text) = 'S'
 GROUP BY x.cod_item, x.unid
) h
 ORDER BY h.cod_item COLLATE "C", h.ind_prop, h.cod_part COLLATE "C"
