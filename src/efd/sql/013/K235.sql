-- Items consumed for each K230 line between its start and its end (none while it has no end):
-- the deboning of the raw materials of the product's group in proportion to their weights, the
-- carcasses quartered into the product, the offal (heads slaughtered, shared by the group's
-- yield weight), then the inputs requisitioned for the product; each with the sheet item it
-- stands in for.
WITH k AS (
/*INCLUI K230*/
),
w AS (
  SELECT k.chave, k.cod_item, k.qtde_enc, k.dt_inicio ini, k.dt_final fim, pp.sequencial_produto, pp.id_grupo
    FROM k JOIN norva_ven.produto pp ON pp.sequencial_produto = k.sequencial_produto
   WHERE k.dt_final IS NOT NULL),
desossa AS (
  SELECT w.chave, pr.codigo_produto::text cod_item, pr.codigo_material, trim(pr.codigo_unidade_medida) unid, sum(d.peso) peso,
         max(d.data_movimento) data
    FROM w
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = w.id_grupo AND gm.sequencial_produto <> w.sequencial_produto
    JOIN norva_pec.pesagem_desossa d ON d.sequencial_produto = gm.sequencial_produto
     AND d.data_movimento >= w.ini AND d.data_movimento < w.fim + interval '1 day'
    JOIN norva_ven.produto pr ON pr.sequencial_produto = d.sequencial_produto
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = d.id_tabela_pcp
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    LEFT JOIN norva_pcp.lote_entrada le ON le.id_lote_entrada = d.id_lote_entrada
    LEFT JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
   WHERE coalesce(pl.sobra_producao, 0) = 0
   GROUP BY w.chave, pr.codigo_produto, pr.codigo_material, pr.codigo_unidade_medida),
tendal AS (
  SELECT w.chave, q.cod_item, q.unid, q.qtd, q.data
    FROM w CROSS JOIN LATERAL norva_fis.efd_consumo_quarteio(w.ini, w.fim, w.sequencial_produto, 0) q),
miudos AS (
  SELECT w.chave, m.cod_item, m.unid, round(m.cabecas * w.qtde_enc / m.rendimento, 6) qtd, m.data
    FROM w CROSS JOIN LATERAL norva_fis.efd_consumo_miudos(:codigo_empresa, w.ini, w.fim, w.sequencial_produto, 0) m
   WHERE m.rendimento > 0),
insumos AS (
  SELECT w.chave, 'M' || ir.codigo_material::text cod_item, ir.codigo_material, trim(m.unidade) unid,
         coalesce(m.tipo_material, 'M') tipo_material, sum(ir.quantidade_retirada) qtd, max(ir.data_atendimento) data
    FROM w
    JOIN norva_mat.requisicao rq ON rq.sequencial_produto = w.sequencial_produto
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = rq.codigo_almoxarifado
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    JOIN norva_mat.item_requisicao ir ON ir.id_requisicao = rq.id_requisicao
     AND date_trunc('day', ir.data_atendimento) BETWEEN w.ini AND w.fim
    JOIN norva_mat.material m ON m.codigo_material = ir.codigo_material
   GROUP BY w.chave, ir.codigo_material, m.unidade, m.tipo_material
  HAVING sum(ir.quantidade_retirada) > 0),
linhas AS MATERIALIZED (
  SELECT d.chave, 1 fonte, d.cod_item, d.codigo_material, d.unid, 'P' tipo_material, d.data,
         round(w.qtde_enc * d.peso / sum(d.peso) OVER (PARTITION BY d.chave), 6) qtd
    FROM desossa d JOIN w ON w.chave = d.chave
  UNION ALL
  SELECT t.chave, 2, t.cod_item, NULL, t.unid, 'P', t.data, t.qtd FROM tendal t
  UNION ALL
  SELECT m.chave, 3, m.cod_item, NULL, m.unid, 'P', m.data, m.qtd FROM miudos m
  UNION ALL
  SELECT i.chave, 4, i.cod_item, i.codigo_material, i.unid, i.tipo_material, i.data, i.qtd FROM insumos i)
SELECT /*PRG# EFDK235*/ 'K235' reg, to_char(l.data, 'DDMMYYYY') dt_saida, substr(l.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(l.qtd) qtd, coalesce(norva_fis.efd_insumo_substituido(w.cod_item, l.material), ' ') cod_ins_subst,
       l.unid, l.tipo_material, l.material codigo_material, l.chave chave_pai
  FROM (SELECT l.*, coalesce(l.codigo_material,
                              (SELECT max(p.codigo_material) FROM norva_ven.produto p WHERE p.codigo_produto = l.cod_item)) material
          FROM linhas l) l
  JOIN w ON w.chave = l.chave
 ORDER BY l.chave, l.fonte, l.cod_item COLLATE "C"
