-- Entries from producers ("FE") of a municipality of the company's state, per DIPAM item (the
-- item's code without one) and municipality; the unit only when the run lists the units.
SELECT * FROM (
SELECT /*PRG# EFD1400*/ '1400' reg, coalesce(pd.codigo_ipm, v.codigo_material::text) cod_item_ipm,
       to_char(ne.codigo_municipio, 'FM0000000') mun, trunc(sum(coalesce(v.valor_contabil, 0)), 2) valor,
       CASE WHEN :lista_unidade_medida = 'S' THEN trim(v.unidade) END unidade_medida
  FROM norva_fis.v_nota_entrada_icms v
  JOIN norva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = v.sequencial_nota_entrada
  JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms AND a.gera_bloco_1400 = 1
  JOIN norva_fis.empresa e ON e.codigo_empresa = v.codigo_empresa
  JOIN norva_fin.cidade ci ON ci.codigo_municipio_ibge = ne.codigo_municipio AND ci.uf = e.uf
  LEFT JOIN norva_fis.parametro_dipam pd ON pd.codigo_empresa = v.codigo_empresa AND pd.codigo_categoria = ne.codigo_categoria
  LEFT JOIN norva_pec.pecuarista pe ON pe.id_entidade = v.id_entidade
 WHERE ne.origem = 'FE' AND coalesce(v.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND v.data_saida_entrada BETWEEN :data_inicial AND :data_final
   AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND coalesce(pe.tipo_pessoa, ' ') NOT IN ('A', 'C')
 GROUP BY 2, 3, 5
 
) x
 ORDER BY cod_item_ipm COLLATE "C", mun
