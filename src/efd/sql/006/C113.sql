-- The documents a note refers to, once per note, under its (first) C110. Layout 010: only the entry
-- and exit notes a note refers to.
SELECT /*PRG# EFDC113*/ 'C113' reg, r.tipo_documento::text ind_oper, r.ind_emit::text ind_emit, coalesce(r.id_entidade::text, ' ') cod_part,
       r.modelo cod_mod, coalesce(r.serie, ' ') ser, ' ' sub, substr(r.documento, 1, 9) num_doc, to_char(r.data_emissao, 'DDMMYYYY') dt_doc,
       coalesce(r.chave_acesso, ' ') chv_doce, '#FIM#' delimitador_fim, r.tipo, r.chave_nota || '0' chave_pai
  FROM (SELECT * FROM norva_fis.efd_documentos_referenciados(:codigo_empresa, :data_inicial, :data_final, CAST(:COD_VER AS text)) d
         WHERE d.tipo IN ('ENTRADA', 'SAIDAS') OR CAST(:COD_VER AS text) <> '010'
        UNION
        SELECT * FROM norva_fis.efd_documentos_acerto(:codigo_empresa, :data_inicial, :data_final)
         WHERE CAST(:COD_VER AS text) <> '010') r
 ORDER BY r.chave_nota || '0', r.documento
