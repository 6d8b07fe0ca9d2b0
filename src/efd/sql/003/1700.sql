SELECT /*PRG# EFD1700*/ '1700' reg, s.cod_disp, '55' cod_mod, s.serie ser, ' ' sub, s.num_doc_ini, s.num_doc_fim num_doc_fin, s.num_aut, s.chave
  FROM norva_fis.efd_1700(:codigo_empresa, :data_inicial, :data_final) s
 ORDER BY s.chave COLLATE "C"
