SELECT /*PRG# EFDK302*/ 'K302' reg, substr(c.cod_item, 1, 60) cod_item, norva_fis.efd_quantidade(sum(c.qtd)) qtd,
       c.codigo_material, c.tipo_material, c.unidade codigo_unidade_medida, to_char(date_trunc('day', c.data_encerramento), 'YYYYMMDD') chave_pai
  FROM norva_fis.efd_consumo_terceiros(:codigo_empresa, :data_inicial, :data_final, 1) c
 GROUP BY date_trunc('day', c.data_encerramento), c.cod_item, c.codigo_material, c.tipo_material, c.unidade
 ORDER BY to_char(date_trunc('day', c.data_encerramento), 'YYYYMMDD'), c.cod_item COLLATE "C"
