SELECT /*PRG# EFD0460*/ '0460' reg, cod_obs, max(txt) txt
  FROM (SELECT lpad(right(o.id_observacao_livro::text, 6), 6, '0') cod_obs,
               substr(translate(o.descricao, E'\r\n', '  '), 1, 247) txt
          FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final) o
        UNION ALL
        SELECT lpad(right(o.id_observacao_livro::text, 6), 6, '0'), trim(substr(translate(o.descricao, E'\r\n', '  '), 1, 247))
          FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final, 'D100') o) x
 GROUP BY cod_obs
 ORDER BY cod_obs
