-- What each order of K230 (kept for the run by the block-K package) consumed: the deboning
-- weighings of the raw materials of its product's group on its order (production leftovers left
-- out); for an offal order the group's produced weight per slaughtered raw material, for any other
-- the carcasses quartered into its batches; then the inputs requisitioned for the order and
-- product, per day and item.
WITH k AS (
/*INCLUI K230*/
),
ordem AS (
  SELECT DISTINCT k.chave, b.id_tabela_pcp, pp.sequencial_produto, pp.id_grupo, left(k.chave, 1) = '1' miudos,
         coalesce(t.producao_conjunta, 0) conjunta
    FROM k
    JOIN norva_fis.bloco_k230 b ON b.id_apuracao_icms = :id_apuracao_icms AND b.id_tabela_pcp::text = k.cod_doc_op
     AND b.cod_item = k.codigo_produto
    JOIN norva_ven.produto pp ON pp.codigo_produto::text = k.codigo_produto
    LEFT JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = b.id_tabela_pcp),
linhas AS (
  SELECT o.chave, 1 fonte, date_trunc('day', d.data_movimento) dia, pr.codigo_produto::text cod_item, trim(pr.codigo_unidade_medida) unid,
         sum(d.peso) qtd
    FROM ordem o
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = o.id_grupo AND gm.sequencial_produto <> o.sequencial_produto
    JOIN norva_pec.pesagem_desossa d ON d.sequencial_produto = gm.sequencial_produto AND d.id_tabela_pcp = o.id_tabela_pcp
     AND d.data_movimento >= :data_inicial AND d.data_movimento < CAST(:data_final AS timestamp) + interval '1 day'
    JOIN norva_ven.produto pr ON pr.sequencial_produto = d.sequencial_produto
    LEFT JOIN norva_pcp.lote_entrada le ON le.id_lote_entrada = d.id_lote_entrada
    LEFT JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
   WHERE coalesce(pl.sobra_producao, 0) = 0
   GROUP BY o.chave, date_trunc('day', d.data_movimento), pr.codigo_produto, pr.codigo_unidade_medida
  UNION ALL
  SELECT o.chave, 2, date_trunc('day', q.data), q.cod_item, q.unid, q.qtd
    FROM ordem o
    CROSS JOIN LATERAL norva_fis.efd_consumo_quarteio(:data_inicial, :data_final, o.sequencial_produto, o.conjunta, o.id_tabela_pcp) q
   WHERE NOT o.miudos AND q.qtd > 0
  UNION ALL
  SELECT o.chave, 3, date_trunc('day', m.data), m.cod_item, m.unid, m.rendimento
    FROM ordem o
    CROSS JOIN LATERAL norva_fis.efd_consumo_miudos(:codigo_empresa, :data_inicial, :data_final, o.sequencial_produto, o.conjunta) m
   WHERE o.miudos AND m.rendimento > 0
  UNION ALL
  SELECT o.chave, 4, date_trunc('day', ir.data_atendimento), 'M' || ir.codigo_material::text, trim(m.unidade), sum(ir.quantidade_retirada)
    FROM ordem o
    JOIN norva_mat.requisicao rq ON rq.id_tabela_pcp = o.id_tabela_pcp AND rq.sequencial_produto = o.sequencial_produto
    JOIN norva_mat.item_requisicao ir ON ir.id_requisicao = rq.id_requisicao
    JOIN norva_mat.material m ON m.codigo_material = ir.codigo_material
   GROUP BY o.chave, date_trunc('day', ir.data_atendimento), ir.codigo_material, m.unidade
  HAVING sum(ir.quantidade_retirada) > 0)
SELECT /*PRG# EFDK235*/ 'K235' reg, to_char(l.dia, 'DDMMYYYY') dt_saida, substr(l.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(l.qtd) qtd, ' ' cod_ins_subst, l.unid, l.chave chave_pai
  FROM linhas l
 ORDER BY l.chave, l.fonte, l.dia, l.cod_item COLLATE "C"
