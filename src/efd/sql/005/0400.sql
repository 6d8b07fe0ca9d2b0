-- Only the natures a C170 line names (COD_NAT): the Guia declares in 0400 only codes referenced
-- in the other blocks, and no register of C500, D100 or D500 carries one.
SELECT /*PRG# EFD0400*/ DISTINCT '0400' reg, to_char(trunc(i.cfop::numeric), 'FM0000') cod_nat,
       substr(coalesce(n.descricao, ' '), 1, 255) descr_nat
  FROM (SELECT DISTINCT i.cfop FROM efd_item_resumo i
         WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.cod_sit NOT IN ('02', '03')
           AND i.registro_efd = 'C100' AND i.no_periodo
           AND i.cod_mod IN ('01', '1B', '04', '55') AND i.com_quantidade) i
  LEFT JOIN norva_mat.natureza_operacao n ON n.cfop = i.cfop
 ORDER BY 2
