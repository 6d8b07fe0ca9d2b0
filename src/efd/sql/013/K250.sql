-- Items produced by others on the company's account, only for the complete block: per closing
-- day and product, the quantities of the orders of lines of process "B".
SELECT * FROM (
SELECT /*PRG# EFDK250*/ 'K250' reg, to_char(x.dia, 'DDMMYYYY') dt_prod, substr(x.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(sum(x.qtd)) qtd, '1' chave_pai, x.dia data_encerramento, x.cod_item codigo_produto,
       to_char(x.dia, 'YYYYMMDD') || x.cod_item chave
  FROM norva_fis.efd_producao_terceiros_303(:codigo_empresa, :data_inicial, :data_final) x
 WHERE (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0
 GROUP BY x.dia, x.cod_item
 
) x
 ORDER BY chave COLLATE "C"
