-- One line: the IPI assessment (zeros without one); its deductions count as other credits, as the
-- assessment counts them against the balance.
WITH i AS (
  SELECT coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'D'), 0) debitos, coalesce(sum(it.valor) FILTER (WHERE h.tipo IN ('C', 'E')), 0) creditos
    FROM norva_fis.apuracao_ipi_item it JOIN norva_fis.historico_ipi h ON h.id_historico_ipi = it.id_historico_ipi
   WHERE it.id_apuracao_ipi = :id_apuracao_icms AND h.estorno = 0)
SELECT /*PRG# EFDE520*/ 'E520' reg, trunc(coalesce(p.saldo_credor_periodo_anterior, 0), 2) vl_sd_ant_ipi,
       trunc(coalesce(p.valor_saida, 0), 2) vl_deb_ipi, trunc(coalesce(p.valor_entrada, 0), 2) vl_cred_ipi,
       trunc(i.debitos + coalesce(p.estorno_debito, 0), 2) vl_od_ipi, trunc(i.creditos + coalesce(p.estorno_credito, 0), 2) vl_oc_ipi,
       trunc(coalesce(p.saldo_credor_transportar, 0), 2) vl_sc_ipi, trunc(coalesce(p.imposto_recolher, 0), 2) vl_sd_ipi,
       '1' chave_pai, '1' chave
  FROM i LEFT JOIN norva_fis.apuracao_ipi p ON p.id_apuracao_ipi = :id_apuracao_icms
