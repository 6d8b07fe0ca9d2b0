-- The observation under the code 0460 gives it.
SELECT /*PRG# EFDD195*/ 'D195' reg, c.cod_obs,
       CASE WHEN :D195_SEM_TRIM = 1 THEN substr(translate(o.descricao, E'\r\n', '  '), 1, 247)
            ELSE trim(substr(translate(o.descricao, E'\r\n', '  '), 1, 247)) END txt_compl,
       rpad(substr(n.documento, 1, 9), 9) || o.chave_nota chave_pai,
       rpad(substr(n.documento, 1, 9), 9) || o.chave chave, o.id_nota_fiscal, o.id_observacao_livro
  FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final, 'D100', :OBSERVACOES_C100_SO_DA_NOTA = 1,
                                          :OBSERVACOES_SO_DA_NOTA = 1) o
  JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = o.id_nota_fiscal
  JOIN (/*INCLUI 0460*/) c ON c.id_observacao_livro = o.id_observacao_livro
 ORDER BY (rpad(substr(n.documento, 1, 9), 9) || o.chave) COLLATE "C"
