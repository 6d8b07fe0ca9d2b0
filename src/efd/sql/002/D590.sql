-- Under the document's line (D500's key: its account's too, from 012 on).
SELECT /*PRG# EFDD590*/ 'D590' reg, lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms, to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       trunc(coalesce(i.aliquota_icms, 0), 2) aliq_icms, trunc(sum(coalesce(i.valor_contabil, 0)), 2) vl_opr,
       trunc(sum(coalesce(i.base_calculo_icms, 0)), 2) vl_bc_icms, trunc(sum(coalesce(i.valor_icms, 0)), 2) vl_icms,
       trunc(sum(coalesce(i.base_calculo_icms_st, 0)), 2) vl_bc_icms_uf, trunc(sum(coalesce(i.valor_icms_st, 0)), 2) vl_icms_uf,
       trunc(sum(coalesce(i.valor_reducao_base_calculo, 0)), 2) vl_red_bc, ' ' cod_obs, k.chave chave_pai
  FROM efd_item i
  JOIN norva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa
  CROSS JOIN LATERAL (SELECT i.chave_nota || CASE WHEN :COD_CTA_EM_BRANCO = 1 THEN ' ' ELSE coalesce(i.cod_cta, ' ') END chave) k
 WHERE i.registro_efd = 'D500'
   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
   AND (i.tipo_documento = 0 OR coalesce(e.perfil_efd, 'A') <> 'B')
   AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')
 GROUP BY k.chave, lpad(coalesce(i.cst_icms, '0'), 3, '0'), to_char(trunc(i.cfop::numeric), 'FM0000'),
          trunc(coalesce(i.aliquota_icms, 0), 2)
 ORDER BY k.chave COLLATE "C", 2, 3, 4
