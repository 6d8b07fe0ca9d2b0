-- One line: the IPI rows kept under the run's companies' assessments of the period (zeros
-- without one); rows of the company and month under no assessment are not the file's.
WITH p AS (SELECT * FROM norva_fis.efd_apuracoes_ipi_primeiros(:data_inicial, :data_final)),
i AS (
  SELECT coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'D'), 0) debitos, coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'C'), 0) creditos
    FROM p JOIN norva_fis.apuracao_ipi_item it ON it.id_apuracao_ipi = p.id_apuracao_ipi
    JOIN norva_fis.historico_ipi h ON h.id_historico_ipi = it.id_historico_ipi AND h.estorno = 0)
SELECT /*PRG# EFDE520*/ 'E520' reg, norva_fis.efd_valor(sum(p.saldo_credor_periodo_anterior)) vl_sd_ant_ipi,
       norva_fis.efd_valor(sum(p.valor_saida)) vl_deb_ipi, norva_fis.efd_valor(sum(p.valor_entrada)) vl_cred_ipi,
       norva_fis.efd_valor(max(i.debitos) + coalesce(sum(p.estorno_debito), 0)) vl_od_ipi,
       norva_fis.efd_valor(max(i.creditos) + coalesce(sum(p.estorno_credito), 0)) vl_oc_ipi,
       norva_fis.efd_valor(sum(p.saldo_credor_transportar)) vl_sc_ipi, norva_fis.efd_valor(sum(p.imposto_recolher)) vl_sd_ipi,
       '1' chave_pai, '1' chave
  FROM i LEFT JOIN p ON true
