-- The analytical lines of a summary: the sale items of the invoices numbered inside its range,
-- the cancelled ones left out as the summary's totals leave them.
SELECT /*PRG# EFDC320*/ 'C320' reg, x.cst_icms, x.cfop, norva_fis.efd_valor(x.aliquota) aliq_icms,
       CASE WHEN :VALORES_SEM_ARREDONDAR = 1 THEN norva_fis.efd_valor(sum(x.valor_item))
            ELSE norva_fis.efd_valor_arred(sum(round(x.valor_item, 2))) END vl_opr,
       norva_fis.efd_valor(sum(x.base_calculo_icms)) vl_bc_icms, norva_fis.efd_valor(sum(x.valor_icms)) vl_icms,
       norva_fis.efd_valor_arred(sum(x.reducao)) vl_red_bc,
       CASE WHEN :OBSERVACAO_C320 = 1 AND max(x.nota_texto) IS NOT NULL THEN lpad(right(max(x.nota_texto)::text, 6), 6, '0')
            ELSE ' ' END cod_obs,
       x.chave_pai, (x.chave_pai || x.cst_icms || x.cfop || to_char(x.aliquota, 'FM000.00')) COLLATE "C" chave,
       x.num_doc_ini, x.num_doc_fin
  FROM (SELECT s.chave chave_pai, s.num_doc_ini, s.num_doc_fin,
               lpad(trunc(coalesce(i.cst_icms, '0')::numeric)::text, 3, '0') cst_icms, to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
               trunc(coalesce(i.aliquota_icms, 0), 2) aliquota, i.valor_item, coalesce(i.base_calculo_icms, 0) base_calculo_icms,
               coalesce(i.valor_icms, 0) valor_icms,
               CASE WHEN coalesce(it.reducao_base_icms, 0) > 0
                    THEN round(CASE WHEN :VALORES_SEM_ARREDONDAR = 1 THEN i.valor_item ELSE round(i.valor_item, 2) END * it.reducao_base_icms / 100, 2)
                    ELSE 0 END reducao,
               CASE WHEN nullif(trim(i.observacoes), '') IS NOT NULL THEN i.id_nota_fiscal END nota_texto
          FROM (/*INCLUI C300*/) s
          JOIN efd_item i ON i.registro_efd = 'C300' AND i.tipo_documento = 1 AND i.cfop LIKE '5%' AND i.valor_item > 0 AND i.cod_sit NOT IN ('02', '03')
           AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_emissao BETWEEN :data_inicial AND :data_final
           AND norva.so_numero(i.documento)::numeric BETWEEN norva.so_numero(s.num_doc_ini)::numeric AND norva.so_numero(s.num_doc_fin)::numeric
          JOIN norva_nfe.item_nota it ON it.id_item_nota = i.id_item_nota) x
 GROUP BY x.chave_pai, x.num_doc_ini, x.num_doc_fin, x.cst_icms, x.cfop, x.aliquota
 ORDER BY chave
