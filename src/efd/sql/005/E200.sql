SELECT /*PRG# EFDE200*/ 'E200' reg, s.uf, to_char(a.data_inicial, 'DDMMYYYY') dt_ini, to_char(a.data_final, 'DDMMYYYY') dt_fin,
       lpad(s.id_apuracao_icms_st::text, 12, '0') chave
  FROM norva_fis.apuracao_icms_st s JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = s.id_apuracao_icms
 WHERE s.id_apuracao_icms = :id_apuracao_icms
 ORDER BY 5
