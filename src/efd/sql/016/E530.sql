-- The adjustments of the assessment and of its partial assessments: debits (IND_AJ 0, "199"
-- other debits when the item has no code) and then credits and deductions (1), so that each kind adds up to its
-- E520 field.
SELECT /*PRG# EFDE530*/ 'E530' reg, CASE h.tipo WHEN 'D' THEN '0' ELSE '1' END ind_aj, trunc(it.valor, 2) vl_aj,
       CASE WHEN h.tipo = 'D' THEN coalesce(nullif(trim(it.codigo_ajuste), ''), '199') ELSE coalesce(it.codigo_ajuste, ' ') END cod_aj,
       '9' ind_doc, ' ' num_doc,
       coalesce(nullif(substr(trim(norva.tira_acento(translate(it.observacao, E'\r\n\t', '   '))), 1, 250), ''), ' ') descr_aj,
       '1' chave_pai
  FROM norva_fis.apuracao_ipi_item it JOIN norva_fis.historico_ipi h ON h.id_historico_ipi = it.id_historico_ipi
 WHERE h.tipo IN ('D', 'C', 'E') AND h.estorno = 0
   AND (it.id_apuracao_ipi = :id_apuracao_icms
        OR it.id_apuracao_ipi IN (SELECT r.id_apuracao_icms_parcial FROM norva_fis.relacionamento_apuracao_icms r
                                   WHERE r.id_apuracao_icms_principal = :id_apuracao_icms))
 ORDER BY it.id_apuracao_ipi, CASE h.tipo WHEN 'D' THEN 0 ELSE 1 END, it.id_apuracao_ipi_item
