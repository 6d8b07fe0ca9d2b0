-- One line per printed CST, CFOP and rate: an item without CST or rate joins the "000" or 0 group.
SELECT /*PRG# EFDC490*/ 'C490' reg, lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms, to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       trunc(coalesce(i.aliquota_icms, 0), 2) aliq_icms, sum(round(coalesce(i.valor_contabil, 0), 2)) vl_opr,
       trunc(sum(coalesce(i.base_calculo_icms, 0)), 2) vl_bc_icms, trunc(sum(coalesce(i.valor_icms, 0)), 2) vl_icms, ' ' cod_obs,
       lpad(z.sequencial_pdv::text, 10, '0') || to_char(z.data, 'YYYYMMDD') || lpad(z.numero_coo::text, 9, '0')
         || lpad(z.id_reducao_z::text, 12, '0') chave_pai
  FROM norva_fis.efd_cupons_periodo(:codigo_empresa, :data_inicial, :data_final) c
  JOIN norva_fis.reducao_z z ON z.id_reducao_z = c.id_reducao_z
  JOIN efd_item i ON i.id_nota_fiscal = c.id_nota_fiscal
 WHERE i.registro_efd = 'C400' AND i.cod_sit NOT IN ('02', '03')
 GROUP BY z.sequencial_pdv, z.data, z.numero_coo, z.id_reducao_z, 2, 3, 4
 ORDER BY 9, 2, 3, 4
