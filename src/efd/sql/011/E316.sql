SELECT /*PRG# EFDE316*/ 'E316' reg, '003' cod_or, trunc(sum(d.imposto_recolher), 2) vl_or,
       coalesce(to_char(d.data_vencimento_recolher, 'DDMMYYYY'), ' ') dt_vcto, coalesce(d.codigo_receita_efd, ' ') cod_rec,
       ' ' num_proc, ' ' ind_proc, ' ' proc, ' ' txt_compl, to_char(a.data_final, 'MMYYYY') mes_ref, d.uf::text chave_pai
  FROM norva_fis.apuracao_difal d JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = d.id_apuracao_icms
 WHERE d.id_apuracao_icms = :id_apuracao_icms AND coalesce(d.imposto_recolher, 0) <> 0
 GROUP BY d.uf, d.data_vencimento_recolher, d.codigo_receita_efd, a.data_final
 ORDER BY 11, d.data_vencimento_recolher, 5
