-- EFD of the first layouts (codes 002 to 004): the item codes and types of block 0.

-- The item codes of the first layouts in the run's work table, the same in C170, the model 02
-- and utility bill items, the transport items and 0200: an entry item without material "M" and its product code;
-- an exit item "P" and its product (without one, its product code, "-" and the item id) where the
-- layout codes products so (p_codigos_p); an entry of a producer's note (origin "FE") "E" and its
-- product code where the layout codes those so (p_codigos_e).
CREATE FUNCTION norva_fis.efd_codigos_item_primeiros(p_codigos_p boolean, p_codigos_e boolean) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE efd_item e SET cod_item = 'M' || coalesce(nullif(trim(it.codigo_produto), ''), '-' || e.id_item_nota::text)
    FROM norva_nfe.item_nota it
   WHERE it.id_item_nota = e.id_item_nota AND e.tipo_documento = 0 AND e.codigo_material IS NULL;
  IF p_codigos_p THEN
    UPDATE efd_item e
       SET cod_item = 'P' || coalesce(e.codigo_material::text, coalesce(trim(it.codigo_produto), '') || '-' || e.id_item_nota::text)
      FROM norva_nfe.item_nota it
     WHERE it.id_item_nota = e.id_item_nota AND e.tipo_documento = 1 AND e.registro_efd IN ('C100', 'C300', 'C350', 'C500', 'D100')
       AND e.cod_item <> 'SERVICO TRANSPORTE';
  ELSIF p_codigos_e THEN
    UPDATE efd_item e
       SET cod_item = CASE WHEN c.codigo LIKE 'E%' THEN c.codigo ELSE 'E' || c.codigo END
      FROM norva_nfe.item_nota it
      JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = it.id_nota_fiscal
      LEFT JOIN norva_mat.nota_entrada ne ON ne.id_nota_fiscal = n.id_nota_fiscal
     CROSS JOIN LATERAL (SELECT coalesce(nullif(trim(it.codigo_produto), ''), it.codigo_material::text) codigo) c
     WHERE it.id_item_nota = e.id_item_nota AND e.tipo_documento = 0 AND e.registro_efd = 'C100'
       AND coalesce(ne.origem, n.origem) = 'FE' AND c.codigo IS NOT NULL;
  END IF;
END $$;

-- TIPO_ITEM of a first layouts' item: its material's EFD type; without one, the type its
-- documents of the run imply: an exit item "04" with a product of its code, else "07"; an entry
-- of a producer's note (origin "FE") "01", or "99" when its category is a complement's and the
-- layout types those so (p_tipo_99); any other entry "07"; an item of the lists alone (inventory) "07" for a
-- material, "04" for a product.
CREATE FUNCTION norva_fis.efd_tipo_item_primeiros(p_cod_item text, p_tipo_99 boolean) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_tipo text;
  v_codigo numeric := CASE WHEN p_cod_item ~ '^[MPE]?[0-9]+$' THEN ltrim(p_cod_item, 'MPE')::numeric END;
BEGIN
  -- the type of the material's EFD item type row; its own column only when set to another than
  -- the column's default
  SELECT coalesce(nullif(trim(t.codigo_tipo_efd), ''), nullif(nullif(trim(m.tipo_item_efd), ''), '00')) INTO v_tipo
    FROM norva_mat.material m LEFT JOIN norva_fis.tipo_item_efd t ON t.id_tipo_item_efd = m.id_tipo_item_efd
   WHERE m.codigo_material = v_codigo;
  IF v_tipo IS NOT NULL THEN RETURN v_tipo; END IF;
  SELECT CASE WHEN bool_or(coalesce(ne.origem, n.origem) = 'FE')
              THEN CASE WHEN p_tipo_99 AND bool_or(coalesce(c.nota_complemento, n.nota_complemento, 0) = 1) THEN '99' ELSE '01' END
              WHEN bool_or(e.tipo_documento = 1)
              THEN CASE WHEN bool_or(sp.id_item_nota IS NOT NULL)
                          OR EXISTS (SELECT 1 FROM norva_ven.produto p WHERE p.codigo_produto = ltrim(p_cod_item, 'P')) THEN '04'
                        ELSE '07' END
              ELSE '07' END
    INTO v_tipo
    FROM efd_item e
    JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = e.id_nota_fiscal
    LEFT JOIN norva_mat.nota_entrada ne ON ne.id_nota_fiscal = e.id_nota_fiscal AND e.tipo_documento = 0
    LEFT JOIN norva_mat.categoria_nota_entrada c ON c.codigo_categoria = ne.codigo_categoria
    LEFT JOIN norva_ven.item_saida_produto sp ON sp.id_item_nota = e.id_item_nota AND e.tipo_documento = 1
   WHERE e.cod_item = p_cod_item
  HAVING count(*) > 0;
  RETURN coalesce(v_tipo, CASE WHEN p_cod_item LIKE 'M%' THEN '07' ELSE '04' END);
END $$;
