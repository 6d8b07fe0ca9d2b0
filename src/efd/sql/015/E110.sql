-- One line: the main assessment's totals (zeros without one) and the adjustment items classified
-- by the 3rd and 4th characters of their codes. VL_AJ_DEBITOS and VL_AJ_CREDITOS are the VL_ICMS of
-- the C197/D197 lines the run wrote, by their code's kind (AJ_DOC_*): the Guia ties them to those
-- lines, not to the assessment's items nor to a rate difference kept in VL_OUTROS.
-- Layout 016 reads the codes untrimmed,
-- counts extra-assessment debits in VL_TOT_AJ_DEBITOS and ignores the company's DIFAL switches;
-- layout 015 classifies no code: the totals every debit or credit entry, and DEB_ESP's rate difference of the
-- C197 switch takes every document but the D100 ones (those go under the D197 switch). The rate
-- difference is counted once: DEB_ESP leaves it out when the run's own item already put it in the
-- assessment (norva_fis.efd_deb_esp_difal); it counts the typed debits outside the assessment
-- whose code E111 gives that kind (norva_fis.efd_deb_esp_extra), and only there: 015's totals
-- leave those out.
WITH l AS (SELECT :E110_DIFAL_DA_EMPRESA = 1 atual, :E110_SEM_CLASSIFICACAO = 1 l015),
i AS (
  SELECT i.valor, coalesce(i.origem, 'M') origem, i.tipo_ajuste, h.tipo, h.estorno, coalesce(h.extra_apuracao, 0) extra,
         coalesce(h.efd_gia, 0) efd_gia,
         substr(CASE WHEN l.atual THEN trim(i.codigo_ajuste) ELSE i.codigo_ajuste END, 3, 1) c3,
         substr(CASE WHEN l.atual THEN trim(i.codigo_ajuste) ELSE i.codigo_ajuste END, 4, 1) c4,
         coalesce(substr(trim(i.codigo_ajuste), 3, 2) = '05', false) c05
    FROM norva_fis.apuracao_icms a
    CROSS JOIN l
    JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'),
s AS (
  SELECT coalesce(sum(valor) FILTER (WHERE tipo = 'D' AND efd_gia = 1 AND estorno = 0 AND origem <> 'F'
                                       AND (extra = 0 OR NOT l.atual) AND ((c3 = '0' AND c4 = '0') OR l.l015)
                                       AND NOT (extra = 1 AND c05)), 0) tot_aj_debitos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'C' AND efd_gia = 1 AND estorno = 0
                                       AND ((c3 = '0' AND c4 = '2') OR l.l015)), 0) tot_aj_creditos,
         coalesce(sum(valor) FILTER (WHERE origem IN ('F', 'U') AND (tipo = 'D' OR origem = 'U') AND efd_gia = 1 AND estorno = 0), 0) deb_fundos
    FROM i CROSS JOIN l),
e AS (
  SELECT e.*, coalesce(e.cons_dif_aliquota_c197, 'I') cons_c197, coalesce(e.cons_dif_aliquota_d197, 'I') cons_d197,
         CASE WHEN l.atual THEN coalesce(e.gera_ajuste_difal_e110, 0) ELSE 0 END ajuste_difal,
         CASE WHEN l.atual THEN coalesce(e.gera_extra_apuracao_difal_e110, 0) ELSE 0 END extra_difal,
         l.l015
    FROM norva_fis.apuracao_icms x JOIN norva_fis.empresa e ON e.codigo_empresa = x.codigo_empresa CROSS JOIN l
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
       trunc(s.deb_fundos + norva_fis.efd_deb_esp_difal(:id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1, :E110_SEM_CLASSIFICACAO = 1)
             + norva_fis.efd_deb_esp_extra(:id_apuracao_icms, :E110_DIFAL_DA_EMPRESA = 1), 2) deb_esp,
       '1' chave_pai, '1' chave
  FROM s CROSS JOIN e
  LEFT JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'
