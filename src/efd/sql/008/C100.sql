-- 2.0.13: an NFC-e (model 65) has no ICMS base and value either (2.0.11 and older know no NFC-e).
SELECT /*PRG# EFDC100*/ x.reg, x.ind_oper, x.ind_emit, x.cod_part, x.cod_mod, x.cod_sit, x.ser, x.num_doc, x.chv_nfe,
       x.dt_doc, x.dt_e_s, x.vl_doc, x.ind_pgto, x.vl_desc, x.vl_abat_nt, x.vl_merc, x.ind_frt, x.vl_frt, x.vl_seg, x.vl_out_da,
       CASE WHEN x.cod_mod = '65' AND CAST(:cod_ver AS text) >= '008' THEN NULL ELSE x.vl_bc_icms END vl_bc_icms,
       CASE WHEN x.cod_mod = '65' AND CAST(:cod_ver AS text) >= '008' THEN NULL ELSE x.vl_icms END vl_icms,
       x.vl_bc_icms_st, x.vl_icms_st, x.vl_ipi, x.vl_pis, x.vl_cofins, x.vl_pis_st, x.vl_cofins_st,
       x.chave, x.id_nota_fiscal, x.id_entidade, x.uf
  FROM (
/*INCLUI C100 DE 009*/
) x
 ORDER BY x.chave
