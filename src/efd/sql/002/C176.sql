-- Layout 002: under every item the last entry of the period with ICMS-ST items (the same line).
SELECT /*PRG# EFDC176*/ u.*, c.chave chave_pai
  FROM (/*INCLUI C170*/) c
  CROSS JOIN (
    SELECT 'C176' reg, CASE WHEN i.cod_mod IN ('01', '55') THEN i.cod_mod ELSE '55' END cod_mod_ult_e,
           i.documento num_doc_ult_e, coalesce(i.serie, ' ') ser_ult_e, to_char(i.data_saida_entrada, 'DDMMYYYY') dt_ult_e,
           coalesce(i.id_entidade::text, ' ') cod_part_ult_e,
           norva_fis.efd_quantidade(trunc(sum(i.quantidade), 3)) quant_ult_e,
           replace(to_char(trunc(sum(i.valor_item / nullif(i.quantidade, 0)) / count(*), 3), 'FM9999999999999990.000'), '.', ',') vl_unit_ult_e,
           replace(to_char(trunc(sum(coalesce(i.base_calculo_icms_st, 0)), 3), 'FM9999999999999990.000'), '.', ',') vl_unit_bc_st
      FROM efd_item_c100 i
     WHERE i.id_nota_fiscal = (SELECT max(s.id_nota_fiscal) FROM efd_item_c100 s
                                WHERE s.aliquota_icms_st > 0 AND s.cod_sit NOT IN ('02', '03')
                                  AND s.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
                                  AND s.data_periodo BETWEEN :data_inicial AND :data_final)
     GROUP BY i.cod_mod, i.documento, i.serie, i.data_saida_entrada, i.id_entidade) u
 WHERE EXISTS (SELECT 1 FROM efd_item_c100 k WHERE k.id_item_nota = c.id_item_nota
                  AND norva_fis.efd_registro_ligado(:REGISTROS_PELA_CATEGORIA = 1, k.tipo_documento, k.id_nota_fiscal, 'C176'))
 ORDER BY c.chave COLLATE "C"
