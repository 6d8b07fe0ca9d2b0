-- The states of the period's notes with ICMS-ST.
SELECT /*PRG# EFDE200*/ 'E200' reg, i.uf, to_char(CAST(:data_inicial AS timestamp), 'DDMMYYYY') dt_ini,
       to_char(CAST(:data_final AS timestamp), 'DDMMYYYY') dt_fin, i.uf chave
  FROM efd_item i
 WHERE i.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
   AND coalesce(i.situacao_nfe, 'A') <> 'C' AND i.valor_icms_st > 0 AND nullif(trim(i.uf), '') IS NOT NULL
 GROUP BY i.uf
 ORDER BY i.uf COLLATE "C"
