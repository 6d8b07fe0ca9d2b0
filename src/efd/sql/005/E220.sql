-- The adjustments of each state's substitution assessment, coded by the assessment's state (the
-- state of its E200, also up to 2.0.11) followed by a fixed code by the history's kind and reversal.
SELECT /*PRG# EFDE220*/ 'E220' reg,
       CASE WHEN c.codigo IS NULL THEN ' ' ELSE s.uf || c.codigo END cod_aj_apur,
       coalesce(nullif(trim(h.descricao), ''), ' ') descr_compl_aj, it.valor vl_aj_apur, lpad(s.id_apuracao_icms_st::text, 12, '0') chave_pai
  FROM norva_fis.apuracao_icms_st s
  JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = s.id_apuracao_icms
  JOIN norva_fis.apuracao_icms_st_item it ON it.id_apuracao_icms_st = s.id_apuracao_icms_st
  JOIN norva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
  LEFT JOIN (VALUES ('D', 0, '109999'), ('C', 1, '119999'), ('C', 0, '129999'), ('D', 1, '139999'), ('E', 0, '149999')) c (tipo, estorno, codigo)
    ON c.tipo = h.tipo AND c.estorno = coalesce(h.estorno, 0)
 WHERE s.id_apuracao_icms = :id_apuracao_icms
 ORDER BY 5, it.id_historico_icms, it.id_apuracao_icms_st_item
