-- The notes as the newer layouts write them, with the rules of 2.0.14: a regular note of situation
-- 08 blanks its dates and values as a cancelled one, and the freight modality is mapped (0 by the
-- issuer to 1, 1 by the recipient to 2, 2 by third parties to 0). Up to 2.0.11 a disabled number
-- is an exit.
SELECT /*PRG# EFDC100*/ x.reg, CASE WHEN x.cod_sit = '05' AND CAST(:cod_ver AS text) <= '007' THEN 1 ELSE x.ind_oper END ind_oper,
       x.ind_emit, x.cod_part, x.cod_mod, x.cod_sit, x.ser, x.num_doc, x.chv_nfe,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.dt_doc END dt_doc,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.dt_e_s END dt_e_s,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_doc END vl_doc,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.ind_pgto END ind_pgto,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_desc END vl_desc,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_abat_nt END vl_abat_nt,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_merc END vl_merc,
       CASE WHEN x.cod_sit = '08' THEN NULL WHEN x.ind_frt = '0' THEN '1' WHEN x.ind_frt = '1' THEN '2'
            WHEN x.ind_frt = '2' THEN '0' ELSE x.ind_frt END ind_frt,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_frt END vl_frt,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_seg END vl_seg,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_out_da END vl_out_da,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_bc_icms END vl_bc_icms,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_icms END vl_icms,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_bc_icms_st END vl_bc_icms_st,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_icms_st END vl_icms_st,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_ipi END vl_ipi,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_pis END vl_pis,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_cofins END vl_cofins,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_pis_st END vl_pis_st,
       CASE WHEN x.cod_sit = '08' THEN NULL ELSE x.vl_cofins_st END vl_cofins_st,
       x.chave, x.id_nota_fiscal, x.id_entidade, x.uf
  FROM (
/*INCLUI C100 DE 013*/
) x
 ORDER BY x.chave
