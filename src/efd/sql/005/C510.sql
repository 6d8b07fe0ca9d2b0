-- A cancelled bill has no item lines.
SELECT /*PRG# EFDC510*/ * FROM (SELECT 'C510' reg,
       row_number() OVER (PARTITION BY i.chave_nota ORDER BY i.numero_item, i.id_item_nota) num_item,
       i.cod_item, coalesce(c.codigo, ' ') cod_class, trunc(i.quantidade, 3) qtd, trim(i.unidade_documento) unid,
       round(coalesce(i.valor_item, 0), 2) vl_item, trunc(coalesce(i.valor_desconto, 0), 2) vl_desc,
       lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms, to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       trunc(coalesce(i.base_calculo_icms, 0), 2) vl_bc_icms, trunc(coalesce(i.aliquota_icms, 0), 2) aliq_icms,
       trunc(coalesce(i.valor_icms, 0), 2) vl_icms, trunc(coalesce(i.base_calculo_icms_st, 0), 2) vl_bc_icms_st,
       trunc(coalesce(i.aliquota_icms_st, 0), 2) aliq_st, trunc(coalesce(i.valor_icms_st, 0), 2) vl_icms_st,
       '0' ind_rec, coalesce(i.id_entidade::text, ' ') cod_part,
       trunc(coalesce(i.valor_pis, 0), 2) vl_pis, trunc(coalesce(i.valor_cofins, 0), 2) vl_cofins, ' ' cod_cta,
       i.chave_nota chave_pai, i.numero_item, i.id_item_nota
  FROM efd_item i
  LEFT JOIN norva_mat.material m ON m.codigo_material = i.codigo_material
  LEFT JOIN norva_fis.classificacao_item_nfe c ON c.id_classificacao_item_nfe = m.id_classificacao_item_nfe
 WHERE i.registro_efd = 'C500' AND i.id_item_nota IS NOT NULL
   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
   AND i.cod_sit NOT IN ('02', '03')
) x
 ORDER BY chave_pai COLLATE "C", numero_item, id_item_nota
