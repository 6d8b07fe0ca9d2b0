SELECT /*PRG# EFDC855*/ 'C855' reg, lpad(right(o.id_observacao_livro::text, 6), 6, '0') cod_obs,
       substr(translate(o.descricao, E'\r\n', '  '), 1, 247) txt_compl, d.chave_nota chave_pai
  FROM (SELECT DISTINCT i.chave_nota, i.id_nota_fiscal FROM norva_fis.efd_itens_c800(:codigo_empresa, :data_inicial, :data_final) i
         WHERE i.perfil = 'A'
           AND i.cod_sit NOT IN ('02', '03') AND trim(i.modelo) <> '65') d
  JOIN norva_fis.observacao_livro o ON o.id_nota_fiscal = d.id_nota_fiscal
 WHERE o.descricao IS NOT NULL
 ORDER BY d.chave_nota COLLATE "C", o.id_observacao_livro
