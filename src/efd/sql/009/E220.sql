SELECT /*PRG# EFDE220*/ 'E220' reg, it.codigo_ajuste cod_aj_apur, coalesce(nullif(trim(h.descricao), ''), ' ') descr_compl_aj,
       it.valor vl_aj_apur, lpad(s.id_apuracao_icms_st::text, 12, '0') chave_pai
  FROM norva_fis.apuracao_icms_st s
  JOIN norva_fis.apuracao_icms_st_item it ON it.id_apuracao_icms_st = s.id_apuracao_icms_st
  JOIN norva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
 WHERE s.id_apuracao_icms = :id_apuracao_icms
 ORDER BY 5, it.id_historico_icms, it.id_apuracao_icms_st_item
