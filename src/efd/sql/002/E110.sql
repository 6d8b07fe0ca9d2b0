-- One line: the sums of the main assessments of the run's companies in the period (zeros without one).
WITH a AS (
  SELECT a.* FROM norva_fis.apuracao_icms a
   WHERE a.tipo = 'P' AND a.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
     AND a.data_inicial >= :data_inicial AND a.data_final <= last_day(CAST(:data_final AS timestamp))),
i AS (
  SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) debitos,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) creditos
    FROM a JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms)
SELECT /*PRG# EFDE110*/ 'E110' reg,
       norva_fis.efd_valor(sum(a.valor_saida)) vl_tot_debitos, '0,00' vl_aj_debitos,
       norva_fis.efd_valor(max(i.debitos)) vl_tot_aj_debitos,
       norva_fis.efd_valor(sum(a.estorno_credito)) vl_estornos_cred,
       norva_fis.efd_valor(sum(a.valor_entrada)) vl_tot_creditos, '0,00' vl_aj_creditos,
       norva_fis.efd_valor(max(i.creditos)) vl_tot_aj_creditos,
       norva_fis.efd_valor(sum(a.estorno_debito)) vl_estornos_deb,
       norva_fis.efd_valor(sum(a.saldo_credor_periodo_anterior)) vl_sld_credor_ant,
       norva_fis.efd_valor(sum(a.saldo_devedor)) vl_sld_apurado,
       norva_fis.efd_valor(sum(a.deducao)) vl_tot_ded,
       norva_fis.efd_valor(sum(a.imposto_recolher)) vl_icms_recolher,
       norva_fis.efd_valor(sum(a.saldo_credor_transportar)) vl_sld_credor_transportar,
       '0,00' deb_esp, '1' chave_pai, '1' chave
  FROM i LEFT JOIN a ON true
