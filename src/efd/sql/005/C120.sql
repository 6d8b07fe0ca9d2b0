SELECT /*PRG# EFDC120*/ * FROM (SELECT 'C120' reg, coalesce(it.tipo_di, 0)::text cod_doc_imp, coalesce(it.numero_di, ' ') num_doc_imp,
       norva_fis.efd_valor(sum(i.valor_pis)) pis_imp, norva_fis.efd_valor(sum(i.valor_cofins)) cofins_imp,
       coalesce(sum(it.numero_acdraw)::text, ' ') num_acdraw,
       i.chave_nota chave_pai
  FROM efd_item_c100 i
  JOIN norva_nfe.item_nota it ON it.id_item_nota = i.id_item_nota
  JOIN norva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = i.id_nota_fiscal
 WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo BETWEEN :data_inicial AND :data_final
   AND i.tipo_documento = 0 AND i.cod_mod = '01'
   AND i.cod_sit NOT IN ('02', '03')
   AND nf.importacao = 1
   AND coalesce(i.valor_pis, 0) + coalesce(i.valor_cofins, 0) > 0
 GROUP BY i.chave_nota, coalesce(it.tipo_di, 0), it.numero_di
) x
 ORDER BY chave_pai COLLATE "C", cod_doc_imp, num_doc_imp
