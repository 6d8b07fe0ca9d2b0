-- Up to 2.0.11: the municipalities' share of Mato Grosso, whatever the assessment asks: purchases
-- from exempt producers of Mato Grosso ("FE") at their line totals, exits carried on a freight
-- record collected there and, in 2.0.11, exits on a CT-e that starts there, each at its total
-- once; per item (as block 0 declares it) and the note's municipality.
WITH saidas AS (
  SELECT DISTINCT ON (v.id_nota_fiscal) v.id_nota_fiscal, v.codigo_material, e.codigo_municipio, coalesce(v.valor_total_nota, 0) valor
    FROM norva_fis.v_nota_saida_icms v
    LEFT JOIN norva_ven.entidade e ON e.id_entidade = v.id_entidade
   WHERE coalesce(v.situacao_nfe, ' ') NOT IN ('C', 'G') AND v.cod_sit NOT IN ('02', '03', '04', '05')
     AND v.data_emissao BETWEEN :data_inicial AND :data_final
     AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   ORDER BY v.id_nota_fiscal, v.id_item_nota),
linhas AS (
  SELECT norva_fis.efd_codigo_item(0, v.codigo_material) cod_item, ne.codigo_municipio mun, coalesce(v.valor_contabil, 0) valor
    FROM norva_fis.v_nota_entrada_icms v
    JOIN norva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = v.sequencial_nota_entrada
   WHERE ne.origem = 'FE' AND upper(trim(v.rg_inscricao)) = 'ISENTO' AND v.uf = 'MT'
     AND v.cod_sit NOT IN ('02', '03', '04', '05') AND coalesce(v.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND greatest(v.data_saida_entrada, v.data_emissao) BETWEEN :data_inicial AND :data_final
     AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
  UNION ALL
  SELECT s.codigo_material::text, s.codigo_municipio, s.valor
    FROM saidas s
   WHERE :CTE_MT_1400 = 1
     AND EXISTS (SELECT 1 FROM norva_fis.cte ct JOIN norva_fin.cidade ci ON ci.id_cidade = ct.id_cidade_inicio_prestacao AND ci.uf = 'MT'
                  WHERE ct.id_nota_fiscal = s.id_nota_fiscal)
  UNION ALL
  SELECT s.codigo_material::text, s.codigo_municipio, s.valor
    FROM saidas s
   WHERE EXISTS (SELECT 1 FROM norva_mat.nota_saida ns
                   JOIN norva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete = ns.sequencial_nota_saida
                   JOIN norva_fin.cidade ci ON ci.id_cidade = f.id_cidade_coleta AND ci.uf = 'MT'
                  WHERE ns.id_nota_fiscal = s.id_nota_fiscal))
SELECT * FROM (
SELECT /*PRG# EFD1400*/ '1400' reg, l.cod_item, to_char(l.mun, 'FM0000000') mun, trunc(sum(l.valor), 2) valor,
       NULL::text unidade_medida
  FROM linhas l
 WHERE l.cod_item IS NOT NULL AND l.mun IS NOT NULL
 GROUP BY 2, 3
) x
 ORDER BY cod_item COLLATE "C", mun
