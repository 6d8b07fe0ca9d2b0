-- The items of a model 01, 1B or 04 document or of an NF-e issued by another party, numbered
-- after those without quantity are left out (the window in the order's collation shares its sort).
SELECT /*PRG# EFDC170*/ 'C170' reg,
       row_number() OVER (PARTITION BY i.chave_nota COLLATE "C" ORDER BY i.numero_item, i.id_item_nota)::text num_item,
       i.cod_item,
       CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN trim(i.descricao_material)
            ELSE trim(norva.tira_acento(translate(i.descricao_material, E'\r\n\t', ''))) END descr_compl,
       replace(to_char(trunc(i.quantidade, 3), 'FM9999999999999990.00000'), '.', ',') qtd,
       trim(i.unidade_documento) unid,
       norva_fis.efd_valor(i.valor_item) vl_item,
       norva_fis.efd_valor(i.valor_desconto) vl_desc,
       '1' ind_mov,
       pg_catalog.lpad(coalesce(i.cst_icms, '0'), 3, '0') cst_icms,
       to_char(trunc(i.cfop::numeric), 'FM0000') cfop,
       CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN trunc(i.cfop::numeric)::text ELSE to_char(trunc(i.cfop::numeric), 'FM0000') END cod_nat,
       norva_fis.efd_valor(i.base_calculo_icms) vl_bc_icms,
       norva_fis.efd_valor(i.aliquota_icms) aliq_icms,
       norva_fis.efd_valor(i.valor_icms) vl_icms,
       norva_fis.efd_valor(i.base_calculo_icms_st) vl_bc_icms_st,
       norva_fis.efd_valor(i.aliquota_icms_st) aliq_st,
       norva_fis.efd_valor(i.valor_icms_st) vl_icms_st,
       '0' ind_apur,
       coalesce(pg_catalog.lpad(i.cst_ipi, 2, '0'), ' ') cst_ipi,
       ' ' cod_enq,
       norva_fis.efd_valor(i.base_calculo_ipi) vl_bc_ipi,
       norva_fis.efd_valor(i.aliquota_ipi) aliq_ipi,
       norva_fis.efd_valor(i.vlr_ipi_item) vl_ipi,
       coalesce(substr(pg_catalog.lpad(i.cst_pis, 2, '0'), 1, 2), ' ') cst_pis,
       norva_fis.efd_valor(i.base_calculo_pis) vl_bc_pis,
       norva_fis.efd_valor(i.aliquota_pis) aliq_pis,
       '0' quant_bc_pis,
       replace(to_char(trunc(coalesce(i.aliquota_pis, 0), 4), 'FM9999999999999990.0000'), '.', ',') aliq_pis_quant,
       norva_fis.efd_valor(i.valor_pis) vl_pis,
       coalesce(substr(pg_catalog.lpad(i.cst_cofins, 2, '0'), 1, 2), ' ') cst_cofins,
       norva_fis.efd_valor(i.base_calculo_cofins) vl_bc_cofins,
       norva_fis.efd_valor(i.aliquota_cofins) aliq_cofins,
       '0' quant_bc_cofins,
       replace(to_char(trunc(coalesce(i.aliquota_cofins, 0), 4), 'FM9999999999999990.0000'), '.', ',') aliq_cofins_quant,
       norva_fis.efd_valor(i.valor_cofins) vl_cofins,
       ' ' cod_cta,
       i.chave_nota chave_pai, i.id_item_nota,
       i.chave_nota || pg_catalog.lpad(i.numero_item::text, 4, '0') || pg_catalog.lpad(i.id_item_nota::text, 12, '0') chave
  FROM efd_item_c100 i
 WHERE i.codigo_empresa = ANY (ARRAY(SELECT norva_fis.grupo_empresa(:codigo_empresa)))
   AND i.data_periodo BETWEEN :data_inicial AND :data_final
   AND i.cod_sit NOT IN ('02', '03')
   AND (i.cod_mod IN ('01', '1B', '04') OR (i.cod_mod = '55' AND i.ind_emit = 1))
   AND trunc(i.quantidade, 3) > 0
 ORDER BY i.chave_nota COLLATE "C", i.numero_item, i.id_item_nota
