SELECT /*PRG# EFD0450*/ DISTINCT '0450' reg, lpad(right(i.id_nota_fiscal::text, 6), 6, '0') cod_inf,
       substr(trim(i.observacoes), 1, 247) txt
  FROM efd_item i
 WHERE i.registro_efd IN ('C100', 'C500', 'D100', 'D500')
   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo BETWEEN :data_inicial AND :data_final
   AND i.cod_sit NOT IN ('02', '03')
   AND (i.tipo_documento = 0 OR i.modelo <> '65')
   AND nullif(trim(i.observacoes), '') IS NOT NULL
 ORDER BY 2
