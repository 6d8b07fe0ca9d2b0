-- What came back consumed for the K250 line's order.
SELECT /*PRG# EFDK255*/ 'K255' reg, to_char(c.data_encerramento, 'DDMMYYYY') dt_cons, substr(c.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(sum(c.qtd)) qtd, ' ' cod_ins_subst, c.tipo_material, c.codigo_material, c.unidade codigo_unidade_medida,
       to_char(date_trunc('day', c.data_encerramento), 'YYYYMMDD') || lpad(x.id_tabela_pcp::text, 10, '0') || x.cod_item chave_pai
  FROM norva_fis.efd_consumo_terceiros(:codigo_empresa, :data_inicial, :data_final, 0) c
  JOIN (SELECT DISTINCT id_tabela_pcp, cod_item FROM norva_fis.efd_producao_terceiros(:codigo_empresa, :data_inicial, :data_final, 0)) x
    ON x.id_tabela_pcp = c.id_tabela_pcp
 GROUP BY c.data_encerramento, x.id_tabela_pcp, x.cod_item, c.cod_item, c.tipo_material, c.codigo_material, c.unidade
 ORDER BY to_char(date_trunc('day', c.data_encerramento), 'YYYYMMDD') || lpad(x.id_tabela_pcp::text, 10, '0') || x.cod_item COLLATE "C",
          c.cod_item COLLATE "C"
