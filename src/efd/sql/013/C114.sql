-- The fiscal coupon behind an exit note, once per note, under its (first) C110.
SELECT /*PRG# EFDC114*/ * FROM (SELECT DISTINCT 'C114' reg, coalesce(m.codigo, ' ') cod_mod, coalesce(substr(p.numero_serie, 1, 21), ' ') ecf_fab,
       coalesce(substr(p.codigo_pdv, 1, 3), ' ') ecf_cx, substr(s.numero_cupom_fiscal, 1, 6) num_doc,
       coalesce(to_char(s.data_emissao_cupom_fiscal, 'DDMMYYYY'), ' ') dt_doc, n.chave_nota || '0' chave_pai
  FROM (SELECT DISTINCT i.chave_nota, i.id_nota_fiscal FROM efd_item_c100 i
         WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_periodo BETWEEN :data_inicial AND :data_final
           AND i.tipo_documento = 1 AND i.modelo <> '65' AND i.cod_sit NOT IN ('02', '03')
           AND nullif(trim(i.observacoes), '') IS NOT NULL) n
  JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
  JOIN norva_fin.pdv p ON p.sequencial_pdv = s.sequencial_pdv
  LEFT JOIN norva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = p.id_modelo_documento_efd
 WHERE coalesce(m.codigo, '55') <> '65' AND s.numero_cupom_fiscal IS NOT NULL
) x
 ORDER BY chave_pai COLLATE "C", num_doc
