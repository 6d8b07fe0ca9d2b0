-- State returns' speed (continued): partial indexes on the items of the few CFOPs some GIA records
-- read, so that those records fetch the month's matching items instead of testing every item of
-- the month. The planner uses a partial index only where the query's own condition implies its
-- predicate: the records write their CFOP tests exactly as the predicates below.

-- A CFOP as a number; NULL when the text is no number (an index predicate must not fail on a row
-- that some other part of the system reports). Digits alone, the usual case, skip the pattern.
CREATE OR REPLACE FUNCTION norva_fis.cfop_numero(p_cfop text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN (p_cfop <> '' AND btrim(p_cfop, '0123456789') = '')
                OR p_cfop ~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)\s*$' THEN p_cfop::numeric END
$$;

-- Interstate CFOPs (2xxx and 6xxx): the GIA's interstate details (CR=14) and the free zone notes
-- (CR=18).
CREATE INDEX IF NOT EXISTS item_nota_interestadual ON norva_nfe.item_nota (id_nota_fiscal)
 WHERE (norva_fis.cfop_numero(cfop) > 2000 AND norva_fis.cfop_numero(cfop) < 3000)
    OR (norva_fis.cfop_numero(cfop) > 6000 AND norva_fis.cfop_numero(cfop) < 7000);

-- Transport services and electric energy: the exit documents DIPAM-B (CR=30) takes its codes 23
-- and 25 from.
CREATE INDEX IF NOT EXISTS item_nota_transporte_energia ON norva_nfe.item_nota (id_nota_fiscal)
 WHERE trunc(norva_fis.cfop_numero(cfop)) BETWEEN 5351 AND 5399 OR trunc(norva_fis.cfop_numero(cfop)) BETWEEN 6351 AND 6399
    OR substr(trunc(norva_fis.cfop_numero(cfop))::text, 1, 3) IN ('542', '543', '544', '545', '546', '641', '642', '643', '644', '645', '646')
    OR trunc(norva_fis.cfop_numero(cfop)) IN (5153, 6153, 5251, 5299, 6251, 6299, 7251, 7299);

-- The GIA's CR=10 selection reads only its arguments: the statements that call it can run in
-- parallel workers.
ALTER FUNCTION norva_fis.documento_valido(text, text) PARALLEL SAFE;
ALTER FUNCTION norva_fis.gia_cr10_seleciona(numeric, text, text, text, text, text, text, text, numeric, numeric, boolean) PARALLEL SAFE;
