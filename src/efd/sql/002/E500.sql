SELECT /*PRG# EFDE500*/ 'E500' reg, '0' ind_apur, to_char(CAST(:data_inicial AS timestamp), 'DDMMYYYY') dt_ini,
       to_char(CAST(:data_final AS timestamp), 'DDMMYYYY') dt_fin, '1' chave
