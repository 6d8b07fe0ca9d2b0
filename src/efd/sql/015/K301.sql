SELECT /*PRG# EFDK301*/ 'K301' reg, substr(x.cod_item, 1, 60) cod_item, norva_fis.efd_quantidade(sum(x.qtd)) qtd,
       to_char(x.data_encerramento, 'YYYYMMDD') chave_pai
  FROM norva_fis.efd_producao_terceiros(:codigo_empresa, :data_inicial, :data_final, 1) x
 GROUP BY x.data_encerramento, x.cod_item
 ORDER BY to_char(x.data_encerramento, 'YYYYMMDD'), x.cod_item COLLATE "C"
