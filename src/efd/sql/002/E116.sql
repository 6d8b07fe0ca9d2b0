-- The ICMS to pay of each main assessment of the run's companies in the period, when above 0 (the
-- lines add up to E110's VL_ICMS_RECOLHER); 2.0.3 on with the month of reference.
SELECT /*PRG# EFDE116*/ 'E116' reg, coalesce(o.codigo_obrigacao, ' ') cod_or, trunc(a.imposto_recolher, 2) vl_or,
       coalesce(to_char(a.data_vencimento_recolher, 'DDMMYYYY'), ' ') dt_vcto, coalesce(a.codigo_receita_efd, ' ') cod_rec,
       ' ' num_proc, ' ' ind_proc, ' ' proc, ' ' txt_compl, to_char(a.data_final, 'MMYYYY') mes_ref, '1' chave_pai
  FROM norva_fis.apuracao_icms a
  LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_icms
 WHERE a.tipo = 'P' AND a.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
   AND a.data_inicial >= :data_inicial AND a.data_final <= last_day(CAST(:data_final AS timestamp)) AND a.imposto_recolher > 0
 ORDER BY a.codigo_empresa, a.data_inicial
