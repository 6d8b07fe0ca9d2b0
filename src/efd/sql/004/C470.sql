SELECT /*PRG# EFDC470*/ 'C470' reg, i.cod_item, trunc(i.quantidade, 3) qtd, '000' qtd_canc, trim(i.unidade_documento) unid,
       round(coalesce(i.valor_contabil, 0), 2) vl_item, lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms,
       to_char(trunc(i.cfop::numeric), 'FM0000') cfop, trunc(coalesce(i.aliquota_icms, 0), 2) aliq_icms,
       trunc(coalesce(i.valor_pis, 0), 2) vl_pis, trunc(coalesce(i.valor_cofins, 0), 2) vl_cofins,
       lpad(z.sequencial_pdv::text, 10, '0') || to_char(z.data, 'YYYYMMDD') || lpad(z.numero_coo::text, 9, '0')
         || lpad(z.id_reducao_z::text, 12, '0') || i.chave_nota chave_pai
  FROM norva_fis.efd_cupons_periodo(:codigo_empresa, :data_inicial, :data_final) c
  JOIN norva_fis.reducao_z z ON z.id_reducao_z = c.id_reducao_z
  JOIN efd_item i ON i.id_nota_fiscal = c.id_nota_fiscal
 WHERE i.registro_efd = 'C400' AND i.cod_sit NOT IN ('02', '03') AND i.quantidade > 0
 ORDER BY 12, i.numero_item
