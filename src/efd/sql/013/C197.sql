-- The note's own adjustments (the rate difference of an entry) go under the note's first
-- ordinary observation; an adjustment bound to an observation goes under that observation's line.
WITH obs AS (
  SELECT o.*, min(o.chave) FILTER (WHERE o.id_observacao_fiscal_ajuste = 0) OVER (PARTITION BY o.id_nota_fiscal) primeira_comum,
         min(o.chave) OVER (PARTITION BY o.id_nota_fiscal) primeira
    FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final) o),
linhas AS (
  SELECT coalesce(b.primeira_comum, b.primeira) chave_pai,
         substr(coalesce(i.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota), 1, 10) cod_aj, ' ' descr, i.cod_item,
         coalesce(i.base_calculo_icms, 0) bc, coalesce(i.diferencial_aliquota_icms, 0) aliq,
         CASE WHEN e.cons_dif_aliquota_c197 = 'I' THEN coalesce(i.valor_icms_diferencial, 0) ELSE 0 END icms,
         CASE WHEN e.cons_dif_aliquota_c197 = 'O' THEN coalesce(i.valor_icms_diferencial, 0) ELSE 0 END outros
    FROM norva_fis.v_efd_item_c100 i
    JOIN norva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa
    LEFT JOIN norva_mat.categoria_nota_entrada c ON c.codigo_categoria = i.codigo_categoria
    JOIN (SELECT DISTINCT id_nota_fiscal, primeira_comum, primeira FROM obs) b ON b.id_nota_fiscal = i.id_nota_fiscal
   WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND i.data_periodo BETWEEN :data_inicial AND :data_final
     AND i.tipo_documento = 0 AND i.cod_sit NOT IN ('02', '03') AND e.gerar_registro_c197 = 1
     AND i.diferencial_aliquota_icms > 0
     AND coalesce(i.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota) IS NOT NULL
  UNION ALL
  SELECT o.chave, substr(a.cod_ajuste, 1, 10), CASE WHEN a.tipo_ajuste = 'EE' THEN substr(a.decricao, 1, 247) ELSE a.decricao END,
         CASE WHEN a.tipo_ajuste = 'EE' THEN a.codigo_produto END,
         coalesce(a.base_calculo_icms, 0), coalesce(a.aliquota_icms, 0), coalesce(a.valor_icms, 0), coalesce(a.outros_valores, 0)
    FROM obs o JOIN norva_nfe.nota_fiscal_ajuste a
      ON a.id_nota_fiscal = o.id_nota_fiscal AND a.id_observacao_livro = o.id_observacao_livro AND a.tipo_ajuste IN ('PC', 'EE'))
SELECT /*PRG# EFDC197*/ 'C197' reg, cod_aj, coalesce(max(nullif(trim(descr), '')), ' ') descr_compl_aj, coalesce(cod_item, ' ') cod_item,
       trunc(sum(bc), 2) vl_bc_icms, trunc(sum(aliq), 2) aliq_icms, trunc(sum(icms), 2) vl_icms, trunc(sum(outros), 2) vl_outros,
       chave_pai
  FROM linhas
 GROUP BY chave_pai, cod_aj, cod_item
 ORDER BY chave_pai COLLATE "C", cod_aj, cod_item
