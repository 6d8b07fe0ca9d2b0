-- Items produced by others for the company, per closing day, product and order.
SELECT /*PRG# EFDK250*/ 'K250' reg, to_char(x.data_encerramento, 'DDMMYYYY') dt_prod, substr(x.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(sum(x.qtd)) qtd, '1' chave_pai, x.id_tabela_pcp, sum(x.qtd) quantidade,
       to_char(x.data_encerramento, 'YYYYMMDD') || lpad(x.id_tabela_pcp::text, 10, '0') || x.cod_item chave
  FROM norva_fis.efd_producao_terceiros(:codigo_empresa, :data_inicial, :data_final, 0) x
 GROUP BY x.data_encerramento, x.cod_item, x.id_tabela_pcp
 ORDER BY to_char(x.data_encerramento, 'YYYYMMDD') || lpad(x.id_tabela_pcp::text, 10, '0') || x.cod_item COLLATE "C"
