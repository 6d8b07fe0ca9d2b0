-- Layouts 010 to 012: joint orders too (in the offal's yield weight as well), only for products
-- with a technical sheet (the offal's yield weight too: batches and weighings of products without
-- one left out), the day of the consumption as it is, and the sheet's item a consumed
-- substitute stands for (the product of a weighed, quartered or offal item, the material of a
-- requisitioned input coded as 0200 declares it, "M" and the material; the offal's yield not
-- split by it).
-- Items consumed for each K230 line in its window (its start to its end, or the period's end
-- while open): the deboning of the raw materials of the product's group in proportion to their
-- weights (the product itself left out), the carcasses quartered into the product, the offal
-- (heads slaughtered, shared by the group's yield weight), then the inputs requisitioned for it.
WITH k AS (
/*INCLUI K230*/
),
w AS (
  SELECT k.chave, k.cod_item, k.qtde_enc, k.dt_inicio ini, coalesce(k.dt_final, CAST(:data_final AS timestamp)) fim, pp.sequencial_produto,
         pp.id_grupo
    FROM k JOIN norva_ven.produto pp ON pp.codigo_produto = k.cod_item
   WHERE EXISTS (SELECT 1 FROM norva_pcp.ficha_tecnica f WHERE f.codigo_produto = k.cod_item)),
desossa AS (
  SELECT w.chave, pr.codigo_produto::text cod_item, trim(pr.codigo_unidade_medida) unid, sum(d.peso) peso, max(d.data_movimento) data,
         w.cod_item produzido, pr.codigo_material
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
   GROUP BY w.chave, pr.codigo_produto, pr.codigo_unidade_medida, w.cod_item, pr.codigo_material),
tendal AS (
  SELECT w.chave, q.cod_item, q.unid, sum(q.qtd) qtd, max(q.data) data, w.cod_item produzido
    FROM w CROSS JOIN LATERAL (SELECT * FROM norva_fis.efd_consumo_quarteio(w.ini, w.fim, w.sequencial_produto, 0)
                               UNION ALL
                               SELECT * FROM norva_fis.efd_consumo_quarteio(w.ini, w.fim, w.sequencial_produto, 1)) q
   GROUP BY w.chave, q.cod_item, q.unid, w.cod_item),
miudos AS (
  SELECT w.chave, m.cod_item, m.unid, m.data, round(m.cabecas * w.qtde_enc / m.rendimento, 6) qtd, w.cod_item produzido
    FROM w CROSS JOIN LATERAL norva_fis.efd_consumo_miudos(:codigo_empresa, w.ini, w.fim, w.sequencial_produto, NULL, true) m
   WHERE m.rendimento > 0),
insumos AS (
  SELECT w.chave, 'M' || ir.codigo_material::text cod_item, trim(m.unidade) unid, sum(ir.quantidade_retirada) qtd,
         max(ir.data_atendimento) data, w.cod_item produzido, ir.codigo_material
    FROM w
    JOIN norva_mat.requisicao rq ON rq.sequencial_produto = w.sequencial_produto
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = rq.id_tabela_pcp
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = rq.codigo_almoxarifado
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    JOIN norva_mat.item_requisicao ir ON ir.id_requisicao = rq.id_requisicao
     AND date_trunc('day', ir.data_atendimento) BETWEEN w.ini AND w.fim
    JOIN norva_mat.material m ON m.codigo_material = ir.codigo_material
   GROUP BY w.chave, ir.codigo_material, m.unidade, w.cod_item
  HAVING sum(ir.quantidade_retirada) > 0),
substitutos AS (
  SELECT f.codigo_produto produzido, fi.codigo_material item, fs.codigo_material substituto
    FROM norva_pcp.ficha_tecnica f
    JOIN norva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = f.id_ficha_tecnica
    JOIN norva_pcp.ficha_tecnica_item_sub fs ON fs.id_ficha_tecnica_item = fi.id_ficha_tecnica_item),
linhas AS (
  SELECT d.chave, 1 fonte, d.cod_item, d.unid, d.data,
         round(w.qtde_enc * d.peso / sum(d.peso) OVER (PARTITION BY d.chave), 6) qtd, s.produto subst
    FROM desossa d JOIN w ON w.chave = d.chave
    LEFT JOIN LATERAL (SELECT max(sp.codigo_produto::text) produto FROM substitutos x
                         JOIN norva_ven.produto sp ON sp.codigo_material = x.item
                        WHERE x.produzido = d.produzido AND x.substituto = d.codigo_material) s ON true
  UNION ALL
  SELECT c.chave, c.fonte, c.cod_item, c.unid, c.data, c.qtd, s.produto
    FROM (SELECT t.chave, 2 fonte, t.cod_item, t.unid, t.data, t.qtd, t.produzido FROM tendal t
          UNION ALL
          SELECT m.chave, 3, m.cod_item, m.unid, m.data, m.qtd, m.produzido FROM miudos m) c
    LEFT JOIN LATERAL (SELECT max(sp.codigo_produto::text) produto FROM substitutos x
                         JOIN norva_ven.produto sp ON sp.codigo_material = x.item
                        WHERE x.produzido = c.produzido
                          AND x.substituto = (SELECT max(p.codigo_material) FROM norva_ven.produto p WHERE p.codigo_produto::text = c.cod_item)) s ON true
  UNION ALL
  SELECT i.chave, 4, i.cod_item, i.unid, i.data, i.qtd, s.material
    FROM insumos i
    LEFT JOIN LATERAL (SELECT 'M' || max(x.item)::text material FROM substitutos x
                        WHERE x.produzido = i.produzido AND x.substituto = i.codigo_material) s ON true)
SELECT /*PRG# EFDK235*/ 'K235' reg, to_char(l.data, 'DDMMYYYY') dt_saida, substr(l.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(l.qtd) qtd, coalesce(substr(l.subst, 1, 60), ' ') cod_ins_subst, l.unid, l.chave chave_pai,
       substr(l.subst, 1, 60) item_substituido
  FROM linhas l JOIN w ON w.chave = l.chave
 ORDER BY l.chave, l.fonte, l.cod_item COLLATE "C"
