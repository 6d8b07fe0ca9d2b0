-- The items of the documents, and those that other blocks listed under keys 6 (materials) and 10.
WITH i AS (
  SELECT DISTINCT i.cod_item, i.descricao_material, i.unidade, i.ncm
    FROM efd_item_resumo i
   WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND i.no_periodo
     AND i.cod_sit NOT IN ('02', '03')
     AND i.com_quantidade
     AND ((i.registro_efd = 'C100' AND i.cod_mod IN ('01', '1B', '04', '55')) OR i.registro_efd = 'C400'
          OR (i.cod_item = 'SERVICO TRANSPORTE' AND CAST(:COD_VER AS text) <= '004'))
  UNION ALL
  SELECT c.caracter, m.descricao, m.unidade, m.ncm
    FROM norva.clausula_in c JOIN norva_mat.material m ON m.codigo_material = c.numero
   WHERE c.chave = 6
  UNION ALL
  SELECT c.caracter, coalesce(p.descricao, m.descricao), coalesce(p.codigo_unidade_medida, m.unidade), m.ncm
    FROM norva.clausula_in c
    LEFT JOIN norva_ven.produto p
      ON p.codigo_produto = c.caracter OR ('P' || p.codigo_produto = c.caracter AND CAST(:COD_VER AS text) <= '003')
    JOIN norva_mat.material m ON m.codigo_material = coalesce(p.codigo_material, CASE WHEN c.caracter ~ '^[0-9]+$' THEN c.caracter::numeric END)
   WHERE c.chave = 10)
SELECT /*PRG# EFD0200*/ '0200' reg, i.cod_item, trim(norva.tira_acento(max(i.descricao_material))) descr_item,
       ' ' cod_barra, ' ' cod_ant_item, max(trim(i.unidade)) unid_inv,
       coalesce((SELECT nullif(trim(m.tipo_item_efd), '') FROM norva_mat.material m
                  WHERE m.codigo_material = CASE WHEN i.cod_item ~ '^M?[0-9]+$' THEN ltrim(i.cod_item, 'M')::numeric END), '00') tipo_item,
       coalesce(max(nullif(trim(i.ncm), '')), ' ') cod_ncm, ' ' ex_ipi, coalesce(substr(max(i.ncm), 1, 2), ' ') cod_gen,
       ' ' cod_lst, ' ' aliq_icms, ' ' cest, i.cod_item chave
  FROM i
 GROUP BY i.cod_item
 ORDER BY i.cod_item COLLATE "C"
