-- The obligations of the state's rate-difference rows with an amount to pay, one line each.
SELECT /*PRG# EFDE316*/ 'E316' reg, '003' cod_or, trunc(d.imposto_recolher, 2) vl_or,
       coalesce(to_char(d.data_vencimento_recolher, 'DDMMYYYY'), ' ') dt_vcto, coalesce(d.codigo_receita_efd, ' ') cod_rec,
       ' ' num_proc, ' ' ind_proc, ' ' proc, ' ' txt_compl, to_char(a.data_final, 'MMYYYY') mes_ref,
       d.uf::text chave_pai
  FROM norva_fis.apuracao_difal d JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = d.id_apuracao_icms
 WHERE d.id_apuracao_icms = :id_apuracao_icms AND coalesce(d.imposto_recolher, 0) <> 0
 ORDER BY d.uf::text COLLATE "C", d.id_apuracao_difal
