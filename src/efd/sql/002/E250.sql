-- The ST obligations under each state's E210: one per assessment counting for the state (its own,
-- or every state when it has none) with ICMS-ST to pay, so that they add up to VL_ICMS_RECOL_ST.
-- The obligation's code, else 002 for the company's own state and 999 for another state.
SELECT /*PRG# EFDE250*/ 'E250' reg,
       coalesce(o.codigo_obrigacao, CASE WHEN u.uf = e.uf THEN '002' ELSE '999' END) cod_or,
       norva_fis.efd_valor(s.imposto_recolher) vl_or,
       coalesce(to_char(s.data_vencimento_recolher, 'DDMMYYYY'), ' ') dt_vcto, coalesce(nullif(trim(s.codigo_receita_efd), ''), ' ') cod_rec,
       ' ' num_proc, ' ' ind_proc, ' ' proc, ' ' txt_compl, to_char(CAST(:data_final AS timestamp), 'MMYYYY') mes_ref,
       u.uf chave_pai
  FROM (/*INCLUI E200*/
       ) u
  CROSS JOIN LATERAL norva_fis.efd_apuracoes_st_primeiros(u.uf, :data_inicial, :data_final) s
  JOIN norva_fis.empresa e ON e.codigo_empresa = s.codigo_empresa
  LEFT JOIN norva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = s.id_tabela_obrigacao_icms
 WHERE trunc(coalesce(s.imposto_recolher, 0), 2) > 0
 ORDER BY u.uf COLLATE "C", s.id_st
