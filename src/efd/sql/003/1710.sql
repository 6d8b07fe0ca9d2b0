-- The cancelled contingency notes of the period, all after the 1700 ranges: per end of their
-- sequence the lowest number.
SELECT /*PRG# EFD1710*/ '1710' reg, min(d.numero) num_doc_ini,
       norva_nfe.sequencia_contingencia(:data_inicial, :data_final, d.numero, :codigo_empresa, d.serie, d.id_parametro) num_doc_fin
  FROM norva_nfe.documentos_contingencia(:data_inicial, :data_final, :codigo_empresa) d
 WHERE d.situacao_nfe = 'C'
 GROUP BY 3
 ORDER BY 3, 2
