-- The adjustment items of the ST assessments under their state's E200, coded in the ST form: the
-- E200 state, "1" (ICMS-ST), then the kind of the adjustment as the own ICMS codes give it.
SELECT /*PRG# EFDE220*/ 'E220' reg,
       CASE WHEN c.codigo = '' THEN '' ELSE u.uf || '1' || substr(c.codigo, 4) END cod_aj_apur,
       coalesce(nullif(trim(h.descricao), ''), ' ') descr_compl_aj, norva_fis.efd_numero_texto(i.valor) vl_aj_apur, u.uf chave_pai
  FROM (/*INCLUI E200*/
       ) u
  CROSS JOIN LATERAL norva_fis.efd_apuracoes_st_primeiros(u.uf, :data_inicial, :data_final) s
  JOIN norva_fis.v_efd_apuracao_st_item i ON i.id_st = s.id_st
  JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
  CROSS JOIN LATERAL (SELECT norva_fis.efd_codigo_ajuste_primeiros(u.uf, h.tipo, h.estorno) codigo) c
 ORDER BY u.uf COLLATE "C", i.id_historico_icms, s.id_st, i.ordem
