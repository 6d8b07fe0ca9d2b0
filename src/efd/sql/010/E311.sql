-- The items of the state's rate-difference rows, one line each.
SELECT /*PRG# EFDE311*/ 'E311' reg, it.codigo_ajuste cod_aj_apur, coalesce(nullif(trim(h.descricao), ''), ' ') descr_compl_aj,
       trunc(coalesce(it.valor, 0), 2) vl_aj_apur, d.uf::text chave_pai
  FROM norva_fis.apuracao_difal d
  JOIN norva_fis.apuracao_difal_item it ON it.id_apuracao_difal = d.id_apuracao_difal
  JOIN norva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
 WHERE d.id_apuracao_icms = :id_apuracao_icms
 ORDER BY d.uf::text COLLATE "C", d.id_apuracao_difal, it.codigo_ajuste COLLATE "C", it.id_historico_icms
