-- One line from the main assessment's totals (zeros without one): adjustments are the items of
-- debit and credit histories that are not reversals; 012 moves the FEEF debits (origin F) to the
-- special debits.
WITH i AS (
  SELECT i.valor, coalesce(i.origem, 'M') origem, h.tipo, h.estorno
    FROM norva_fis.apuracao_icms a
    JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'),
s AS (
  SELECT coalesce(sum(valor) FILTER (WHERE tipo = 'D' AND estorno = 0 AND (origem <> 'F' OR :cod_ver <> '012')), 0) tot_aj_debitos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'C' AND estorno = 0), 0) tot_aj_creditos,
         coalesce(sum(valor) FILTER (WHERE tipo = 'D' AND estorno = 0 AND origem = 'F' AND :cod_ver = '012'), 0) deb_esp
    FROM i)
SELECT /*PRG# EFDE110*/ 'E110' reg,
       trunc(coalesce(a.valor_saida, 0), 2) vl_tot_debitos, 0 vl_aj_debitos,
       trunc(s.tot_aj_debitos, 2) vl_tot_aj_debitos,
       trunc(coalesce(a.estorno_credito, 0), 2) vl_estornos_cred,
       trunc(coalesce(a.valor_entrada, 0), 2) vl_tot_creditos, 0 vl_aj_creditos,
       trunc(s.tot_aj_creditos, 2) vl_tot_aj_creditos,
       trunc(coalesce(a.estorno_debito, 0), 2) vl_estornos_deb,
       trunc(coalesce(a.saldo_credor_periodo_anterior, 0), 2) vl_sld_credor_ant,
       trunc(coalesce(a.saldo_devedor, 0), 2) vl_sld_apurado,
       trunc(coalesce(a.deducao, 0), 2) vl_tot_ded,
       trunc(coalesce(a.imposto_recolher, 0), 2) vl_icms_recolher,
       trunc(coalesce(a.saldo_credor_transportar, 0), 2) vl_sld_credor_transportar,
       trunc(s.deb_esp, 2) deb_esp,
       '1' chave_pai, '1' chave
  FROM s
  LEFT JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms AND a.tipo = 'P'
