-- Per CFOP and CST of the notes' IPI items: each note's total once, however many items it has there.
-- One line per CFOP and CST in every layout: the Guia keys E510 by the two (no repeated pair), and
-- lines by note total would count two notes of the same total once.
WITH doc AS (
  SELECT to_char(trunc(i.cfop::numeric), 'FM0000') cfop, lpad(coalesce(trim(i.cst_ipi), '0'), 2, '0') cst_ipi,
         trunc(max(i.valor_total_nota), 2) vl_cont, sum(trunc(coalesce(i.base_calculo_ipi, 0), 2)) vl_bc,
         sum(trunc(i.vlr_ipi_item, 2)) vl_ipi
    FROM efd_item i
   WHERE i.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
     AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
     AND coalesce(i.situacao_nfe, 'A') <> 'C' AND i.vlr_ipi_item > 0
   GROUP BY 1, 2, i.id_nota_fiscal)
SELECT /*PRG# EFDE510*/ 'E510' reg, cfop, cst_ipi, norva_fis.efd_valor(sum(vl_cont)) vl_cont_ipi,
       norva_fis.efd_valor(sum(vl_bc)) vl_bc_ipi, norva_fis.efd_valor(sum(vl_ipi)) vl_ipi, '1' chave_pai
  FROM doc
 GROUP BY cfop, cst_ipi
 ORDER BY cfop COLLATE "C", cst_ipi COLLATE "C"
