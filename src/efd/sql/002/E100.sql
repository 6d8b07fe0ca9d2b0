SELECT /*PRG# EFDE100*/ 'E100' reg, to_char(CAST(:data_inicial AS timestamp), 'DDMMYYYY') dt_ini,
       to_char(CAST(:data_final AS timestamp), 'DDMMYYYY') dt_fin, '1' chave
