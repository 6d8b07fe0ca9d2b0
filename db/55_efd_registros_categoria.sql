-- Whether a document's category wants an EFD record of the first layouts (002 to 004): the
-- category enters the fiscal books and its switch of the record (efd_registro + code) is not 0.
-- An entry's category is its entry note's, an exit's its exit note's order category; a document
-- without one, and every later layout, takes the record.
CREATE OR REPLACE FUNCTION norva_fis.efd_registro_ligado(p_cod_ver text, p_tipo numeric, p_id_nota_fiscal numeric, p_registro text)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT p_cod_ver NOT IN ('002', '003', '004')
      OR NOT EXISTS (SELECT 1
                       FROM (SELECT to_jsonb(c) k FROM norva_mat.nota_entrada ne
                               JOIN norva_mat.categoria_nota_entrada c ON c.codigo_categoria = ne.codigo_categoria
                              WHERE p_tipo = 0 AND ne.id_nota_fiscal = p_id_nota_fiscal
                             UNION ALL
                             SELECT to_jsonb(c) FROM norva_mat.nota_saida s
                               JOIN norva_ven.categoria_pedido c ON c.sequencial_categoria_pedido = s.sequencial_categoria_pedido
                              WHERE p_tipo = 1 AND s.id_nota_fiscal = p_id_nota_fiscal) x
                      WHERE x.k ->> 'livro_fiscal' = '0' OR x.k ->> ('efd_registro' || lower(p_registro)) = '0')
$$;
