SELECT /*PRG# EFD0002*/ '0002' reg, to_char(coalesce(nullif(trim(a.efd_clas_estab_ind), '')::numeric, 0), 'FM00') clas_estab_ind
  FROM norva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = :id_apuracao_icms
   AND coalesce(a.atividade_preponderante, 0) = 0
