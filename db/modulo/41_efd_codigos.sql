-- Codes of the texts a file declares in 0450 and 0460: each (id, text) pair gets the last six
-- digits of its id; where two pairs would share a code, the first (by id and text) keeps it and
-- the others take, in the same order, the lowest codes no pair of the run claims.
CREATE FUNCTION norva_fis.efd_codigos_unicos(p_ids numeric[], p_textos text[])
RETURNS TABLE (id numeric, txt text, codigo text)
LANGUAGE sql IMMUTABLE AS $$
  WITH pares AS (SELECT DISTINCT u.id, u.txt FROM unnest(p_ids, p_textos) u(id, txt)),
  p AS (
    SELECT x.id, x.txt, lpad(right(x.id::text, 6), 6, '0') preferido,
           row_number() OVER (PARTITION BY lpad(right(x.id::text, 6), 6, '0') ORDER BY x.id, x.txt) ordem
      FROM pares x),
  livres AS (
    SELECT l.codigo, row_number() OVER (ORDER BY l.codigo) n
      FROM (SELECT lpad(g::text, 6, '0') codigo FROM generate_series(1, (SELECT count(*) FROM p)) g
            EXCEPT SELECT preferido FROM p) l),
  outros AS (SELECT p.id, p.txt, row_number() OVER (ORDER BY p.id, p.txt) n FROM p WHERE p.ordem > 1)
  SELECT p.id, p.txt, p.preferido FROM p WHERE p.ordem = 1
  UNION ALL
  SELECT o.id, o.txt, l.codigo FROM outros o JOIN livres l ON l.n = o.n
$$;
