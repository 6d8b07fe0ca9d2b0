-- 2.0.14 and older: no account and no cities in D100, so a company without a city in the postal
-- codes still has its transport documents written.
SELECT /*PRG# EFDD100*/ x.reg, x.ind_oper, x.ind_emit, x.cod_part, x.cod_mod, x.cod_sit, x.ser, x.sub, x.num_doc, x.chv_cte, x.dt_doc,
       x.dt_a_p, x.tp_cte, x.chv_cte_ref, x.vl_doc, x.vl_desc, x.ind_frt, x.vl_serv, x.vl_bc_icms, x.vl_icms, x.vl_nt, x.cod_inf,
       ' ' cod_cta, x.chave, x.id_nota_fiscal
  FROM (
/*INCLUI D100 DE 013*/
) x
 ORDER BY x.chave
