-- The values of one rate-difference row, whatever its origin; the line of zeros for the
-- company's own state.
SELECT /*PRG# EFDE310*/ 'E310' reg, CASE WHEN d.id_apuracao_difal IS NULL THEN '0' ELSE '1' END ind_mov_difal,
       trunc(coalesce(d.saldo_credor_periodo_anterior, 0), 2) vl_sld_cred_ant_difal,
       trunc(coalesce(d.valor_saida_difal, 0), 2) vl_tot_debitos_difal,
       trunc(coalesce(i.debitos, 0) + coalesce(d.estorno_credito, 0), 2) vl_out_deb_difal,
       trunc(coalesce(d.valor_saida_fcp, 0), 2) vl_tot_deb_fcp,
       trunc(coalesce(d.valor_entrada_difal, 0), 2) vl_tot_creditos_difal,
       trunc(coalesce(d.valor_entrada_fcp, 0), 2) vl_tot_cred_fcp,
       trunc(coalesce(i.creditos, 0) + coalesce(d.estorno_debito, 0), 2) vl_out_cred_difal,
       trunc(coalesce(d.saldo_devedor, 0), 2) vl_sld_dev_ant_difal,
       trunc(coalesce(d.deducao, 0), 2) vl_deducoes_difal,
       trunc(coalesce(d.imposto_recolher, 0), 2) vl_recol,
       trunc(coalesce(d.saldo_credor_transportar, 0), 2) vl_sld_cred_transportar,
       '0' deb_esp_difal,
       e.chave chave_pai, e.chave chave
  FROM (/*INCLUI E300*/) e
  LEFT JOIN norva_fis.apuracao_difal d ON lpad(d.id_apuracao_difal::text, 12, '0') = e.chave
  LEFT JOIN (SELECT it.id_apuracao_difal, sum(it.valor) FILTER (WHERE h.tipo = 'C') creditos,
                    sum(it.valor) FILTER (WHERE h.tipo = 'D') debitos
               FROM norva_fis.apuracao_difal_item it JOIN norva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
              WHERE h.estorno = 0
              GROUP BY it.id_apuracao_difal) i ON i.id_apuracao_difal = d.id_apuracao_difal
 ORDER BY e.chave COLLATE "C"
