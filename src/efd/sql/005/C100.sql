-- 2.0.9B and older: an exit note without a discount reports its total as the goods' value.
SELECT /*PRG# EFDC100*/ x.reg, x.ind_oper, x.ind_emit, x.cod_part, x.cod_mod, x.cod_sit, x.ser, x.num_doc, x.chv_nfe,
       x.dt_doc, x.dt_e_s, x.vl_doc, x.ind_pgto, x.vl_desc, x.vl_abat_nt,
       CASE WHEN x.ind_oper::text = '1' AND coalesce(x.vl_desc, 0) = 0 AND x.vl_merc IS NOT NULL THEN x.vl_doc ELSE x.vl_merc END vl_merc,
       x.ind_frt, x.vl_frt, x.vl_seg, x.vl_out_da, x.vl_bc_icms, x.vl_icms, x.vl_bc_icms_st, x.vl_icms_st, x.vl_ipi, x.vl_pis,
       x.vl_cofins, x.vl_pis_st, x.vl_cofins_st,
       x.chave, x.id_nota_fiscal, x.id_entidade, x.uf
  FROM (
/*INCLUI C100 DE 007*/
) x
 ORDER BY x.chave
