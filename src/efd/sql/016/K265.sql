-- Consumed in each closed reprocessing: the cuts of the order (raw materials of the product's
-- group, the product itself included) in proportion to their weights, the carcasses quartered
-- for it, then its inputs.
WITH k AS (
/*INCLUI K260*/
),
w AS (
  SELECT k.chave, k.id_tabela_pcp, k.qtde_enc, k.dt_inicio ini, k.dt_final fim, pp.sequencial_produto, pp.id_grupo
    FROM k JOIN norva_ven.produto pp ON pp.codigo_produto = k.cod_item
   WHERE k.dt_final IS NOT NULL),
cortes AS (
  SELECT w.chave, pr.codigo_produto::text cod_item, sum(d.peso) peso
    FROM w
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = w.id_tabela_pcp AND t.operacao = 'R'
    JOIN norva_pec.pesagem_desossa d ON d.id_tabela_pcp = w.id_tabela_pcp
     AND d.data_movimento >= w.ini AND d.data_movimento < w.fim + interval '1 day'
     AND (d.sequencial_produto = w.sequencial_produto
          OR d.sequencial_produto IN (SELECT gm.sequencial_produto FROM norva_pcp.grupo_materia_prima gm WHERE gm.id_grupo = w.id_grupo))
    JOIN norva_ven.produto pr ON pr.sequencial_produto = d.sequencial_produto
   GROUP BY w.chave, pr.codigo_produto),
tendal AS (
  SELECT w.chave, q.cod_item, q.qtd FROM w CROSS JOIN LATERAL norva_fis.efd_consumo_quarteio(w.ini, w.fim, w.sequencial_produto, 0, w.id_tabela_pcp) q),
insumos AS (
  SELECT w.chave, 'M' || ir.codigo_material::text cod_item, sum(ir.quantidade_retirada) qtd
    FROM w
    JOIN norva_mat.requisicao rq ON rq.id_tabela_pcp = w.id_tabela_pcp
    JOIN norva_mat.item_requisicao ir ON ir.id_requisicao = rq.id_requisicao
   GROUP BY w.chave, ir.codigo_material
  HAVING sum(ir.quantidade_retirada) > 0),
l AS (
  SELECT c.chave, 1 fonte, c.cod_item, round(w.qtde_enc * c.peso / sum(c.peso) OVER (PARTITION BY c.chave), 6) qtd
    FROM cortes c JOIN w ON w.chave = c.chave
  UNION ALL
  SELECT t.chave, 2, t.cod_item, t.qtd FROM tendal t
  UNION ALL
  SELECT i.chave, 4, i.cod_item, i.qtd FROM insumos i)
SELECT /*PRG# EFDK265*/ 'K265' reg, substr(l.cod_item, 1, 60) cod_item, norva_fis.efd_quantidade(l.qtd) qtd_cons, '0' qtd_ret,
       l.chave chave_pai
  FROM l
 ORDER BY l.chave, l.fonte, l.cod_item COLLATE "C"
