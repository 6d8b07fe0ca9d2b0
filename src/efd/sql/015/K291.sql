-- The co-products of each joint document; the quantity in the plain number form.
WITH k AS (
/*INCLUI K290*/
)
SELECT /*PRG# EFDK291*/ 'K291' reg, substr(p.cod_item, 1, 60) cod_item, replace(rtrim(rtrim(to_char(sum(p.qtde), 'FM9999999999999990.999999'), '0'), '.'), '.', ',') qtd,
       k.chave chave_pai
  FROM k
  JOIN norva_fis.efd_producao_agrupada(:codigo_empresa, :data_inicial, :data_final, 'PRD', 1, :tipo_agrupamento) p
    ON p.ordem_custo::text || '-' || p.agrupamento = k.cod_doc_op
 GROUP BY k.chave, p.cod_item
 ORDER BY k.chave, p.cod_item COLLATE "C"
