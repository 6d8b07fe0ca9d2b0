-- 2.0.9B and 2.0.4B: a reduction's PIS and COFINS sum every exit note of its equipment's note
-- series issued on the reduction's day, whatever their register or situation; each reduction of
-- the day takes them all (no split by COO, no link through the note's own equipment).
SELECT /*PRG# EFDC410*/ 'C410' reg, trunc(sum(i.valor_pis), 2) vl_pis, trunc(sum(i.valor_cofins), 2) vl_cofins,
       lpad(z.sequencial_pdv::text, 10, '0') || to_char(z.data, 'YYYYMMDD') || lpad(z.numero_coo::text, 9, '0')
         || lpad(z.id_reducao_z::text, 12, '0') chave_pai
  FROM norva_fis.reducao_z z
  JOIN norva_fin.pdv p ON p.sequencial_pdv = z.sequencial_pdv
  LEFT JOIN norva_fis.v_nota_saida_icms i
    ON i.serie = p.serie_nota AND trunc(i.data_emissao) = trunc(z.data)
   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
 WHERE z.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND z.data BETWEEN :data_inicial AND :data_final
 GROUP BY z.sequencial_pdv, z.data, z.numero_coo, z.id_reducao_z
 ORDER BY 4
