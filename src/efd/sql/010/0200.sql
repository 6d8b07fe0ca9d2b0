-- The items of the documents, and those that other blocks listed under keys 6 (materials) and 10.
-- Layouts 010 to 012: the inventory unit is the material's (011, 012) or the unit the item's
-- sources carry, the document's first (010), one unit per item. Bar code, type, IPI exception,
-- service code, rate and CEST as norva_fis.efd_campos_item_0200 gives them.
WITH i AS (
  SELECT DISTINCT i.cod_item, i.descricao_material, i.unidade, i.ncm, trim(i.unidade_documento) unidade_fonte, i.codigo_material,
         i.aliquota_icms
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
  SELECT c.caracter, m.descricao, m.unidade, m.ncm, trim(m.unidade), m.codigo_material, NULL::numeric
    FROM norva.clausula_in c JOIN norva_mat.material m ON m.codigo_material = c.numero
   WHERE c.chave = 6
  UNION ALL
  SELECT c.caracter, coalesce(p.descricao, m.descricao),
         CASE WHEN CAST(:COD_VER AS text) IN ('010', '011', '012') THEN m.unidade ELSE coalesce(p.codigo_unidade_medida, m.unidade) END,
         m.ncm, trim(coalesce(m.unidade, p.codigo_unidade_medida)), m.codigo_material, NULL::numeric
    FROM norva.clausula_in c
    LEFT JOIN norva_ven.produto p ON p.codigo_produto = c.caracter
    JOIN norva_mat.material m ON m.codigo_material = coalesce(p.codigo_material, CASE WHEN c.caracter ~ '^[0-9]+$' THEN c.caracter::numeric END)
   WHERE c.chave = 10
  UNION ALL
  -- the DIPAM items of 1400 (listed under key 10): the items of the entries of their categories
  SELECT pd.codigo_ipm, i.descricao_material, i.unidade, i.ncm, trim(i.unidade_documento), i.codigo_material, i.aliquota_icms
    FROM efd_item i
    JOIN norva_mat.nota_entrada ne ON ne.id_nota_fiscal = i.id_nota_fiscal
    JOIN norva_fis.parametro_dipam pd ON pd.codigo_empresa = i.codigo_empresa AND pd.codigo_categoria = ne.codigo_categoria
   WHERE i.tipo_documento = 0 AND pd.codigo_ipm IN (SELECT c.caracter FROM norva.clausula_in c WHERE c.chave = 10)),
x AS (
SELECT /*PRG# EFD0200*/ '0200' reg, i.cod_item, trim(norva.tira_acento(max(i.descricao_material))) descr_item, ' ' cod_ant_item,
       CASE WHEN CAST(:COD_VER AS text) NOT IN ('010', '011', '012') THEN max(trim(i.unidade))
            WHEN CAST(:COD_VER AS text) = '010' THEN substr(norva.retira_espacos(coalesce(min(nullif(i.unidade_fonte, '')), max(trim(i.unidade)))), 1, 6)
            ELSE substr(norva.retira_espacos(max(trim(i.unidade))), 1, 6) END unid_inv,
       coalesce(max(nullif(trim(i.ncm), '')), ' ') cod_ncm, coalesce(substr(max(i.ncm), 1, 2), ' ') cod_gen,
       max(i.codigo_material) codigo_material, max(i.aliquota_icms) aliquota_documento
  FROM i
 WHERE i.cod_item IS NOT NULL  -- an item without a code: C170 stops the run naming its document
 GROUP BY i.cod_item)
SELECT x.reg, x.cod_item, x.descr_item, f.cod_barra, x.cod_ant_item, x.unid_inv, f.tipo_item, x.cod_ncm, f.ex_ipi,
       coalesce(f.cod_gen, x.cod_gen) cod_gen, f.cod_lst, f.aliq_icms, f.cest, x.cod_item chave
  FROM x
 CROSS JOIN LATERAL norva_fis.efd_campos_item_0200(x.codigo_material, x.aliquota_documento, :data_inicial, CAST(:COD_VER AS text)) f
 ORDER BY x.cod_item COLLATE "C"
