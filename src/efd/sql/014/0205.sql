-- The item's latest description change of the period (latest date first, then the latest
-- entry), with the day its previous description began.
WITH itens AS (
  SELECT DISTINCT i.cod_item, i.codigo_material
    FROM efd_item i
   WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND i.data_periodo BETWEEN :data_inicial AND :data_final
     AND i.cod_sit NOT IN ('02', '03')
     AND trunc(i.quantidade, 3) > 0
     AND ((i.registro_efd = 'C100' AND i.cod_mod IN ('01', '1B', '04', '55')) OR i.registro_efd = 'C400')),
-- the changes of the material's name and, for an item coded as a product, of the product's
-- descriptions (the product the code names, else the material's main one)
fontes AS (
  SELECT it.cod_item, 'NORVA_MAT.MATERIAL' tabela, it.codigo_material::text chave FROM itens it WHERE it.codigo_material IS NOT NULL
  UNION
  SELECT it.cod_item, 'NORVA_VEN.PRODUTO', p.codigo_produto::text
    FROM itens it
    JOIN norva_ven.produto p ON p.codigo_produto = it.cod_item
                             OR (p.codigo_material = it.codigo_material AND coalesce(p.principal, 1) = 1)
   WHERE it.cod_item IS DISTINCT FROM 'M' || it.codigo_material::text),
mudancas AS (
  SELECT f.cod_item, l.*, row_number() OVER (PARTITION BY f.cod_item ORDER BY l.data DESC, l.id_parametro_log DESC) ordem
    FROM fontes f
    JOIN norva.parametro_log l ON l.tabela = f.tabela AND l.chave = f.chave
   WHERE (l.tabela = 'NORVA_MAT.MATERIAL' AND l.coluna = 'DESCRICAO'
          OR l.tabela = 'NORVA_VEN.PRODUTO' AND l.coluna IN ('DESCRICAO', 'DESCRICAO_FATURAMENTO', 'DESCRICAO_EXPORTACAO'))
     AND l.data >= :data_inicial AND l.data < :data_final + interval '1 day'
     AND coalesce(l.valor_anterior, ' ') <> coalesce(l.valor_novo, ' '))
SELECT /*PRG# EFD0205*/ '0205' reg, coalesce(nullif(trim(m.valor_anterior), ''), 'SEM DESCRICAO ANTERIOR') descr_ant_item,
       to_char(coalesce((SELECT min(a.data) FROM norva.parametro_log a
                          WHERE a.tabela = m.tabela AND a.coluna = m.coluna AND a.chave = m.chave
                            AND a.valor_novo = m.valor_anterior AND a.data >= :data_inicial AND a.data <= m.data),
                        mat.data_cadastro, :data_inicial), 'DDMMYYYY') dt_ini,
       to_char(m.data, 'DDMMYYYY') dt_fim, ' ' cod_ant_item, it.cod_item chave_pai
  FROM (SELECT DISTINCT ON (cod_item) cod_item, codigo_material FROM itens ORDER BY cod_item, codigo_material) it
  JOIN mudancas m ON m.cod_item = it.cod_item AND m.ordem = 1
  LEFT JOIN norva_mat.material mat ON mat.codigo_material = it.codigo_material
 ORDER BY it.cod_item COLLATE "C"
