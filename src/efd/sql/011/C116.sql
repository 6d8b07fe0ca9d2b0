-- The CF-e a note of a point of sale was issued for, once per note, under its (first) C110.
SELECT /*PRG# EFDC116*/ * FROM (SELECT DISTINCT 'C116' reg, trim(r.modelo) cod_mod,
       coalesce(substr(p.sat_numero_serie_equipamento, 1, 9), ' ') nr_sat, coalesce(r.chave_acesso, ' ') chv_cfe,
       substr(r.documento, 1, 6) num_cfe, to_char(r.data_emissao, 'DDMMYYYY') dt_doc, n.chave_nota || '0' chave_pai
  FROM (SELECT DISTINCT i.chave_nota, i.id_nota_fiscal FROM efd_item_c100 i
         WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_periodo BETWEEN :data_inicial AND :data_final
           AND i.tipo_documento = 1 AND i.modelo <> '65' AND i.cod_sit NOT IN ('02', '03')
           AND nullif(trim(i.observacoes), '') IS NOT NULL) n
  JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal AND s.origem = 'M'
  JOIN norva_fin.pdv p ON p.sequencial_pdv = s.sequencial_pdv
  JOIN norva_nfe.nota_fiscal r ON r.id_nota_fiscal = s.id_nota_fiscal_referencia AND trim(r.modelo) = '59'
) x
 ORDER BY chave_pai COLLATE "C", num_cfe
