-- Moves between item codes of the period: closed product transformations, summed per day, origin
-- and destination into one quantity; a move onto the same item is dropped.
SELECT /*PRG# EFDK220*/ 'K220' reg, to_char(date_trunc('day', t.data_fechamento), 'DDMMYYYY') dt_mov,
       substr(o.codigo_produto::text, 1, 60) cod_item_ori, substr(d.codigo_produto::text, 1, 60) cod_item_dest,
       norva_fis.efd_quantidade(sum(le.peso)) qtd, '1' chave_pai,
       mo.codigo_material codigo_material_ori, md.codigo_material codigo_material_dest, 'P' tipo_material
  FROM norva_pcp.transformacao_produto t
  JOIN norva_pcp.lote_entrada le ON le.id_transformacao_produto = t.id_transformacao_produto
  JOIN norva_ven.produto o ON o.sequencial_produto = t.produto_origem
  JOIN norva_ven.produto d ON d.sequencial_produto = t.produto_destino
  JOIN norva_mat.material mo ON mo.codigo_material = o.codigo_material
  JOIN norva_mat.material md ON md.codigo_material = d.codigo_material
  JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
 WHERE t.data_fechamento >= :data_inicial AND t.data_fechamento < CAST(:data_final AS timestamp) + interval '1 day'
   AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND o.codigo_produto <> d.codigo_produto
 GROUP BY date_trunc('day', t.data_fechamento), o.codigo_produto, d.codigo_produto, mo.codigo_material, md.codigo_material
 ORDER BY date_trunc('day', t.data_fechamento), o.codigo_produto::text COLLATE "C"
