-- Moves between item codes of the period, only for the complete block: closed product
-- transformations (the weight of their batches) and reclassification orders (the order's product
-- into each item's product), summed per day, origin and destination; a move onto the same item
-- is dropped.
WITH m AS (
  SELECT date_trunc('day', t.data_fechamento) dia, o.codigo_produto::text ori, d.codigo_produto::text dest, le.peso qtd,
         o.codigo_material material_ori, d.codigo_material material_dest
    FROM norva_pcp.transformacao_produto t
    JOIN norva_pcp.lote_entrada le ON le.id_transformacao_produto = t.id_transformacao_produto
    JOIN norva_ven.produto o ON o.sequencial_produto = t.produto_origem
    JOIN norva_ven.produto d ON d.sequencial_produto = t.produto_destino
   WHERE t.data_fechamento >= :data_inicial AND t.data_fechamento < CAST(:data_final AS timestamp) + interval '1 day'
  UNION ALL
  SELECT date_trunc('day', t.data_programacao), o.codigo_produto::text, d.codigo_produto::text, le.peso, o.codigo_material, d.codigo_material
    FROM norva_pcp.tabela_pcp t
    JOIN (SELECT DISTINCT ON (x.id_tabela_pcp) x.id_tabela_pcp, x.sequencial_produto FROM norva_pcp.item_tabela_pcp x
           ORDER BY x.id_tabela_pcp, x.id_item_tabela_pcp) op ON op.id_tabela_pcp = t.id_tabela_pcp
    JOIN norva_pcp.lote_entrada le ON le.id_tabela_pcp = t.id_tabela_pcp AND le.sequencial_produto <> op.sequencial_produto
    JOIN norva_ven.produto o ON o.sequencial_produto = op.sequencial_produto
    JOIN norva_ven.produto d ON d.sequencial_produto = le.sequencial_produto
   WHERE t.operacao = 'C' AND t.data_programacao >= :data_inicial AND t.data_programacao < CAST(:data_final AS timestamp) + interval '1 day')
SELECT /*PRG# EFDK220*/ 'K220' reg, to_char(m.dia, 'DDMMYYYY') dt_mov, substr(m.ori, 1, 60) cod_item_ori, substr(m.dest, 1, 60) cod_item_dest,
       norva_fis.efd_quantidade(sum(m.qtd)) qtd_ori, norva_fis.efd_quantidade(sum(m.qtd)) qtd_dest, '1' chave_pai,
       m.material_ori codigo_material_ori, m.material_dest codigo_material_dest, 'P' tipo_material
  FROM m
  JOIN norva_mat.material mo ON mo.codigo_material = m.material_ori
  JOIN norva_fis.tipo_item_efd t ON t.id_tipo_item_efd = mo.id_tipo_item_efd AND t.codigo_tipo_efd IN ('00', '01', '02', '03', '04', '05', '10')
 WHERE m.ori <> m.dest
   AND (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0
 GROUP BY m.dia, m.ori, m.dest, m.material_ori, m.material_dest
 ORDER BY m.dia, m.ori COLLATE "C", m.dest COLLATE "C"
