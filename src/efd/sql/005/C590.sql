-- A cancelled bill has no analytic lines.
SELECT /*PRG# EFDC590*/ 'C590' reg, lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms, to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       trunc(coalesce(i.aliquota_icms, 0), 2) aliq_icms, sum(round(coalesce(i.valor_item, 0), 2)) vl_opr,
       trunc(sum(coalesce(i.base_calculo_icms, 0)), 2) vl_bc_icms, trunc(sum(coalesce(i.valor_icms, 0)), 2) vl_icms,
       trunc(sum(coalesce(i.base_calculo_icms_st, 0)), 2) vl_bc_icms_st, trunc(sum(coalesce(i.valor_icms_st, 0)), 2) vl_icms_st,
       round(sum(coalesce(i.valor_reducao_base_calculo, 0)), 2) vl_red_bc, ' ' cod_obs, i.chave_nota chave_pai
  FROM efd_item i
 WHERE i.registro_efd = 'C500'
   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
   AND i.cod_sit NOT IN ('02', '03')
 GROUP BY i.chave_nota, lpad(coalesce(i.cst_icms, '0'), 3, '0'), to_char(trunc(i.cfop::numeric), 'FM0000'),
          trunc(coalesce(i.aliquota_icms, 0), 2)
 ORDER BY i.chave_nota COLLATE "C", 2, 3, 4
