-- The observations of the day's documents of the line's equipment, once per text.
SELECT /*PRG# EFDC895*/ 'C895' reg, lpad(right(max(o.id_observacao_livro)::text, 6), 6, '0') cod_obs,
       substr(translate(o.descricao, E'\r\n', '  '), 1, 247) txt_compl, d.chave_pai
  FROM (SELECT DISTINCT i.id_nota_fiscal,
               trim(i.modelo) || '|' || coalesce(i.nr_sat, ' ') || '|' || to_char(trunc(i.data_emissao), 'YYYYMMDD')
                 || lpad(i.codigo_empresa::text, 6, '0') || '0' chave_pai
          FROM norva_fis.efd_itens_c800(:codigo_empresa, :data_inicial, :data_final) i
         WHERE i.perfil IN ('B', 'C')
           AND i.cod_sit NOT IN ('02', '03', '04', '05')) d
  JOIN norva_fis.observacao_livro o ON o.id_nota_fiscal = d.id_nota_fiscal
 WHERE o.descricao IS NOT NULL
 GROUP BY d.chave_pai, o.descricao
 ORDER BY d.chave_pai, max(o.id_observacao_livro)
