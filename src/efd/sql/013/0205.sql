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
mudancas AS (
  SELECT l.*, row_number() OVER (PARTITION BY l.chave ORDER BY l.data DESC, l.id_parametro_log DESC) ordem
    FROM norva.parametro_log l
   WHERE l.tabela = 'NORVA_MAT.MATERIAL' AND l.coluna = 'DESCRICAO'
     AND l.data >= :data_inicial AND l.data < :data_final + interval '1 day'
     AND coalesce(l.valor_anterior, ' ') <> coalesce(l.valor_novo, ' '))
SELECT /*PRG# EFD0205*/ '0205' reg, coalesce(nullif(trim(m.valor_anterior), ''), 'SEM DESCRICAO ANTERIOR') descr_ant_item,
       to_char(coalesce((SELECT min(a.data) FROM norva.parametro_log a
                          WHERE a.tabela = m.tabela AND a.coluna = m.coluna AND a.chave = m.chave
                            AND a.valor_novo = m.valor_anterior AND a.data >= :data_inicial AND a.data <= m.data),
                        mat.data_cadastro, :data_inicial), 'DDMMYYYY') dt_ini,
       to_char(m.data, 'DDMMYYYY') dt_fim, ' ' cod_ant_item, it.cod_item chave_pai
  FROM itens it
  JOIN mudancas m ON m.chave = it.codigo_material::text AND m.ordem = 1
  LEFT JOIN norva_mat.material mat ON mat.codigo_material = it.codigo_material
 ORDER BY it.cod_item COLLATE "C"
