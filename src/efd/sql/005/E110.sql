-- One line: the main assessment's totals (zeros without one). From 3.0.3 on the adjustment sums
-- take only the histories that go to the file, and the rate difference of the entries that the
-- company keeps in VL_ICMS ("I") counts as special debits. 010 and 011 count the FEEF
-- debits (origin F) among the other debits and have no special debits; 012 has only the FEEF
-- debits as special debits. The rate difference is counted once: not as a special debit when the
-- run's own item already put it among the assessment's debits (norva_fis.efd_difal_no_apurado).
-- 011 and 012 write the entries' rate difference in C197's VL_ICMS whatever the company's option:
-- its special-debit codes ("70") are special debits there too (the Guia: DEB_ESP holds the C197
-- lines of kind 7).
-- VL_AJ_DEBITOS and VL_AJ_CREDITOS are the VL_ICMS of the C197/D197 lines the run wrote, by their
-- code's kind (AJ_DOC_*): the Guia ties them to those lines, not to the assessment's items nor to a
-- rate difference kept in VL_OUTROS.
-- The typed debits outside the assessment whose code is of that kind (3rd and 4th characters 05)
-- are special debits in every layout, not adjustments (the Guia: DEB_ESP holds E111's kind 5).
WITH i AS (
  SELECT i.valor, coalesce(i.origem, 'M') origem, h.tipo, h.estorno, coalesce(h.extra_apuracao, 0) extra,
         coalesce(substr(trim(i.codigo_ajuste), 3, 2) = '05', false) c05,
         CASE WHEN :AJUSTES_PELO_EFD_GIA = 1 THEN coalesce(h.efd_gia, 0) ELSE 1 END efd_gia
    FROM norva_fis.apuracao_icms a
    JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'),
s AS (
  SELECT coalesce(sum(valor) FILTER (WHERE tipo = 'D' AND efd_gia = 1 AND estorno = 0
                                      AND (origem <> 'F' OR :FEEF_NOS_AJUSTES = 1)
                                      AND NOT (extra = 1 AND c05)), 0) tot_aj_debitos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'C' AND efd_gia = 1 AND estorno = 0), 0) tot_aj_creditos,
         coalesce(sum(valor) FILTER (WHERE origem IN ('F', 'U') AND (tipo = 'D' OR origem = 'U') AND efd_gia = 1 AND estorno = 0
                                       AND (:FUNDOS_NO_DEB_ESP = 2
                                            OR (:FUNDOS_NO_DEB_ESP = 1 AND origem = 'F'))), 0) deb_fundos
    FROM i),
e AS (
  SELECT coalesce(e.cons_dif_aliquota_c197, 'I') cons_c197, coalesce(e.cons_dif_aliquota_d197, 'I') cons_d197,
         (:AJUSTES_PELO_EFD_GIA = 1) difal, norva_fis.efd_difal_no_apurado(x.id_apuracao_icms) no_apurado,
         :DIFAL_C197_NO_DEB_ESP = 1 AND coalesce(e.gerar_registro_c197, 0) = 1 c197_012
    FROM norva_fis.apuracao_icms x JOIN norva_fis.empresa e ON e.codigo_empresa = x.codigo_empresa
   WHERE x.id_apuracao_icms = :id_apuracao_icms)
SELECT /*PRG# EFDE110*/ 'E110' reg,
       trunc(coalesce(a.valor_saida, 0), 2) vl_tot_debitos,
       trunc(coalesce(CAST(:AJ_DOC_DEBITOS AS numeric), 0), 2) vl_aj_debitos,
       trunc(s.tot_aj_debitos, 2) vl_tot_aj_debitos,
       trunc(coalesce(a.estorno_credito, 0), 2) vl_estornos_cred,
       trunc(coalesce(a.valor_entrada, 0), 2) vl_tot_creditos,
       trunc(coalesce(CAST(:AJ_DOC_CREDITOS AS numeric), 0), 2) vl_aj_creditos,
       trunc(s.tot_aj_creditos, 2) vl_tot_aj_creditos,
       trunc(coalesce(a.estorno_debito, 0), 2) vl_estornos_deb,
       trunc(coalesce(a.saldo_credor_periodo_anterior, 0), 2) vl_sld_credor_ant,
       trunc(coalesce(a.saldo_devedor, 0), 2) vl_sld_apurado,
       trunc(coalesce(a.deducao, 0), 2) vl_tot_ded,
       trunc(coalesce(a.imposto_recolher, 0), 2) vl_icms_recolher,
       trunc(coalesce(a.saldo_credor_transportar, 0), 2) vl_sld_credor_transportar,
       trunc(s.deb_fundos
           + CASE WHEN e.difal AND NOT e.no_apurado AND e.cons_c197 = 'I'
                  THEN norva_fis.efd_diferencial_aliquota(:id_apuracao_icms, 'C197', 'C100', true) ELSE 0 END
           + CASE WHEN e.c197_012 AND NOT e.no_apurado
                  THEN norva_fis.efd_diferencial_aliquota(:id_apuracao_icms, 'C197', 'C100', true, true) ELSE 0 END
           + CASE WHEN e.difal AND NOT e.no_apurado AND e.cons_d197 = 'I'
                  THEN norva_fis.efd_diferencial_aliquota(:id_apuracao_icms, 'D197', 'D100', true) ELSE 0 END
           + norva_fis.efd_deb_esp_extra(:id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1), 2)
         deb_esp,
       '1' chave_pai, '1' chave
  FROM s LEFT JOIN e ON true
  LEFT JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'
 -- a line without an assessment only where the layout writes one (zeros)
 WHERE e.difal IS NOT NULL OR :E110_SEM_APURACAO = 1
