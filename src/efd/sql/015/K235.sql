-- Items consumed for each K230 line in its window (its start to its end, or the period's end
-- while open): the deboning of the raw materials of the product's group in proportion to their
-- weights (the product itself left out), the carcasses quartered into the product, the offal
-- (heads slaughtered, shared by weight), then the inputs requisitioned for the product.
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
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = w.id_grupo AND gm.sequencial_produto <> w.sequencial_produto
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
  SELECT w.chave, pe.codigo_produto::text cod_item, trim(pe.codigo_unidade_medida) unid, sum(le.peso) qtd, max(le.data_producao) data
    FROM w
    JOIN norva_pcp.lote_entrada le ON le.sequencial_produto = w.sequencial_produto
     AND le.data_producao >= w.ini AND le.data_producao < w.fim + interval '1 day'
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp AND coalesce(t.producao_conjunta, 0) = 0
    JOIN norva_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada
    JOIN norva_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = q.id_carcaca_pesagem
    JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
    JOIN norva_ven.produto pe ON pe.sequencial_produto = eg.sequencial_produto
   GROUP BY w.chave, pe.codigo_produto, pe.codigo_unidade_medida),
-- offal: the heads slaughtered in the window per reception product that is a raw material of the
-- product's group, shared in proportion to the product's weight in the group's yield
cabecas AS (
  SELECT w.chave, pr.codigo_produto::text cod_item, trim(pr.codigo_unidade_medida) unid, count(*) cabecas, max(la.data) data
    FROM w
    JOIN norva_pec.lote_abate la ON la.data >= w.ini AND la.data < w.fim + interval '1 day'
    JOIN norva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = o.id_linha_producao
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    JOIN norva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
    JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
    JOIN norva_ven.produto pr ON pr.codigo_material = eg.codigo_material_recebimento AND coalesce(pr.principal, 1) = 1
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = w.id_grupo AND gm.sequencial_produto = pr.sequencial_produto
   GROUP BY w.chave, pr.codigo_produto, pr.codigo_unidade_medida),
rendimento AS (
  SELECT w.chave, sum(y.peso) peso
    FROM w
    JOIN (SELECT le.sequencial_produto, le.data_producao data, le.peso
            FROM norva_pcp.lote_entrada le
            JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote AND pl.origem = 'M' AND pl.rendimento = 1
            JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp AND coalesce(t.producao_conjunta, 0) = 0
            JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
             AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
          UNION ALL
          SELECT pp.sequencial_produto, pp.data_pesagem, pp.peso
            FROM norva_pcp.pesagem_produto pp
            JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = pp.id_parametro_lote AND pl.origem = 'M' AND pl.rendimento = 1
           WHERE pp.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
          UNION ALL
          SELECT c.sequencial_produto, c.data_saldo, c.quantidade
            FROM norva_ven.conta_corrente_produto c
            JOIN norva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
            JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp AND coalesce(t.producao_conjunta, 0) = 0 AND t.origem = 'M'
            JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
             AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           WHERE coalesce(c.operacao, 'E') = 'E'
          UNION ALL
          SELECT eg.sequencial_produto, la.data, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)
            FROM norva_pec.carcaca_pesagem cp
            JOIN norva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
            JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado) y
      ON y.data >= w.ini AND y.data < w.fim + interval '1 day'
    JOIN norva_ven.produto py ON py.sequencial_produto = y.sequencial_produto AND py.id_grupo = w.id_grupo
   GROUP BY w.chave),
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
linhas AS (
  SELECT d.chave, 1 fonte, d.cod_item, d.unid, d.data,
         round(w.qtde_enc * d.peso / sum(d.peso) OVER (PARTITION BY d.chave), 6) qtd
    FROM desossa d JOIN w ON w.chave = d.chave
  UNION ALL
  SELECT t.chave, 2, t.cod_item, t.unid, t.data, t.qtd FROM tendal t
  UNION ALL
  SELECT c.chave, 3, c.cod_item, c.unid, c.data, round(c.cabecas * w.qtde_enc / r.peso, 6)
    FROM cabecas c JOIN w ON w.chave = c.chave JOIN rendimento r ON r.chave = c.chave AND r.peso > 0
  UNION ALL
  SELECT i.chave, 4, i.cod_item, i.unid, i.data, i.qtd FROM insumos i)
SELECT /*PRG# EFDK235*/ 'K235' reg, to_char(greatest(l.data, w.ini), 'DDMMYYYY') dt_saida, substr(l.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(l.qtd) qtd, ' ' cod_ins_subst, l.unid, l.chave chave_pai
  FROM linhas l JOIN w ON w.chave = l.chave
 ORDER BY l.chave, l.fonte, l.cod_item COLLATE "C"
