-- One line per printed CST, CFOP and rate: an item without CST or rate joins the "000" or 0 group.
SELECT /*PRG# EFDC850*/ 'C850' reg, lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms, to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       trunc(coalesce(i.aliquota_icms, 0), 2) aliq_icms, sum(round(coalesce(i.valor_contabil, 0), 2)) vl_opr,
       trunc(sum(coalesce(i.base_calculo_icms, 0)), 2) vl_bc_icms, trunc(sum(coalesce(i.valor_icms, 0)), 2) vl_icms, ' ' cod_obs,
       i.chave_nota chave_pai
  FROM norva_fis.efd_itens_c800(:codigo_empresa, :data_inicial, :data_final) i
 WHERE i.perfil = 'A' AND i.cod_sit NOT IN ('02', '03')
 GROUP BY i.chave_nota, 2, 3, 4
 ORDER BY i.chave_nota COLLATE "C", 2, 3, 4
