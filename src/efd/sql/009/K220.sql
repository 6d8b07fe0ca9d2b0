-- 2.0.14: entry items received as a composed product (each movement apart), raw-material swaps of
-- cattle settlements and shipped batches of another product, per day, origin and destination, in
-- one quantity; a move onto the same item is dropped.
SELECT /*PRG# EFDK220*/ 'K220' reg, to_char(r.dia, 'DDMMYYYY') dt_mov, substr(r.ori, 1, 60) cod_item_ori,
       substr(r.dest, 1, 60) cod_item_dest, norva_fis.efd_quantidade(sum(r.qtd)) qtd, '1' chave_pai,
       r.material_ori codigo_material_ori, r.material_dest codigo_material_dest, r.tipo_material
  FROM norva_fis.efd_reclassificacoes(:codigo_empresa, :data_inicial, :data_final) r
  JOIN norva_mat.material mo ON mo.codigo_material = r.material_ori
  JOIN norva_fis.tipo_item_efd t ON t.id_tipo_item_efd = mo.id_tipo_item_efd AND t.codigo_tipo_efd IN ('00', '01', '02', '03', '04', '05', '10')
 WHERE r.ori <> r.dest
 GROUP BY r.dia, r.ori, r.dest, r.material_ori, r.material_dest, r.tipo_material, CASE WHEN r.origem_dados = 'NF' THEN r.movimento END
 ORDER BY r.dia, r.ori COLLATE "C", r.dest COLLATE "C", min(r.movimento)
