-- Entries from producers ("FE") and of supplies ("ES") per DIPAM item and municipality of the
-- company's state; the unit only when the run lists the units. Layouts 016 and 015: the producers'
-- entries alone, without a DIPAM parameter of the category, always one line per unit.
SELECT /*PRG# EFD1400*/ '1400' reg, coalesce(pd.codigo_ipm, v.codigo_material::text) cod_item_ipm,
       to_char(ne.codigo_municipio, 'FM0000000') mun, trunc(sum(v.valor_contabil), 2) valor,
       CASE WHEN :lista_unidade_medida = 'S' OR CAST(:COD_VER AS text) IN ('015', '016') THEN trim(v.unidade) END unidade_medida
  FROM norva_fis.v_nota_entrada_icms v
  JOIN norva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = v.sequencial_nota_entrada
  JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms AND a.gera_bloco_1400 = 1
  JOIN norva_fis.empresa e ON e.codigo_empresa = v.codigo_empresa
  LEFT JOIN norva_fis.parametro_dipam pd ON pd.codigo_empresa = v.codigo_empresa AND pd.codigo_categoria = ne.codigo_categoria
  JOIN norva_fin.cidade ci ON ci.codigo_municipio_ibge = ne.codigo_municipio AND ci.uf = e.uf
  LEFT JOIN norva_pec.pecuarista pe ON pe.id_entidade = v.id_entidade
 WHERE (pd.codigo_empresa IS NOT NULL OR CAST(:COD_VER AS text) IN ('015', '016'))
   AND (ne.origem = 'FE' OR (ne.origem = 'ES' AND CAST(:COD_VER AS text) NOT IN ('015', '016'))) AND coalesce(v.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND v.data_saida_entrada BETWEEN :data_inicial AND :data_final
   AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND coalesce(pe.tipo_pessoa, ' ') NOT IN ('A', 'C')
 GROUP BY 2, 3, 5
 ORDER BY 2, 3, 5
