-- Only the natures a C170 line names (COD_NAT), read as C170 reads its items: these layouts write
-- C170 of a model 55 note only where a third party issued it. The Guia declares in 0400 only
-- codes referenced in the other blocks.
SELECT /*PRG# EFD0400*/ DISTINCT '0400' reg, to_char(trunc(i.cfop::numeric), 'FM0000') cod_nat,
       substr(coalesce(n.descricao, ' '), 1, 255) descr_nat
  FROM (SELECT DISTINCT i.cfop FROM efd_item_c100 i
         WHERE i.codigo_empresa = ANY (ARRAY(SELECT norva_fis.grupo_empresa(:codigo_empresa)))
           AND i.data_periodo BETWEEN :data_inicial AND :data_final
           AND i.cod_sit NOT IN ('02', '03')
           AND (i.cod_mod IN ('01', '1B', '04') OR (i.cod_mod = '55' AND i.ind_emit = 1))
           AND trunc(i.quantidade, 3) > 0) i
  LEFT JOIN norva_mat.natureza_operacao n ON n.cfop = i.cfop
 ORDER BY 2
