-- Layouts 010 to 012: one code per document and text, the last six digits of the document's id;
-- where two of them would share a code, the first (by document and text) keeps it and the others
-- take the lowest codes that no text of the period claims. Behind the fields the document, for C110.
WITH pares AS (
  SELECT DISTINCT i.id_nota_fiscal, substr(trim(i.observacoes), 1, 247) txt
    FROM efd_item i
   WHERE i.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND i.data_periodo BETWEEN :data_inicial AND :data_final
     AND i.cod_sit NOT IN ('02', '03')
     AND (i.tipo_documento = 0 OR i.modelo <> '65')
     AND nullif(trim(i.observacoes), '') IS NOT NULL),
p AS (
  SELECT x.id_nota_fiscal, x.txt, lpad(right(x.id_nota_fiscal::text, 6), 6, '0') preferido,
         row_number() OVER (PARTITION BY lpad(right(x.id_nota_fiscal::text, 6), 6, '0') ORDER BY x.id_nota_fiscal, x.txt) ordem
    FROM pares x),
livres AS (
  SELECT l.codigo, row_number() OVER (ORDER BY l.codigo) n
    FROM (SELECT lpad(g::text, 6, '0') codigo FROM generate_series(1, (SELECT count(*) FROM p)) g
          EXCEPT SELECT preferido FROM p) l),
outros AS (
  SELECT p.id_nota_fiscal, p.txt, row_number() OVER (ORDER BY p.id_nota_fiscal, p.txt) n FROM p WHERE p.ordem > 1)
SELECT /*PRG# EFD0450*/ '0450' reg, c.cod_inf, c.txt, c.id_nota_fiscal
  FROM (SELECT p.preferido cod_inf, p.txt, p.id_nota_fiscal FROM p WHERE p.ordem = 1
        UNION ALL
        SELECT l.codigo, o.txt, o.id_nota_fiscal FROM outros o JOIN livres l ON l.n = o.n) c
 ORDER BY c.cod_inf
