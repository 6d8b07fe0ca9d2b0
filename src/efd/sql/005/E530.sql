-- The adjustments behind E520's other debits (IND_AJ 0) and other credits (1): the items of the
-- assessment's IPI assessment and its reversals, so that each kind adds up to its E520 field.
SELECT /*PRG# EFDE530*/ 'E530' reg, x.ind_aj, trunc(x.valor, 2) vl_aj, x.cod_aj, '9' ind_doc, ' ' num_doc,
       coalesce(nullif(substr(trim(norva.tira_acento(translate(x.descricao, E'\r\n\t', '   '))), 1, 250), ''), ' ') descr_aj, '1' chave_pai
  FROM (SELECT CASE h.tipo WHEN 'D' THEN '0' ELSE '1' END ind_aj, it.valor,
               coalesce(nullif(trim(it.codigo_ajuste), ''), CASE h.tipo WHEN 'D' THEN '199' ELSE '099' END) cod_aj,
               coalesce(nullif(trim(it.observacao), ''), h.descricao) descricao, it.id_apuracao_ipi_item ordem
          FROM norva_fis.apuracao_ipi_item it
          JOIN norva_fis.historico_ipi h ON h.id_historico_ipi = it.id_historico_ipi AND h.estorno = 0 AND h.tipo IN ('D', 'C')
         WHERE it.id_apuracao_ipi = :id_apuracao_icms
        UNION ALL
        SELECT '0', p.estorno_debito, '199', 'Estorno de débito', 0
          FROM norva_fis.apuracao_ipi p WHERE p.id_apuracao_ipi = :id_apuracao_icms AND coalesce(p.estorno_debito, 0) > 0
        UNION ALL
        SELECT '1', p.estorno_credito, '099', 'Estorno de crédito', 0
          FROM norva_fis.apuracao_ipi p WHERE p.id_apuracao_ipi = :id_apuracao_icms AND coalesce(p.estorno_credito, 0) > 0) x
 WHERE trunc(x.valor, 2) <> 0
 ORDER BY x.ind_aj, x.ordem
