-- Only when the assessment asks for block K and some item has stock at the period's end.
SELECT /*PRG# EFDK100*/ 'K100' reg, to_char(a.data_inicial, 'DDMMYYYY') dt_ini, to_char(a.data_final, 'DDMMYYYY') dt_fin, '1' chave
  FROM norva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = :id_apuracao_icms AND coalesce(a.gera_bloco_k, 0) = 1
   AND EXISTS (SELECT 1 FROM (
/*INCLUI K200*/
) k)
