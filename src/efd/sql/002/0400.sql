-- The natures (CFOP) of the period's documents. The first layouts declare those their C170 lines
-- name as COD_NAT and no other (the Guia: each 0400 named by a line of the file): the items of
-- the documents of models 01, 1B and 04 and of the NF-e issued by others.
SELECT /*PRG# EFD0400*/ DISTINCT '0400' reg, to_char(trunc(i.cfop::numeric), 'FM0000') cod_nat,
       substr(coalesce(n.descricao, ' '), 1, 255) descr_nat
  FROM (SELECT DISTINCT i.cfop FROM efd_item_resumo i
         WHERE CAST(:cod_ver AS text) > '004'
           AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.cod_sit NOT IN ('02', '03')
           AND ((i.registro_efd = 'C100' AND i.no_periodo
                 AND i.cod_mod IN ('01', '1B', '04', '55') AND i.com_quantidade)
             OR (i.registro_efd IN ('C500', 'D100', 'D500') AND i.no_periodo_maior))
        UNION
        SELECT DISTINCT i.cfop FROM efd_item_c100 i
         WHERE CAST(:cod_ver AS text) <= '004'
           AND i.codigo_empresa = ANY (ARRAY(SELECT norva_fis.grupo_empresa(:codigo_empresa)))
           AND i.data_periodo BETWEEN :data_inicial AND :data_final
           AND i.cod_sit NOT IN ('02', '03')
           AND (i.cod_mod IN ('01', '1B', '04') OR (i.cod_mod = '55' AND i.ind_emit = 1))
           AND trunc(i.quantidade, 3) > 0) i
  LEFT JOIN norva_mat.natureza_operacao n ON n.cfop = i.cfop
 ORDER BY 2
