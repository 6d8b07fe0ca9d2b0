-- Credit adjustments of the assessment and of its partial assessments.
SELECT /*PRG# EFDE530*/ 'E530' reg, '1' ind_aj, trunc(it.valor, 2) vl_aj, coalesce(it.codigo_ajuste, ' ') cod_aj, '9' ind_doc,
       ' ' num_doc,
       coalesce(nullif(substr(trim(norva.tira_acento(translate(it.observacao, E'\r\n\t', '   '))), 1, 250), ''), ' ') descr_aj,
       '1' chave_pai
  FROM norva_fis.apuracao_ipi_item it JOIN norva_fis.historico_ipi h ON h.id_historico_ipi = it.id_historico_ipi
 WHERE h.tipo = 'C' AND h.estorno = 0
   AND (it.id_apuracao_ipi = :id_apuracao_icms
        OR it.id_apuracao_ipi IN (SELECT r.id_apuracao_icms_parcial FROM norva_fis.relacionamento_apuracao_icms r
                                   WHERE r.id_apuracao_icms_principal = :id_apuracao_icms))
 ORDER BY it.id_apuracao_ipi, it.id_apuracao_ipi_item
