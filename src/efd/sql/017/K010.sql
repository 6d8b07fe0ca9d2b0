-- Only when the assessment asks for block K and the period ends with stock.
SELECT /*PRG# EFDK010*/ 'K010' reg, CASE coalesce(a.bloco_k_completo, 0) WHEN 2 THEN '0' WHEN 0 THEN '1' ELSE '2' END ind_tp_leiaute
  FROM norva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = :id_apuracao_icms AND coalesce(a.gera_bloco_k, 0) = 1
   AND EXISTS (SELECT 1 FROM (
/*INCLUI K200*/
) k)
