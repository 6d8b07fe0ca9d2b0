-- The documents a note refers to, once per note, under the note itself (after its C110 lines).
SELECT /*PRG# EFDC113*/ 'C113' reg, r.tipo_documento::text ind_oper, r.ind_emit::text ind_emit, coalesce(r.id_entidade::text, ' ') cod_part,
       r.modelo cod_mod, coalesce(r.serie, ' ') ser, ' ' sub, substr(r.documento, 1, 9) num_doc, to_char(r.data_emissao, 'DDMMYYYY') dt_doc,
       r.chave_nota chave_pai
  FROM norva_fis.efd_documentos_referenciados(:codigo_empresa, :data_inicial, :data_final) r
 ORDER BY r.chave_nota COLLATE "C", r.documento
