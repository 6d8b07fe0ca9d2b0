-- EFD: what register 0200 writes of an item beyond its code, description, unit and NCM: the main
-- product's bar code; the material's EFD type ("04" when it has none and a main product, "07"
-- without one), IPI exception and service code; its internal ICMS rate, else the greatest of its
-- documents', truncated to two places; the CEST without dots from the configured start of its
-- validity, "9999999" left empty unless the layout keeps it (p_cest_9999999).

-- The item genre's code goes in COD_GEN where the layout takes it (p_genero; Null: the NCM's first two digits).
CREATE FUNCTION norva_fis.efd_campos_item_0200(p_material numeric, p_aliquota_documento numeric, p_inicio timestamp,
                                                          p_cest_9999999 boolean, p_genero boolean)
RETURNS TABLE (cod_barra text, tipo_item text, ex_ipi text, cod_lst text, aliq_icms numeric, cest text, cod_gen text)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(substr(norva.retira_espacos(p.codigo_barra), 1, 250), ' '),
         coalesce(nullif(trim(m.tipo_item_efd), ''), nullif(trim(t.codigo_tipo_efd), ''),
                  CASE WHEN p.codigo_produto IS NULL THEN '07' ELSE '04' END),
         coalesce(substr(trim(m.codigo_ex_ipi), 1, 3), ' '),
         coalesce(substr(trim(m.codigo_lst), 1, 4), ' '),
         trunc(coalesce(m.aliquota_icms, p_aliquota_documento), 2),
         CASE WHEN p_inicio >= (SELECT max(c.inicio_vigencia_codigo_cest) FROM norva.config_norva c)
              THEN coalesce(CASE WHEN p_cest_9999999 THEN replace(trim(m.cest), '.', '')
                                 ELSE nullif(replace(trim(m.cest), '.', ''), '9999999') END, ' ')
              ELSE ' ' END,
         CASE WHEN p_genero THEN nullif(trim(g.codigo_genero), '') END
    FROM (SELECT 1) u
    LEFT JOIN norva_mat.material m ON m.codigo_material = p_material
    LEFT JOIN norva_fis.tipo_item_efd t ON t.id_tipo_item_efd = m.id_tipo_item_efd
    LEFT JOIN norva_fis.genero_item g ON g.id_genero_item = m.id_genero_item
    LEFT JOIN LATERAL (SELECT max(x.codigo_produto) codigo_produto, max(x.codigo_barra) codigo_barra
                         FROM norva_ven.produto x
                        WHERE x.codigo_material = m.codigo_material AND x.principal = 1 HAVING count(*) > 0) p ON true
$$;

-- The same fields of the first layouts (004 to 002): the bar code of the exit item's product or of
-- the entry item's material ("M" codes), the material's IPI exception and service code, the
-- genre's code, and the greatest rate of the item's documents, else (an item of the inventory or
-- of block K alone) the material's internal rate, two places truncated, as text; the transport
-- service's own line has genre "00" and rate "0".
CREATE FUNCTION norva_fis.efd_campos_item_0200_primeiros(p_item text, p_material numeric, p_aliquota_documento numeric,
                                                                     p_codigos_p boolean)
RETURNS TABLE (cod_barra text, ex_ipi text, cod_lst text, aliq_icms text, cod_gen text)
LANGUAGE sql STABLE AS $$
  SELECT ' ', ' ', ' ', '0', '00' WHERE p_item = 'SERVICO TRANSPORTE'
  UNION ALL
  SELECT coalesce(CASE WHEN p_item LIKE 'M%' THEN nullif(norva.retira_espacos(m.codigo_barras), '')
                       ELSE nullif(norva.retira_espacos(p.codigo_barra), '') END, ' '),
         coalesce(nullif(trim(m.codigo_ex_ipi), ''), ' '),
         coalesce(nullif(trim(m.codigo_lst), ''), ' '),
         CASE WHEN coalesce(p_aliquota_documento, m.aliquota_icms) IS NULL THEN ' '
              ELSE norva_fis.efd_valor(coalesce(p_aliquota_documento, m.aliquota_icms)) END,
         coalesce(nullif(trim(g.codigo_genero), ''), ' ')
    FROM (SELECT 1) u
    LEFT JOIN LATERAL (SELECT x.codigo_barra, x.codigo_material FROM norva_ven.produto x
                        WHERE p_item NOT LIKE 'M%'
                          AND (x.codigo_produto = p_item OR ('P' || x.codigo_produto = p_item AND p_codigos_p))
                        ORDER BY x.principal DESC NULLS LAST, x.codigo_produto LIMIT 1) p ON true
    LEFT JOIN norva_mat.material m ON m.codigo_material = coalesce(p.codigo_material, p_material)
    LEFT JOIN norva_fis.genero_item g ON g.id_genero_item = m.id_genero_item
   WHERE p_item <> 'SERVICO TRANSPORTE'
$$;

-- An NCM as register 0200 writes it: its digits in eight places (a longer text cut to eight), Null
-- when it has none.
CREATE FUNCTION norva_fis.efd_ncm(p_ncm text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN d = '' THEN NULL WHEN length(d) < 8 THEN lpad(d, 8, '0') ELSE substr(d, 1, 8) END
    FROM (SELECT regexp_replace(coalesce(p_ncm, ''), '[^0-9]', '', 'g') d) x
$$;

-- COD_NCM of an item (layouts 010 on): the greatest NCM of its document lines (already through
-- efd_ncm), else the fiscal classification's of the material's main product, else the material's
-- (its classification, else the NCM kept on the material itself); "99999999" is none.
CREATE FUNCTION norva_fis.efd_ncm_item(p_ncm_documento text, p_material numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT nullif(coalesce(p_ncm_documento,
                         (SELECT norva_fis.efd_ncm(max(c.codigo_ncm))
                            FROM norva_ven.produto p
                            JOIN norva_fis.classificacao_fiscal c ON c.id_classificacao_fiscal = p.id_classificacao_fiscal
                           WHERE p.codigo_material = p_material AND p.principal = 1),
                         (SELECT coalesce(norva_fis.efd_ncm(c.codigo_ncm), norva_fis.efd_ncm(m.ncm))
                            FROM norva_mat.material m
                            LEFT JOIN norva_fis.classificacao_fiscal c ON c.id_classificacao_fiscal = m.id_classificacao_fiscal
                           WHERE m.codigo_material = p_material)), '99999999')
$$;
