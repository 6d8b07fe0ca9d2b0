SELECT /*PRG# EFDE111*/ 'E111' reg, a.codigo_ajuste cod_aj_apur, coalesce(nullif(a.descricao, ''), ' ') descr_compl_aj,
       a.valor vl_aj_apur, '1' chave_pai, a.chave
  FROM norva_fis.efd_ajustes_e111(:id_apuracao_icms, :COD_VER) a
 ORDER BY a.chave COLLATE "C"
