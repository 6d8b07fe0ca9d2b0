-- The period of block K, when there is stock to report.
SELECT /*PRG# EFDK100*/ 'K100' reg, to_char(CAST(:data_inicial AS timestamp), 'DDMMYYYY') dt_ini,
       to_char(CAST(:data_final AS timestamp), 'DDMMYYYY') dt_fin, '1' chave
 WHERE EXISTS (SELECT 1 FROM (
/*INCLUI K200*/
) k)
