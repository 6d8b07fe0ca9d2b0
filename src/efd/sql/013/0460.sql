-- Layout 015 keeps the texts untrimmed; layouts 016 and 015 list no texts of C800 documents.
SELECT /*PRG# EFD0460*/ '0460' reg, cod_obs, max(txt) txt
  FROM (SELECT lpad(right(o.id_observacao_livro::text, 6), 6, '0') cod_obs,
               substr(translate(o.descricao, E'\r\n', '  '), 1, 247) txt
          FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final) o
        UNION ALL
        SELECT lpad(right(o.id_observacao_livro::text, 6), 6, '0'),
               CASE WHEN CAST(:COD_VER AS text) = '015' THEN substr(translate(o.descricao, E'\r\n', '  '), 1, 247)
                    ELSE trim(substr(translate(o.descricao, E'\r\n', '  '), 1, 247)) END
          FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final, 'D100') o
        UNION ALL
        SELECT lpad(right(o.id_observacao_livro::text, 6), 6, '0'), substr(translate(o.descricao, E'\r\n', '  '), 1, 247)
          FROM norva_fis.observacao_livro o
         WHERE o.descricao IS NOT NULL AND CAST(:COD_VER AS text) NOT IN ('015', '016')
           AND o.id_nota_fiscal IN (SELECT i.id_nota_fiscal FROM norva_fis.v_efd_item_c800 i
                                     WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
                                       AND i.data_emissao BETWEEN :data_inicial AND :data_final
                                       AND i.cod_sit NOT IN ('02', '03', '04', '05') AND trim(i.modelo) <> '65')) x
 GROUP BY cod_obs
 ORDER BY cod_obs
