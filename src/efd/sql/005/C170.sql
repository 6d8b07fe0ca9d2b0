-- The items as the newer layouts write them, always with movement and without an account.
SELECT /*PRG# EFDC170*/ x.reg, x.num_item, x.cod_item, x.descr_compl, x.qtd, x.unid, x.vl_item, x.vl_desc, '1' ind_mov, x.cst_icms,
       x.cfop, x.cod_nat, x.vl_bc_icms, x.aliq_icms, x.vl_icms, x.vl_bc_icms_st, x.aliq_st, x.vl_icms_st, x.ind_apur,
       x.cst_ipi, x.cod_enq, x.vl_bc_ipi, x.aliq_ipi, x.vl_ipi, x.cst_pis, x.vl_bc_pis, x.aliq_pis, x.quant_bc_pis,
       x.aliq_pis_quant, x.vl_pis, x.cst_cofins, x.vl_bc_cofins, x.aliq_cofins, x.quant_bc_cofins, x.aliq_cofins_quant,
       x.vl_cofins, ' ' cod_cta, x.chave_pai, x.id_item_nota, x.chave
  FROM (
/*INCLUI C170 DE 013*/
) x
 ORDER BY x.chave COLLATE "C"
