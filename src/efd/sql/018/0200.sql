-- The items of the documents, and those that other blocks listed under keys 6 (materials) and 10.
-- Layouts 010 to 012: the inventory unit is the material's (011, 012) or the unit the item's
-- sources carry, the document's first (010), one unit per item.
WITH i AS (
  SELECT DISTINCT i.cod_item, i.descricao_material, i.unidade, i.ncm, trim(i.unidade_documento) unidade_fonte
    FROM efd_item_resumo i
   WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND CASE WHEN i.registro_efd IN ('C500', 'D100', 'D500') THEN i.no_periodo_maior ELSE i.no_periodo END
     AND i.cod_sit NOT IN ('02', '03')
     AND (i.com_quantidade OR i.registro_efd IN ('C500', 'D100', 'D500'))
     AND ((i.registro_efd = 'C100' AND i.cod_mod IN ('01', '1B', '04', '55')) OR i.registro_efd IN ('C400', 'C500')
          OR (i.registro_efd = 'D100' AND i.tipo_documento = 1 AND trim(i.modelo) = '07'
              AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G'))
          OR (i.registro_efd = 'D500' AND i.tipo_documento = 1 AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')
              AND i.codigo_empresa NOT IN (SELECT e.codigo_empresa FROM norva_fis.empresa e WHERE e.perfil_efd = 'B')))
  UNION ALL
  SELECT c.caracter, m.descricao, m.unidade, m.ncm, trim(m.unidade)
    FROM norva.clausula_in c JOIN norva_mat.material m ON m.codigo_material = c.numero
   WHERE c.chave = 6
  UNION ALL
  SELECT c.caracter, coalesce(p.descricao, m.descricao),
         CASE WHEN CAST(:COD_VER AS text) IN ('010', '011', '012') THEN m.unidade ELSE coalesce(p.codigo_unidade_medida, m.unidade) END,
         m.ncm, trim(coalesce(m.unidade, p.codigo_unidade_medida))
    FROM norva.clausula_in c
    LEFT JOIN norva_ven.produto p ON p.codigo_produto = c.caracter
    JOIN norva_mat.material m ON m.codigo_material = coalesce(p.codigo_material, CASE WHEN c.caracter ~ '^[0-9]+$' THEN c.caracter::numeric END)
   WHERE c.chave = 10)
SELECT /*PRG# EFD0200*/ '0200' reg, i.cod_item, trim(norva.tira_acento(max(i.descricao_material))) descr_item,
       ' ' cod_barra, ' ' cod_ant_item,
       CASE WHEN CAST(:COD_VER AS text) NOT IN ('010', '011', '012') THEN max(trim(i.unidade))
            WHEN CAST(:COD_VER AS text) = '010' THEN substr(norva.retira_espacos(coalesce(min(nullif(i.unidade_fonte, '')), max(trim(i.unidade)))), 1, 6)
            ELSE substr(norva.retira_espacos(max(trim(i.unidade))), 1, 6) END unid_inv,
       coalesce((SELECT nullif(trim(m.tipo_item_efd), '') FROM norva_mat.material m
                  WHERE m.codigo_material = CASE WHEN i.cod_item ~ '^M?[0-9]+$' THEN ltrim(i.cod_item, 'M')::numeric END), '00') tipo_item,
       coalesce(max(nullif(trim(i.ncm), '')), ' ') cod_ncm, ' ' ex_ipi, coalesce(substr(max(i.ncm), 1, 2), ' ') cod_gen,
       ' ' cod_lst, ' ' aliq_icms, ' ' cest, i.cod_item chave
  FROM i
 GROUP BY i.cod_item
 ORDER BY i.cod_item COLLATE "C"
