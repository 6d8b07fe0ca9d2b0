SELECT /*PRG# EFDE300*/ 'E300' reg, u.uf, to_char(a.data_inicial, 'DDMMYYYY') dt_ini, to_char(a.data_final, 'DDMMYYYY') dt_fin,
       u.uf chave
  FROM norva_fis.efd_estados_e300(:id_apuracao_icms) u(uf)
  JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms
 ORDER BY u.uf COLLATE "C"
