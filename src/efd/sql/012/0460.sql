-- Layouts 010 to 012: the book observations of the notes (C195) and of the transport documents
-- (D195), one code per observation, the last six digits of its id; where two would share a code,
-- the first keeps it and the others take the lowest codes that no observation of the period
-- claims. Behind the fields the observation, for C195 and D195.
WITH obs AS (
  SELECT o.id_observacao_livro, substr(translate(o.descricao, E'\r\n', '  '), 1, 247) txt
    FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final) o
  UNION
  SELECT o.id_observacao_livro, substr(translate(o.descricao, E'\r\n', '  '), 1, 247)
    FROM norva_fis.efd_observacoes_c195(:codigo_empresa, :data_inicial, :data_final, 'D100') o),
p AS (
  SELECT x.id_observacao_livro, x.txt, lpad(right(x.id_observacao_livro::text, 6), 6, '0') preferido,
         row_number() OVER (PARTITION BY lpad(right(x.id_observacao_livro::text, 6), 6, '0') ORDER BY x.id_observacao_livro, x.txt) ordem
    FROM obs x),
livres AS (
  SELECT l.codigo, row_number() OVER (ORDER BY l.codigo) n
    FROM (SELECT lpad(g::text, 6, '0') codigo FROM generate_series(1, (SELECT count(*) FROM p)) g
          EXCEPT SELECT preferido FROM p) l),
outros AS (
  SELECT p.id_observacao_livro, p.txt, row_number() OVER (ORDER BY p.id_observacao_livro, p.txt) n FROM p WHERE p.ordem > 1)
SELECT /*PRG# EFD0460*/ '0460' reg, c.cod_obs, c.txt, c.id_observacao_livro
  FROM (SELECT p.preferido cod_obs, p.txt, p.id_observacao_livro FROM p WHERE p.ordem = 1
        UNION ALL
        SELECT l.codigo, o.txt, o.id_observacao_livro FROM outros o JOIN livres l ON l.n = o.n) c
 ORDER BY c.cod_obs
