-- The category of each document as one row: an entry's is its entry note's, an exit's its exit
-- note's order category (every column, the EFD switches efd_registro + code among them).
CREATE VIEW norva_fis.v_efd_categoria_documento AS
SELECT 0 AS tipo_documento, ne.id_nota_fiscal, to_jsonb(c) AS categoria
  FROM norva_mat.nota_entrada ne
  JOIN norva_mat.categoria_nota_entrada c ON c.codigo_categoria = ne.codigo_categoria
 UNION ALL
SELECT 1, s.id_nota_fiscal, to_jsonb(c)
  FROM norva_mat.nota_saida s
  JOIN norva_ven.categoria_pedido c ON c.sequencial_categoria_pedido = s.sequencial_categoria_pedido;

-- Whether a document's category wants an EFD record, in a layout whose categories switch records
-- (p_pela_categoria): the category enters the fiscal books and its switch of the record is not 0. A
-- document without a category, and every other layout, takes the record.
CREATE FUNCTION norva_fis.efd_registro_ligado(p_pela_categoria boolean, p_tipo numeric, p_id_nota_fiscal numeric, p_registro text)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT NOT p_pela_categoria
      OR NOT EXISTS (SELECT 1 FROM norva_fis.v_efd_categoria_documento k
                      WHERE k.tipo_documento = p_tipo AND k.id_nota_fiscal = p_id_nota_fiscal
                        AND (k.categoria ->> 'livro_fiscal' = '0' OR k.categoria ->> ('efd_registro' || lower(p_registro)) = '0'))
$$;
