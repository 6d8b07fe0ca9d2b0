-- Consumption of a produced item (types 03 and 04) of the period's documents, with block K asked
-- for: the items of its technical sheet, packing (G) included, an item naming a sub-sheet standing
-- for every item of that sheet (one level down), each with its own quantity per unit of the
-- product's net weight (as it stands when the product has none), not summed.
-- COD_ITEM_COMP is the bare material code, but a component of material type M is written "M" and
-- its code, as 0200 declares it: the Guia wants every COD_ITEM_COMP among the COD_ITEM of 0200.
WITH produto AS (
  SELECT DISTINCT i.cod_item, m.codigo_material, m.peso_liquido
    FROM norva_fis.v_efd_item i
    JOIN norva_mat.material m ON m.codigo_material = i.codigo_material
    JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms
   WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND i.data_periodo BETWEEN :data_inicial AND :data_final
     AND i.cod_sit NOT IN ('02', '03')
     AND ((i.registro_efd = 'C100' AND i.cod_mod IN ('01', '1B', '04', '55')) OR i.registro_efd = 'C400')
     AND trim(m.tipo_item_efd) IN ('03', '04')
     AND coalesce(a.gera_bloco_k, 0) = 1),
componente AS (
  SELECT p.cod_item, p.peso_liquido, fi.codigo_material, fi.quantidade
    FROM produto p
    JOIN norva_pcp.ficha_tecnica f ON f.codigo_produto = p.cod_item
    JOIN norva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = f.id_ficha_tecnica
   WHERE fi.id_ficha_tecnica_sub IS NULL
  UNION ALL
  SELECT p.cod_item, p.peso_liquido, si.codigo_material, si.quantidade
    FROM produto p
    JOIN norva_pcp.ficha_tecnica f ON f.codigo_produto = p.cod_item
    JOIN norva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = f.id_ficha_tecnica
    JOIN norva_pcp.ficha_tecnica_item si ON si.id_ficha_tecnica = fi.id_ficha_tecnica_sub)
SELECT * FROM (
SELECT DISTINCT /*PRG# EFD0210*/ '0210' reg,
       CASE WHEN m.tipo_material = 'P' THEN m.codigo_material::text ELSE 'M' || m.codigo_material::text END cod_item_comp,
       round(c.quantidade / CASE WHEN coalesce(c.peso_liquido, 0) = 0 THEN 1 ELSE c.peso_liquido END, 6) qtd_comp,
       0 perda,
       c.cod_item chave_pai, trim(m.unidade) unid
  FROM componente c
  JOIN norva_mat.material m ON m.codigo_material = c.codigo_material) x
 ORDER BY x.chave_pai COLLATE "C", x.cod_item_comp COLLATE "C", x.qtd_comp
