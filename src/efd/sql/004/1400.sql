-- Values per item and municipality of Mato Grosso: entries from exempt producers of the state
-- ("E" and the item), and transport services collected there.
WITH v AS (
  SELECT CASE WHEN i.cod_item LIKE 'E%' THEN i.cod_item ELSE 'E' || i.cod_item END cod_item,
         en.codigo_municipio mun, coalesce(i.valor_contabil, 0) valor
    FROM efd_item i
    JOIN norva_mat.nota_entrada ne ON ne.sequencial_nota_entrada = i.sequencial_nota_entrada AND ne.origem IN ('F', 'FE')
    JOIN norva_ven.entidade en ON en.id_entidade = i.id_entidade
   WHERE i.tipo_documento = 0 AND i.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
     AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final AND i.cod_sit NOT IN ('02', '03', '04', '05')
     AND en.uf = 'MT' AND upper(trim(coalesce(en.rg_inscricao, en.inscricao_estadual, 'ISENTO'))) = 'ISENTO'
  UNION ALL
  SELECT 'SERVICO TRANSPORTE', co.codigo_municipio_ibge, coalesce(max(i.valor_total_nota), 0)
    FROM efd_item i
    JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = i.id_nota_fiscal
    JOIN norva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete = s.sequencial_nota_saida
    JOIN norva_fin.cidade co ON co.id_cidade = f.id_cidade_coleta AND co.uf = 'MT'
   WHERE i.registro_efd = 'D100' AND i.tipo_documento = 1
     AND i.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
     AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final AND coalesce(i.situacao_nfe, 'A') <> 'C'
   GROUP BY i.id_nota_fiscal, f.id_frete_ctrc, co.codigo_municipio_ibge)
SELECT /*PRG# EFD1400*/ '1400' reg, v.cod_item, to_char(v.mun, 'FM0000000') mun, norva_fis.efd_valor(sum(v.valor)) valor
  FROM v
 WHERE v.mun IS NOT NULL
 GROUP BY v.cod_item, v.mun
 ORDER BY v.cod_item COLLATE "C", 3
