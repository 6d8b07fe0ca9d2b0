-- One line per printed CST, CFOP and rate: an item without CST or rate joins the "000" or 0 group.
SELECT /*PRG# EFDC890*/ 'C890' reg, lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms, to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       trunc(coalesce(i.aliquota_icms, 0), 2) aliq_icms, sum(round(coalesce(i.valor_contabil, 0), 2)) vl_opr,
       trunc(sum(coalesce(i.base_calculo_icms, 0)), 2) vl_bc_icms, trunc(sum(coalesce(i.valor_icms, 0)), 2) vl_icms, ' ' cod_obs,
       trim(i.modelo) || '|' || coalesce(i.nr_sat, ' ') || '|' || to_char(trunc(i.data_emissao), 'YYYYMMDD')
         || lpad(i.codigo_empresa::text, 6, '0') || CASE WHEN i.cod_sit IN ('02', '03', '04', '05') THEN '1' ELSE '0' END chave_pai
  FROM norva_fis.efd_itens_c800(:codigo_empresa, :data_inicial, :data_final) i
 WHERE i.perfil IN ('B', 'C')
   AND i.cod_sit NOT IN ('02', '03', '04', '05')
 GROUP BY 9, 2, 3, 4
 ORDER BY 9, 2, 3, 4
