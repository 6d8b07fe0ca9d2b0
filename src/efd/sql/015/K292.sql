-- Consumed in each closed joint document's window: the cuts of the raw materials of its own
-- co-products' groups, the carcasses quartered for its co-products, the inputs of the joint
-- orders closed in the window, and the offal shared by each co-product's weight.
WITH k AS (
/*INCLUI K290*/
),
pc AS MATERIALIZED (  -- the joint production, read once for the co-products and their items
  SELECT * FROM norva_fis.efd_producao_agrupada(:codigo_empresa, :data_inicial, :data_final, 'PRD', 1, :tipo_agrupamento)),
co AS (
  SELECT DISTINCT k.chave, k.dt_inicio ini, k.dt_final fim, pr.id_grupo
    FROM k
    JOIN pc p ON p.ordem_custo::text || '-' || p.agrupamento = k.cod_doc_op
    JOIN norva_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
   WHERE k.dt_final IS NOT NULL),
itens AS (
  SELECT k.chave, k.dt_inicio ini, k.dt_final fim, p.sequencial_produto, sum(p.qtde) qtde
    FROM k
    JOIN pc p ON p.ordem_custo::text || '-' || p.agrupamento = k.cod_doc_op
   WHERE k.dt_final IS NOT NULL
   GROUP BY k.chave, k.dt_inicio, k.dt_final, p.sequencial_produto),
tendal AS (
  SELECT i.chave, 2 fonte, q.cod_item, sum(q.qtd) qtd
    FROM itens i CROSS JOIN LATERAL norva_fis.efd_consumo_quarteio(i.ini, i.fim, i.sequencial_produto, 1) q
   GROUP BY i.chave, q.cod_item),
miudos AS (  -- the offal function called, not inlined: planned only when a document has co-products
  SELECT i.chave, 5 fonte, m.cod_item, round(sum(m.cabecas * i.qtde / m.rendimento), 6) qtd
    FROM itens i CROSS JOIN LATERAL norva_fis.efd_consumo_miudos(:codigo_empresa, i.ini, i.fim, i.sequencial_produto, 1) WITH ORDINALITY m
   WHERE m.rendimento > 0
   GROUP BY i.chave, m.cod_item),
cortes AS (
  SELECT co.chave, 1 fonte, w.codigo_produto::text cod_item, round(sum(d.peso), 6) qtd
    FROM co
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = co.id_grupo
    JOIN norva_pec.pesagem_desossa d ON d.sequencial_produto = gm.sequencial_produto
     AND d.data_movimento >= co.ini AND d.data_movimento < co.fim + interval '1 day'
    JOIN norva_ven.produto w ON w.sequencial_produto = d.sequencial_produto
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = d.id_tabela_pcp AND t.producao_conjunta = 1
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    LEFT JOIN norva_pcp.lote_entrada le ON le.id_lote_entrada = d.id_lote_entrada
    LEFT JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
   WHERE coalesce(pl.sobra_producao, 0) = 0
   GROUP BY co.chave, w.codigo_produto),
insumos AS (
  SELECT k.chave, 4 fonte, 'M' || ir.codigo_material::text cod_item, sum(ir.quantidade_retirada) qtd
    FROM k
    JOIN norva_pcp.tabela_pcp t ON t.producao_conjunta = 1 AND t.data_encerramento >= k.dt_inicio
     AND t.data_encerramento < k.dt_final + interval '1 day'
    JOIN norva_mat.requisicao rq ON rq.id_tabela_pcp = t.id_tabela_pcp
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = rq.codigo_almoxarifado
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    JOIN norva_mat.item_requisicao ir ON ir.id_requisicao = rq.id_requisicao
   WHERE k.dt_final IS NOT NULL
   GROUP BY k.chave, ir.codigo_material
  HAVING sum(ir.quantidade_retirada) > 0)
SELECT /*PRG# EFDK292*/ 'K292' reg, substr(l.cod_item, 1, 60) cod_item, norva_fis.efd_quantidade(l.qtd) qtd, l.chave chave_pai
  FROM (SELECT * FROM cortes UNION ALL SELECT * FROM tendal UNION ALL SELECT * FROM insumos UNION ALL SELECT * FROM miudos) l
 ORDER BY l.chave, l.fonte, l.cod_item COLLATE "C"
