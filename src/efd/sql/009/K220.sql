-- 2.0.14: the moves of the received composed items (each movement apart), of the cattle swaps and
-- of the shipments, as the first three sources of 3.0.1, in one quantity; no reclassification
-- orders and no product transformations.
SELECT /*PRG# EFDK220*/ x.reg, x.dt_mov, x.cod_item_ori, x.cod_item_dest, x.qtd_ori qtd, x.chave_pai,
       x.codigo_material_ori, x.codigo_material_dest, x.tipo_material
  FROM (
/*INCLUI K220 DE 013*/
) x
 WHERE x.origem_dados NOT IN ('OP', 'Transformação Produto')
