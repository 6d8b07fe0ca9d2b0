-- One line: the main assessment's totals (zeros without one) and the adjustment items classified
-- by the 3rd and 4th characters of their codes.
WITH i AS (
  SELECT i.valor, coalesce(i.origem, 'M') origem, i.tipo_ajuste, h.tipo, h.estorno, coalesce(h.extra_apuracao, 0) extra,
         coalesce(h.efd_gia, 0) efd_gia, substr(trim(i.codigo_ajuste), 3, 1) c3, substr(trim(i.codigo_ajuste), 4, 1) c4
    FROM norva_fis.apuracao_icms a
    JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'),
s AS (
  SELECT coalesce(sum(valor) FILTER (WHERE tipo = 'D' AND efd_gia = 1 AND estorno = 0 AND origem <> 'F'
                                       AND c3 IN ('3', '4', '5') AND c4 IN ('0', '3', '4', '5', '6', '7', '8')), 0) aj_debitos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'D' AND efd_gia = 1 AND estorno = 0 AND extra = 0 AND origem <> 'F'
                                       AND c3 = '0' AND c4 = '0'), 0) tot_aj_debitos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'C' AND estorno = 0 AND extra = 0 AND tipo_ajuste = 'DA'
                                       AND c3 IN ('0', '1', '2') AND c4 IN ('0', '3', '4', '5', '6', '7', '8')), 0) aj_creditos_difal,
         coalesce(sum(valor) FILTER (WHERE tipo = 'C' AND efd_gia = 1 AND estorno = 0
                                       AND c3 IN ('0', '1', '2') AND c4 IN ('0', '3', '4', '5', '6', '7', '8')), 0) aj_creditos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'C' AND efd_gia = 1 AND estorno = 0 AND c3 = '0' AND c4 = '2'), 0) tot_aj_creditos,
         coalesce(sum(valor) FILTER (WHERE origem IN ('F', 'U') AND (tipo = 'D' OR origem = 'U') AND efd_gia = 1 AND estorno = 0), 0) deb_fundos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'D' AND efd_gia = 1 AND extra = 1 AND estorno = 0), 0) deb_extra
    FROM i),
e AS (
  SELECT e.*, coalesce(e.cons_dif_aliquota_c197, 'I') cons_c197, coalesce(e.cons_dif_aliquota_d197, 'I') cons_d197,
         coalesce(e.gera_ajuste_difal_e110, 0) ajuste_difal, coalesce(e.gera_extra_apuracao_difal_e110, 0) extra_difal
    FROM norva_fis.apuracao_icms x JOIN norva_fis.empresa e ON e.codigo_empresa = x.codigo_empresa
   WHERE x.id_apuracao_icms = :id_apuracao_icms)
SELECT /*PRG# EFDE110*/ 'E110' reg,
       trunc(coalesce(a.valor_saida, 0), 2) vl_tot_debitos,
       trunc(s.aj_debitos, 2) vl_aj_debitos,
       trunc(s.tot_aj_debitos, 2) vl_tot_aj_debitos,
       trunc(coalesce(a.estorno_credito, 0), 2) vl_estornos_cred,
       trunc(coalesce(a.valor_entrada, 0), 2) vl_tot_creditos,
       trunc(CASE WHEN e.cons_c197 = 'O' AND e.ajuste_difal = 0
                  THEN norva_fis.efd_diferencial_aliquota(:id_apuracao_icms, 'C197', 'C100', false) ELSE 0 END
           + CASE WHEN e.cons_d197 = 'O' AND e.ajuste_difal = 0
                  THEN norva_fis.efd_diferencial_aliquota(:id_apuracao_icms, 'D197', 'D100', false) ELSE 0 END
           + CASE WHEN e.ajuste_difal = 1 THEN s.aj_creditos_difal ELSE 0 END
           + s.aj_creditos, 2) vl_aj_creditos,
       trunc(s.tot_aj_creditos, 2) vl_tot_aj_creditos,
       trunc(coalesce(a.estorno_debito, 0), 2) vl_estornos_deb,
       trunc(coalesce(a.saldo_credor_periodo_anterior, 0), 2) vl_sld_credor_ant,
       trunc(coalesce(a.saldo_devedor, 0), 2) vl_sld_apurado,
       trunc(coalesce(a.deducao, 0), 2) vl_tot_ded,
       trunc(coalesce(a.imposto_recolher, 0), 2) vl_icms_recolher,
       trunc(coalesce(a.saldo_credor_transportar, 0), 2) vl_sld_credor_transportar,
       trunc(s.deb_fundos
           + CASE WHEN e.cons_c197 = 'I' AND e.extra_difal = 0 AND e.ajuste_difal = 0
                  THEN norva_fis.efd_diferencial_aliquota(:id_apuracao_icms, 'C197', 'C100', true) ELSE 0 END
           + CASE WHEN e.cons_d197 = 'I' AND e.extra_difal = 0 AND e.ajuste_difal = 0
                  THEN norva_fis.efd_diferencial_aliquota(:id_apuracao_icms, 'D197', 'D100', true) ELSE 0 END
           + CASE WHEN e.extra_difal = 1 THEN s.deb_extra ELSE 0 END, 2) deb_esp,
       '1' chave_pai, '1' chave
  FROM s CROSS JOIN e
  LEFT JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'
