-- One line when the period has installments. The exits: each document's total once; taxed bases,
-- and an export's total once. The ratio has four decimals; ICMS_APROP is the installments of
-- G125 times it. 010-012 take the installments as stored; 010 starts from the 'SI' lines alone.
WITH g AS (SELECT * FROM norva_fis.efd_g125_leiaute(:codigo_empresa, :data_inicial, :data_final, CAST(:COD_VER AS text)) WHERE CAST(:COD_VER AS text) IN ('010', '011', '012')
         UNION ALL
         SELECT * FROM norva_fis.efd_g125(:codigo_empresa, :data_inicial, :data_final) WHERE CAST(:COD_VER AS text) NOT IN ('010', '011', '012')),
s AS (  -- per document: its total (the same on each of its items) and its items' taxed bases
  SELECT min(v.valor_total_nota) total, n.sub_operacao_categoria sub,
         sum(CASE WHEN v.valor_icms > 0 AND n.sub_operacao_categoria IS NOT NULL AND n.sub_operacao_categoria <> 'exp'
                  THEN coalesce(v.base_calculo_icms, 0) ELSE 0 END) trib
    FROM norva_fis.v_nota_saida_icms v JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = v.id_nota_fiscal
   WHERE v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND v.data_emissao BETWEEN :data_inicial AND :data_final
     AND v.cod_sit NOT IN ('02', '03', '04', '05')
     AND v.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
   GROUP BY v.id_nota_fiscal, n.sub_operacao_categoria),
t AS (
  SELECT coalesce(sum(total), 0) vl_total, coalesce(sum(trib + CASE WHEN sub = 'exp' THEN total ELSE 0 END), 0) vl_trib_exp
    FROM s),
r AS (SELECT t.*, CASE WHEN t.vl_total = 0 THEN 0 ELSE round(t.vl_trib_exp / t.vl_total, 4) END ind FROM t)
SELECT /*PRG# EFDG110*/ 'G110' reg, to_char(CAST(:data_inicial AS timestamp), 'DDMMYYYY') dt_ini,
       to_char(CAST(:data_final AS timestamp), 'DDMMYYYY') dt_fin,
       round((SELECT coalesce(sum(vl_op), 0) FROM g WHERE tipo_mov = 'SI' OR (tipo_mov = 'CI' AND CAST(:COD_VER AS text) <> '010')), 2) saldo_in_icms,
       round((SELECT coalesce(sum(vl_parc), 0) FROM g), 2) som_parc,
       round(r.vl_trib_exp, 2) vl_trib_exp, round(r.vl_total, 2) vl_total,
       replace(to_char(r.ind, 'FM9999999999999990.0000'), '.', ',') ind_per_sai,
       round((SELECT coalesce(sum(vl_parc), 0) FROM g) * r.ind, 2) icms_aprop,
       '0,00' som_icms_oc, '1' chave
  FROM r
 WHERE EXISTS (SELECT 1 FROM g)
