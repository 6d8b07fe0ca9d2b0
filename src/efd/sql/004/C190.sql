-- The analytical lines of a document: its items by ICMS situation, CFOP and rate. Layout 002
-- sums the items as read, the later ones their rounded values; 004 adds freight, insurance, ST,
-- IPI and expenses to the operation's value.
SELECT /*PRG# EFDC190*/ 'C190' reg,
       lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms,
       to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       norva_fis.efd_valor(coalesce(i.aliquota_icms, 0)) aliq_icms,
       CASE :cod_ver
         WHEN '002' THEN norva_fis.efd_valor(sum(coalesce(i.valor_item, 0)))
         WHEN '003' THEN norva_fis.efd_valor_arred(sum(round(coalesce(i.valor_item, 0), 2)))
         ELSE norva_fis.efd_valor_arred(sum(round(coalesce(i.valor_item, 0) + coalesce(i.valor_frete_item, 0) + coalesce(i.valor_icms_st, 0)
                                                  + coalesce(i.vlr_ipi_item, 0), 2) - coalesce(i.valor_desconto, 0))) END vl_opr,
       norva_fis.efd_valor(sum(coalesce(i.base_calculo_icms, 0))) vl_bc_icms,
       norva_fis.efd_valor(sum(coalesce(i.valor_icms, 0))) vl_icms,
       norva_fis.efd_valor(sum(coalesce(i.base_calculo_icms_st, 0))) vl_bc_icms_st,
       norva_fis.efd_valor(sum(coalesce(i.valor_icms_st, 0))) vl_icms_st,
       norva_fis.efd_valor_arred(sum(CASE WHEN coalesce(it.reducao_base_icms, 0) > 0
                                          THEN round(CASE WHEN :cod_ver = '002' THEN i.valor_item ELSE round(i.valor_item, 2) END
                                                     * it.reducao_base_icms / 100, 2) ELSE 0 END)) vl_red_bc,
       norva_fis.efd_valor(sum(coalesce(i.vlr_ipi_item, 0))) vl_ipi,
       CASE WHEN :cod_ver = '003' AND i.tipo_documento = 0 AND max(nullif(trim(i.observacoes), '')) IS NOT NULL
            THEN lpad(right(i.id_nota_fiscal::text, 6), 6, '0') ELSE ' ' END cod_obs,
       i.chave_nota chave_pai, i.chave_nota || i.grupo_c190 chave
  FROM efd_item_c100 i
  JOIN norva_nfe.item_nota it ON it.id_item_nota = i.id_item_nota
 WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo BETWEEN :data_inicial AND :data_final
   AND i.cod_sit NOT IN ('02', '03')
 GROUP BY i.chave_nota, i.id_nota_fiscal, i.tipo_documento, i.grupo_c190, i.cst_icms, i.cfop, i.aliquota_icms
 ORDER BY i.chave_nota COLLATE "C", i.grupo_c190 COLLATE "C"
