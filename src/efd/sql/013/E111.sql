-- In the order of their histories (from 015 on, by their groups); E112 and E113 follow the line of their own item.
SELECT /*PRG# EFDE111*/ 'E111' reg, a.codigo_ajuste cod_aj_apur, coalesce(nullif(a.descricao, ''), ' ') descr_compl_aj,
       a.valor vl_aj_apur, '1' chave_pai, a.chave
  FROM (SELECT * FROM norva_fis.efd_ajustes_e111_303(:id_apuracao_icms, CAST(:COD_VER AS text)) WHERE CAST(:COD_VER AS text) < '010' OR CAST(:COD_VER AS text) IN ('013', '014')
        UNION ALL
        SELECT * FROM norva_fis.efd_ajustes_e111(:id_apuracao_icms, CAST(:COD_VER AS text)) WHERE CAST(:COD_VER AS text) BETWEEN '010' AND '012' OR CAST(:COD_VER AS text) >= '015') a
 ORDER BY a.chave COLLATE "C"
