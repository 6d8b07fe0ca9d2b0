-- 2.0.11 and older know no NFC-e: a note of model 65 is written as an NF-e (model 55) with its
-- participant and taxes; its disabled numbers are not listed.
SELECT /*PRG# EFDC100*/ x.reg, x.ind_oper, x.ind_emit, x.cod_part,
       CASE WHEN x.cod_mod IN ('01', '1B', '04', '55') THEN x.cod_mod ELSE '55' END cod_mod,
       x.cod_sit, x.ser, x.num_doc, x.chv_nfe, x.dt_doc, x.dt_e_s, x.vl_doc, x.ind_pgto, x.vl_desc, x.vl_abat_nt, x.vl_merc,
       x.ind_frt, x.vl_frt, x.vl_seg, x.vl_out_da, x.vl_bc_icms, x.vl_icms, x.vl_bc_icms_st, x.vl_icms_st, x.vl_ipi, x.vl_pis,
       x.vl_cofins, x.vl_pis_st, x.vl_cofins_st,
       x.chave, x.id_nota_fiscal, x.id_entidade, x.uf
  FROM (
/*INCLUI C100 DE 008*/
) x
 ORDER BY x.chave
