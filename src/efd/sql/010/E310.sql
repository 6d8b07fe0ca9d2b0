-- The values of the state's rate-difference rows, whatever their origin, each truncated and then
-- summed (the DIFAL and the FCP row of a state on its one line); the line of zeros for the
-- company's own state without rows.
WITH d AS (
  SELECT d.uf::text uf,
         trunc(coalesce(d.saldo_credor_periodo_anterior, 0), 2) sld_ant, trunc(coalesce(d.valor_saida_difal, 0), 2) tot_deb,
         trunc(coalesce(i.debitos, 0) + coalesce(d.estorno_credito, 0), 2) out_deb, trunc(coalesce(d.valor_saida_fcp, 0), 2) deb_fcp,
         trunc(coalesce(d.valor_entrada_difal, 0), 2) tot_cred, trunc(coalesce(d.valor_entrada_fcp, 0), 2) cred_fcp,
         trunc(coalesce(i.creditos, 0) + coalesce(d.estorno_debito, 0), 2) out_cred, trunc(coalesce(d.saldo_devedor, 0), 2) sld_dev,
         trunc(coalesce(d.deducao, 0), 2) ded, trunc(coalesce(d.imposto_recolher, 0), 2) recol,
         trunc(coalesce(d.saldo_credor_transportar, 0), 2) sld_transp
    FROM norva_fis.apuracao_difal d
    LEFT JOIN norva_fis.efd_ajustes_difal(:id_apuracao_icms) i ON i.id_apuracao_difal = d.id_apuracao_difal
   WHERE d.id_apuracao_icms = :id_apuracao_icms),
s AS (
  SELECT uf, sum(sld_ant) sld_ant, sum(tot_deb) tot_deb, sum(out_deb) out_deb, sum(deb_fcp) deb_fcp, sum(tot_cred) tot_cred,
         sum(cred_fcp) cred_fcp, sum(out_cred) out_cred, sum(sld_dev) sld_dev, sum(ded) ded, sum(recol) recol,
         sum(sld_transp) sld_transp
    FROM d GROUP BY uf)
SELECT /*PRG# EFDE310*/ 'E310' reg, CASE WHEN s.uf IS NULL THEN '0' ELSE '1' END ind_mov_difal,
       coalesce(s.sld_ant, 0) vl_sld_cred_ant_difal, coalesce(s.tot_deb, 0) vl_tot_debitos_difal,
       coalesce(s.out_deb, 0) vl_out_deb_difal, coalesce(s.deb_fcp, 0) vl_tot_deb_fcp,
       coalesce(s.tot_cred, 0) vl_tot_creditos_difal, coalesce(s.cred_fcp, 0) vl_tot_cred_fcp,
       coalesce(s.out_cred, 0) vl_out_cred_difal, coalesce(s.sld_dev, 0) vl_sld_dev_ant_difal,
       coalesce(s.ded, 0) vl_deducoes_difal, coalesce(s.recol, 0) vl_recol,
       coalesce(s.sld_transp, 0) vl_sld_cred_transportar, '0' deb_esp_difal,
       e.chave chave_pai, e.chave chave
  FROM (/*INCLUI E300*/) e
  LEFT JOIN s ON s.uf = e.uf
 ORDER BY e.chave COLLATE "C"
