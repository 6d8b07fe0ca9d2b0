-- One code per document and text (norva_fis.efd_codigos_unicos); behind the fields the document,
-- for C110, C500, D100 and D500 (each family by its own period date).
WITH pares AS (
  SELECT DISTINCT i.id_nota_fiscal, substr(trim(i.observacoes), 1, 247) txt
    FROM efd_item i
   WHERE i.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND CASE WHEN i.registro_efd = 'C100' THEN i.data_periodo ELSE i.data_periodo_maior END BETWEEN :data_inicial AND :data_final
     AND i.cod_sit NOT IN ('02', '03')
     AND (i.tipo_documento = 0 OR i.modelo <> '65')
     AND nullif(trim(i.observacoes), '') IS NOT NULL)
SELECT /*PRG# EFD0450*/ '0450' reg, c.codigo cod_inf, c.txt, c.id id_nota_fiscal
  FROM norva_fis.efd_codigos_unicos((SELECT array_agg(id_nota_fiscal) FROM pares), (SELECT array_agg(txt) FROM pares)) c
 ORDER BY c.codigo
