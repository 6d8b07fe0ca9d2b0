-- The daily summaries of the model 02 consumer invoices issued: per series and day, the range of
-- numbers of the invoices with a sale item; the cancelled ones stay out of the totals.
SELECT /*PRG# EFDC300*/ 'C300' reg, '02' cod_mod, coalesce(d.serie, ' ') ser, ' ' sub,
       min(d.documento) num_doc_ini, max(d.documento) num_doc_fin, to_char(d.dia, 'DDMMYYYY') dt_doc,
       norva_fis.efd_valor(sum(d.valor_total_nota)) vl_doc, norva_fis.efd_valor(sum(d.pis)) vl_pis,
       norva_fis.efd_valor(sum(d.cofins)) vl_cofins, ' ' cod_cta,
       (coalesce(d.serie, ' ') || to_char(d.dia, 'YYYYMMDD')) COLLATE "C" chave
  FROM (SELECT i.id_nota_fiscal, i.serie, i.documento, trunc(i.data_emissao) dia, i.valor_total_nota,
               sum(coalesce(i.valor_pis, 0)) pis, sum(coalesce(i.valor_cofins, 0)) cofins
          FROM efd_item i
         WHERE i.registro_efd = 'C300' AND i.tipo_documento = 1 AND i.cod_sit NOT IN ('02', '03')
           AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_emissao BETWEEN :data_inicial AND :data_final
           AND EXISTS (SELECT 1 FROM efd_item v WHERE v.id_nota_fiscal = i.id_nota_fiscal AND v.cfop LIKE '5%' AND v.valor_item > 0)
         GROUP BY i.id_nota_fiscal, i.serie, i.documento, trunc(i.data_emissao), i.valor_total_nota) d
 GROUP BY d.serie, d.dia
 ORDER BY chave
