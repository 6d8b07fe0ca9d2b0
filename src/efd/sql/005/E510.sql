-- Per CFOP and CST: each document's total once per document, however many items it has there.
-- The views of the documents' items: the line of a document without items carries no IPI.
WITH r AS (
  SELECT v.id_nota_fiscal, v.cfop, v.cst_ipi, v.valor_total_nota, v.base_calculo_ipi, v.vlr_ipi_item
    FROM norva_fis.v_nota_entrada_icms_itens v
   WHERE v.registro_efd = 'C100' AND v.vlr_ipi_item > 0 AND v.aliquota_ipi > 0 AND coalesce(v.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND greatest(v.data_saida_entrada, v.data_emissao) BETWEEN :data_inicial AND :data_final
  UNION ALL
  SELECT v.id_nota_fiscal, v.cfop, v.cst_ipi, v.valor_total_nota, v.base_calculo_ipi, v.vlr_ipi_item
    FROM norva_fis.v_nota_saida_icms_itens v
   WHERE v.registro_efd = 'C100' AND v.vlr_ipi_item > 0 AND v.aliquota_ipi > 0 AND coalesce(v.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND v.data_emissao BETWEEN :data_inicial AND :data_final),
doc AS (
  SELECT to_char(trunc(cfop::numeric), 'FM0000') cfop, lpad(coalesce(trim(cst_ipi), '0'), 2, '0') cst_ipi,
         trunc(max(valor_total_nota), 2) vl_cont, sum(trunc(coalesce(base_calculo_ipi, 0), 2)) vl_bc, sum(trunc(vlr_ipi_item, 2)) vl_ipi
    FROM r GROUP BY 1, 2, id_nota_fiscal)
SELECT /*PRG# EFDE510*/ 'E510' reg, cfop, cst_ipi, sum(vl_cont) vl_cont_ipi, sum(vl_bc) vl_bc_ipi, sum(vl_ipi) vl_ipi, '1' chave_pai
  FROM doc
 GROUP BY cfop, cst_ipi
 ORDER BY cfop COLLATE "C", cst_ipi COLLATE "C"
