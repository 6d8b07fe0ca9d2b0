SELECT /*PRG# EFDC405*/ 'C405' reg, to_char(z.data, 'DDMMYYYY') dt_doc, substr(z.contador_reinicio::text, 1, 3) cro,
       substr(z.contador_reducao_z::text, 1, 6) crz, substr(z.numero_coo::text, 1, 6) num_coo_fin,
       trunc(coalesce(z.valor_grande_total, 0), 2) gt_fin, trunc(coalesce(z.valor_venda_bruta, 0), 2) vl_brt,
       lpad(z.sequencial_pdv::text, 10, '0') chave_pai,
       lpad(z.sequencial_pdv::text, 10, '0') || to_char(z.data, 'YYYYMMDD') || lpad(z.numero_coo::text, 9, '0')
         || lpad(z.id_reducao_z::text, 12, '0') chave
  FROM norva_fis.reducao_z z
 WHERE z.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND z.data BETWEEN :data_inicial AND :data_final
 ORDER BY 9
