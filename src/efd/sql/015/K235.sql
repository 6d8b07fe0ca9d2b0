-- Items consumed for each K230 line in its window (its start to its end, or the period's end
-- while open): the deboning of the raw materials of the product's group in proportion to their
-- weights (the product itself left out), the carcasses quartered into the product, the offal
-- (heads slaughtered, shared by weight), then the inputs requisitioned for the product.
-- Layouts 016 and 015 name the item the consumed one stands in for on the product's technical
-- sheet (blank when none: the field names an item of 0200); 015 leaves out the products without a sheet and keeps the product itself in the deboning.
WITH k AS (
/*INCLUI K230*/
),
w AS (
  SELECT k.chave, k.cod_item, k.qtde_enc, k.dt_inicio ini, coalesce(k.dt_final, CAST(:data_final AS timestamp)) fim, pp.sequencial_produto,
         pp.id_grupo
    FROM k JOIN norva_ven.produto pp ON pp.codigo_produto = k.cod_item),
desossa AS (
  SELECT w.chave, pr.codigo_produto::text cod_item, trim(pr.codigo_unidade_medida) unid, sum(d.peso) peso, max(d.data_movimento) data
    FROM w
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = w.id_grupo
     AND (gm.sequencial_produto <> w.sequencial_produto OR CAST(:COD_VER AS text) = '015')
    JOIN norva_pec.pesagem_desossa d ON d.sequencial_produto = gm.sequencial_produto
     AND d.data_movimento >= w.ini AND d.data_movimento < w.fim + interval '1 day'
    JOIN norva_ven.produto pr ON pr.sequencial_produto = d.sequencial_produto
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = d.id_tabela_pcp AND coalesce(t.producao_conjunta, 0) = 0
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    LEFT JOIN norva_pcp.lote_entrada le ON le.id_lote_entrada = d.id_lote_entrada
    LEFT JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
   WHERE coalesce(pl.sobra_producao, 0) = 0
   GROUP BY w.chave, pr.codigo_produto, pr.codigo_unidade_medida),
tendal AS (
  SELECT w.chave, q.* FROM w CROSS JOIN LATERAL norva_fis.efd_consumo_quarteio(w.ini, w.fim, w.sequencial_produto, 0) q),
miudos AS (
  SELECT w.chave, m.cod_item, m.unid, m.data, round(m.cabecas * w.qtde_enc / m.rendimento, 6) qtd
    FROM w CROSS JOIN LATERAL norva_fis.efd_consumo_miudos(:codigo_empresa, w.ini, w.fim, w.sequencial_produto, 0) m
   WHERE m.rendimento > 0),
insumos AS (
  SELECT w.chave, 'M' || ir.codigo_material::text cod_item, trim(m.unidade) unid, sum(ir.quantidade_retirada) qtd,
         max(ir.data_atendimento) data
    FROM w
    JOIN norva_mat.requisicao rq ON rq.sequencial_produto = w.sequencial_produto
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = rq.id_tabela_pcp AND coalesce(t.producao_conjunta, 0) = 0
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = rq.codigo_almoxarifado
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    JOIN norva_mat.item_requisicao ir ON ir.id_requisicao = rq.id_requisicao
     AND date_trunc('day', ir.data_atendimento) BETWEEN w.ini AND w.fim
    JOIN norva_mat.material m ON m.codigo_material = ir.codigo_material
   GROUP BY w.chave, ir.codigo_material, m.unidade
  HAVING sum(ir.quantidade_retirada) > 0),
linhas AS MATERIALIZED (
  SELECT d.chave, 1 fonte, d.cod_item, d.unid, d.data,
         round(w.qtde_enc * d.peso / sum(d.peso) OVER (PARTITION BY d.chave), 6) qtd
    FROM desossa d JOIN w ON w.chave = d.chave
  UNION ALL
  SELECT t.chave, 2, t.cod_item, t.unid, t.data, t.qtd FROM tendal t
  UNION ALL
  SELECT m.chave, 3, m.cod_item, m.unid, m.data, m.qtd FROM miudos m
  UNION ALL
  SELECT i.chave, 4, i.cod_item, i.unid, i.data, i.qtd FROM insumos i)
SELECT /*PRG# EFDK235*/ 'K235' reg, to_char(greatest(l.data, w.ini), 'DDMMYYYY') dt_saida, substr(l.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(l.qtd) qtd,
       CASE WHEN CAST(:COD_VER AS text) IN ('015', '016') THEN coalesce(s.item, ' ') ELSE ' ' END cod_ins_subst,
       l.unid, l.chave chave_pai, CASE WHEN CAST(:COD_VER AS text) IN ('015', '016') THEN s.item END item_substituido
  FROM linhas l JOIN w ON w.chave = l.chave
 CROSS JOIN LATERAL (SELECT norva_fis.efd_insumo_substituido(w.cod_item,
                              CASE WHEN l.cod_item ~ '^M[0-9]+$' THEN substr(l.cod_item, 2)::numeric
                                   ELSE (SELECT max(p.codigo_material) FROM norva_ven.produto p WHERE p.codigo_produto = l.cod_item) END) item) s
 WHERE CAST(:COD_VER AS text) <> '015' OR EXISTS (SELECT 1 FROM norva_pcp.ficha_tecnica f WHERE f.codigo_produto = w.cod_item)
 ORDER BY l.chave, l.fonte, l.cod_item COLLATE "C"
