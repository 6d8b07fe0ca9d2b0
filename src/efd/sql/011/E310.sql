-- Exactly one line per state of E300: the DIFAL ("D") and FCP ("F") sums, zeros without rows.
WITH d AS (
  SELECT d.uf, d.origem, d.valor_saida_difal, d.valor_entrada_difal, d.valor_saida_fcp, d.valor_entrada_fcp,
         d.saldo_credor_periodo_anterior, d.saldo_devedor, d.deducao, d.imposto_recolher, d.saldo_credor_transportar,
         coalesce(d.estorno_credito, 0) + coalesce(i.debitos, 0) outros_debitos,
         coalesce(d.estorno_debito, 0) + coalesce(i.creditos, 0) outros_creditos
    FROM norva_fis.apuracao_difal d
    LEFT JOIN norva_fis.efd_ajustes_difal(:id_apuracao_icms) i ON i.id_apuracao_difal = d.id_apuracao_difal
   WHERE d.id_apuracao_icms = :id_apuracao_icms),
s AS (
  SELECT uf,
         sum(trunc(coalesce(saldo_credor_periodo_anterior, 0), 2)) FILTER (WHERE origem = 'D') sld_ant_d,
         sum(trunc(coalesce(valor_saida_difal, 0), 2)) tot_deb_d,
         sum(trunc(outros_debitos, 2)) FILTER (WHERE origem = 'D') out_deb_d,
         sum(trunc(coalesce(valor_entrada_difal, 0), 2)) tot_cred_d,
         sum(trunc(outros_creditos, 2)) FILTER (WHERE origem = 'D') out_cred_d,
         sum(trunc(coalesce(saldo_devedor, 0), 2)) FILTER (WHERE origem = 'D') sld_dev_d,
         sum(trunc(coalesce(deducao, 0), 2)) FILTER (WHERE origem = 'D') ded_d,
         sum(trunc(coalesce(imposto_recolher, 0), 2)) FILTER (WHERE origem = 'D') recol_d,
         sum(trunc(coalesce(saldo_credor_transportar, 0), 2)) FILTER (WHERE origem = 'D') sld_transp_d,
         sum(trunc(coalesce(saldo_credor_periodo_anterior, 0), 2)) FILTER (WHERE origem = 'F') sld_ant_f,
         sum(trunc(coalesce(valor_saida_fcp, 0), 2)) tot_deb_f,
         sum(trunc(outros_debitos, 2)) FILTER (WHERE origem = 'F') out_deb_f,
         sum(trunc(coalesce(valor_entrada_fcp, 0), 2)) tot_cred_f,
         sum(trunc(outros_creditos, 2)) FILTER (WHERE origem = 'F') out_cred_f,
         sum(trunc(coalesce(saldo_devedor, 0), 2)) FILTER (WHERE origem = 'F') sld_dev_f,
         sum(trunc(coalesce(deducao, 0), 2)) FILTER (WHERE origem = 'F') ded_f,
         sum(trunc(coalesce(imposto_recolher, 0), 2)) FILTER (WHERE origem = 'F') recol_f,
         sum(trunc(coalesce(saldo_credor_transportar, 0), 2)) FILTER (WHERE origem = 'F') sld_transp_f
    FROM d GROUP BY uf)
SELECT /*PRG# EFDE310*/ 'E310' reg, CASE WHEN s.uf IS NULL THEN '0' ELSE '1' END ind_mov_fcp_difal,
       coalesce(s.sld_ant_d, 0) vl_sld_cred_ant_difal, coalesce(s.tot_deb_d, 0) vl_tot_debitos_difal,
       coalesce(s.out_deb_d, 0) vl_out_deb_difal, coalesce(s.tot_cred_d, 0) vl_tot_creditos_difal,
       coalesce(s.out_cred_d, 0) vl_out_cred_difal, coalesce(s.sld_dev_d, 0) vl_sld_dev_ant_difal,
       coalesce(s.ded_d, 0) vl_deducoes_difal, coalesce(s.recol_d, 0) vl_recol_difal,
       coalesce(s.sld_transp_d, 0) vl_sld_cred_transportar_difal, 0 deb_esp_difal,
       coalesce(s.sld_ant_f, 0) vl_sld_cred_ant_fcp, coalesce(s.tot_deb_f, 0) vl_tot_deb_fcp,
       coalesce(s.out_deb_f, 0) vl_out_deb_fcp, coalesce(s.tot_cred_f, 0) vl_tot_cred_fcp,
       coalesce(s.out_cred_f, 0) vl_out_cred_fcp, coalesce(s.sld_dev_f, 0) vl_sld_dev_ant_fcp,
       coalesce(s.ded_f, 0) vl_deducoes_fcp, coalesce(s.recol_f, 0) vl_recol_fcp,
       coalesce(s.sld_transp_f, 0) vl_sld_cred_transportar_fcp, 0 deb_esp_fcp,
       u.uf chave_pai, u.uf chave
  FROM norva_fis.efd_estados_e300(:id_apuracao_icms) u(uf)
  LEFT JOIN s ON s.uf = u.uf
 ORDER BY u.uf COLLATE "C"
