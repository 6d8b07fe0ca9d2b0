-- The assessment's own ICMS to pay, when above 0. A month with nothing to pay has no obligation
-- (no code, due date or revenue) and no line, in every layout: the lines add up to VL_ICMS_RECOLHER.
SELECT /*PRG# EFDE116*/ 'E116' reg, coalesce(o.codigo_obrigacao, ' ') cod_or, trunc(coalesce(a.imposto_recolher, 0), 2) vl_or,
       coalesce(to_char(a.data_vencimento_recolher, 'DDMMYYYY'), ' ') dt_vcto, coalesce(a.codigo_receita_efd, ' ') cod_rec,
       ' ' num_proc, ' ' ind_proc, ' ' proc, ' ' txt_compl, to_char(a.data_final, 'MMYYYY') mes_ref, '1' chave_pai
  FROM norva_fis.apuracao_icms a
  LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_icms
 WHERE a.id_apuracao_icms = :id_apuracao_icms AND a.imposto_recolher > 0
