-- The analytical lines of an energy, water or gas bill (layout 002 notes the bill's text code); a
-- bill without items has one, from the ICMS of its tax lines.
SELECT /*PRG# EFDC590*/ u.* FROM (
SELECT 'C590' reg, lpad(trunc(coalesce(i.cst_icms, '0')::numeric)::text, 3, '0') cst_icms,
       to_char(trunc(i.cfop::numeric), 'FM0000') cfop, norva_fis.efd_valor(trunc(coalesce(i.aliquota_icms, 0), 2)) aliq_icms,
       CASE WHEN :VALORES_SEM_ARREDONDAR = 1 THEN norva_fis.efd_valor(sum(coalesce(i.valor_item, 0)))
            ELSE norva_fis.efd_valor_arred(sum(round(coalesce(i.valor_item, 0), 2))) END vl_opr,
       norva_fis.efd_valor(sum(coalesce(i.base_calculo_icms, 0))) vl_bc_icms, norva_fis.efd_valor(sum(coalesce(i.valor_icms, 0))) vl_icms,
       norva_fis.efd_valor(sum(coalesce(i.base_calculo_icms_st, 0))) vl_bc_icms_st,
       norva_fis.efd_valor(sum(coalesce(i.valor_icms_st, 0))) vl_icms_st,
       norva_fis.efd_valor_arred(sum(CASE WHEN coalesce(it.reducao_base_icms, 0) > 0
                                          THEN round(CASE WHEN :VALORES_SEM_ARREDONDAR = 1 THEN i.valor_item ELSE round(i.valor_item, 2) END
                                                     * it.reducao_base_icms / 100, 2) ELSE 0 END)) vl_red_bc,
       CASE WHEN :OBSERVACAO_C590 = 1 AND max(nullif(trim(i.observacoes), '')) IS NOT NULL THEN lpad(right(i.id_nota_fiscal::text, 6), 6, '0') ELSE ' ' END cod_obs,
       i.chave_nota chave_pai
  FROM efd_item i
  JOIN norva_nfe.item_nota it ON it.id_item_nota = i.id_item_nota
 WHERE i.registro_efd = 'C500'
   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo BETWEEN :data_inicial AND :data_final
   AND i.cod_sit NOT IN ('02', '03')
 GROUP BY i.chave_nota, i.id_nota_fiscal, 2, 3, 4
 UNION ALL
-- a bill without items: one line from its tax lines, at the bill's total
SELECT 'C590', coalesce(b.cst_icms, ' '), coalesce(b.cfop, ' '), replace(to_char(b.aliquota, 'FM99990.00'), '.', ','),
       norva_fis.efd_valor(b.valor_total), norva_fis.efd_valor(b.base), norva_fis.efd_valor(b.icms), '0', '0', '0',
       CASE WHEN :OBSERVACAO_C590 = 1 AND b.observacoes IS NOT NULL THEN lpad(right(b.id_nota_fiscal::text, 6), 6, '0') ELSE ' ' END,
       b.chave_nota
  FROM norva_fis.efd_contas_sem_itens_primeiros(:codigo_empresa, :data_inicial, :data_final, :SAIDAS_CONTAS) b
 WHERE b.cod_sit NOT IN ('02', '03')) u
 ORDER BY u.chave_pai COLLATE "C", u.cst_icms, u.cfop, u.aliq_icms
