-- One line per reduction, empty amounts when it has no coupons.
SELECT /*PRG# EFDC410*/ 'C410' reg, trunc(sum(i.valor_pis), 2) vl_pis, trunc(sum(i.valor_cofins), 2) vl_cofins,
       lpad(z.sequencial_pdv::text, 10, '0') || to_char(z.data, 'YYYYMMDD') || lpad(z.numero_coo::text, 9, '0')
         || lpad(z.id_reducao_z::text, 12, '0') chave_pai
  FROM norva_fis.reducao_z z
  LEFT JOIN norva_fis.efd_cupons_periodo(:codigo_empresa, :data_inicial, :data_final) c ON c.id_reducao_z = z.id_reducao_z
  -- the coupons' items, found by what the coupons' notes share (ECF notes of the period and the
  -- group): the view is not read whole for a few notes
  LEFT JOIN norva_fis.v_nota_saida_icms i ON i.id_nota_fiscal = c.id_nota_fiscal AND i.registro_efd = 'C400'
        AND i.data_emissao BETWEEN :data_inicial AND :data_final AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
 WHERE z.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND z.data BETWEEN :data_inicial AND :data_final
 GROUP BY z.sequencial_pdv, z.data, z.numero_coo, z.id_reducao_z
 ORDER BY 4
