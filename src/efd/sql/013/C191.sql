SELECT /*PRG# EFDC191*/ 'C191' reg,
       trunc(coalesce(CASE WHEN lpad(i.cst_icms, 3, '0') IN ('000', '010', '020', '051', '070') THEN i.valor_fcp_uf_destino ELSE 0 END, 0), 2) vl_fcp_op,
       trunc(coalesce(CASE WHEN lpad(i.cst_icms, 3, '0') IN ('030', '070', '090', '201', '202', '203', '900') THEN i.valor_fcp_uf_destino ELSE 0 END, 0), 2) vl_fcp_st,
       trunc(coalesce(CASE WHEN lpad(i.cst_icms, 3, '0') IN ('060', '500') THEN i.valor_fcp_uf_destino ELSE 0 END, 0), 2) vl_fcp_ret,
       i.chave_nota || i.grupo_c190 chave_pai
  FROM efd_item_c100 i
 WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo BETWEEN :data_inicial AND :data_final
   AND i.cod_sit NOT IN ('02', '03')
   AND i.cod_mod IN ('01', '1B', '04', '55', '65')
   AND i.valor_fcp_uf_destino > 0
   -- a note whose destination-state amounts go to C101 has no C191
   AND NOT EXISTS (SELECT 1 FROM efd_item_c100 d
                    WHERE d.id_nota_fiscal = i.id_nota_fiscal AND coalesce(d.situacao_nfe, 'A') NOT IN ('C', 'G')
                      AND d.valor_icms_inter_uf_destino > 0 AND d.aliquota_interna_uf_destino > 0
                      AND coalesce(d.uf, ' ') <> d.uf_empresa)
 ORDER BY (i.chave_nota || i.grupo_c190) COLLATE "C", i.numero_item
