-- EFD block K: the production rows of every source, the consumption of the slaughter and the
-- reclassifications outside production.

-- One row per movement: its source ("NF", "MP GADO", "Expedição"), the movement, day, origin and
-- destination items (a material without product as "M" and its code) and the quantity.
CREATE FUNCTION norva_fis.efd_reclassificacoes(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (origem_dados text, movimento numeric, dia timestamp, ori text, dest text, material_ori numeric, material_dest numeric,
               tipo_material text, qtd numeric)
LANGUAGE sql STABLE AS $$
  SELECT 'NF', cc.id_conta_corrente_estoque, date_trunc('day', n.data_emissao), o.codigo_produto::text, d.codigo_produto::text,
         o.codigo_material, d.codigo_material, 'P', cc.quantidade
    FROM norva_mat.nota_entrada n
    JOIN norva_mat.item_entrada ie ON ie.sequencial_nota_entrada = n.sequencial_nota_entrada
    JOIN norva_mat.item_entrada_composto c ON c.id_item_nota = ie.id_item_nota
    JOIN norva_mat.conta_corrente_estoque cc ON cc.id_item_entrada_composto = c.id_item_entrada_composto
    JOIN norva_ven.produto o ON o.codigo_material = ie.codigo_material AND coalesce(o.principal, 1) = 1
    JOIN norva_ven.produto d ON d.sequencial_produto = c.sequencial_produto
   WHERE n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND n.data_saida_entrada >= p_inicio AND n.data_saida_entrada < p_fim + interval '1 day'
  UNION ALL
  SELECT 'MP GADO', e.id_conta_corrente_estoque, date_trunc('day', e.data_movimento), 'M' || s.codigo_material::text,
         'M' || e.codigo_material::text, s.codigo_material, e.codigo_material, 'M', e.quantidade
    FROM norva_mat.conta_corrente_estoque e
    JOIN norva_mat.conta_corrente_estoque s ON s.id_acerto = e.id_acerto AND s.operacao = 'S' AND s.id_lote_abate_preco IS NOT NULL
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
   WHERE e.operacao = 'E' AND e.id_lote_abate_preco IS NOT NULL
     AND e.data_movimento >= p_inicio AND e.data_movimento < p_fim + interval '1 day'
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
  UNION ALL
  SELECT 'Expedição', cc.id_conta_corrente_produto, date_trunc('day', cc.data_saldo), o.codigo_produto::text, d.codigo_produto::text,
         o.codigo_material, d.codigo_material, 'P', le.peso
    FROM norva_ven.conta_corrente_produto cc
    JOIN norva_ven.item_pedido_lote ipl ON ipl.id_item_pedido = cc.id_item_pedido
    JOIN norva_pcp.lote_entrada le ON le.id_lote_entrada = ipl.id_lote_entrada
    JOIN norva_ven.produto o ON o.sequencial_produto = le.sequencial_produto
    JOIN norva_ven.produto d ON d.sequencial_produto = cc.sequencial_produto
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = cc.codigo_almoxarifado
   WHERE cc.data_saldo >= p_inicio AND cc.data_saldo < p_fim + interval '1 day'
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
$$;

-- The production rows of block K from every source: the entry batches, the manual postings of
-- the products posted by hand (orders "P", reprocessing "R") and the slaughter, whose order is
-- the first one of the line programmed on the batch's day and whose cost order is that of the
-- family of the product's group.
CREATE FUNCTION norva_fis.efd_producao_fontes(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_especie text,
                                                         p_conjunta numeric)
RETURNS TABLE (sequencial_produto numeric, cod_item text, tipo_processo text, ordem_custo numeric, id_tabela_pcp numeric,
               programacao timestamp, inicio timestamp, fim timestamp, qtde numeric)
LANGUAGE sql STABLE AS $$
  SELECT * FROM norva_fis.efd_producao(p_empresa, p_inicio, p_fim, p_especie, p_conjunta)
  UNION ALL
  SELECT x.sequencial_produto, x.cod_item, x.tipo_processo, x.ordem_custo, x.id_tabela_pcp, date_trunc('day', x.data_programacao),
         CASE WHEN p_conjunta = 1 OR p_especie <> 'PRD' THEN date_trunc('day', x.data_programacao)
              ELSE greatest(least(date_trunc('day', x.data_programacao), p_fim), p_inicio) END,
         CASE WHEN x.data_encerramento IS NULL OR x.data_encerramento > p_fim + interval '1 day' - interval '1 second' THEN NULL
              WHEN x.data_encerramento < p_inicio AND p_conjunta = 0 AND p_especie = 'PRD' THEN p_inicio
              ELSE date_trunc('day', x.data_encerramento) END,
         x.qtde
    FROM (
      SELECT p.sequencial_produto, p.codigo_produto::text cod_item, l.tipo_processo::text tipo_processo, coalesce(f.ordem_custo, 1) ordem_custo,
             t.id_tabela_pcp, t.data_programacao, t.data_encerramento,
             CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN c.quantidade ELSE c.quantidade2 END qtde
        FROM norva_ven.conta_corrente_produto c
        JOIN norva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
        JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
        JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
        JOIN norva_ven.produto p ON p.sequencial_produto = c.sequencial_produto
        JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
        LEFT JOIN norva_pcp.familia f ON f.codigo_familia = t.codigo_familia
       WHERE c.data_saldo >= p_inicio AND c.data_saldo < p_fim + interval '1 day' AND coalesce(c.operacao, 'E') = 'E'
         AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
         AND coalesce(t.producao_conjunta, 0) = p_conjunta AND t.operacao = CASE WHEN p_especie = 'PRD' THEN 'P' ELSE 'R' END
         AND p.movimentacao_producao = 'M' AND coalesce(l.tipo_processo, ' ') <> 'B'
      UNION ALL
      SELECT p.sequencial_produto, p.codigo_produto::text, l.tipo_processo::text, coalesce(f.ordem_custo, 1), t.id_tabela_pcp,
             t.data_programacao, t.data_encerramento,
             CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) ELSE 1 END
        FROM norva_pec.lote_abate la
        JOIN norva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
        JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
        JOIN norva_ven.produto p ON p.sequencial_produto = eg.sequencial_produto
        JOIN norva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
        JOIN norva_pcp.linha_producao l ON l.id_linha_producao = o.id_linha_producao AND coalesce(l.tipo_processo, ' ') <> 'B'
         AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
        JOIN LATERAL (SELECT t.* FROM norva_pcp.tabela_pcp t
                       WHERE t.id_linha_producao = l.id_linha_producao AND date_trunc('day', t.data_programacao) = date_trunc('day', la.data)
                         AND coalesce(t.producao_conjunta, 0) = p_conjunta AND t.origem = 'M'
                         AND t.operacao = CASE WHEN p_especie = 'PRD' THEN 'P' ELSE 'R' END
                       ORDER BY t.id_tabela_pcp LIMIT 1) t ON true
        LEFT JOIN norva_pcp.grupo g ON g.id_grupo = p.id_grupo
        LEFT JOIN norva_pcp.familia f ON f.codigo_familia = g.codigo_familia
       WHERE la.data_encerramento IS NOT NULL AND la.usuario_encerramento IS NOT NULL
         AND la.data >= p_inicio AND la.data < p_fim + interval '1 day') x
$$;

-- The production rows with the key of their document: now from every source.
CREATE FUNCTION norva_fis.efd_producao_agrupada(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_especie text,
                                                           p_conjunta numeric, p_tipo numeric)
RETURNS TABLE (sequencial_produto numeric, cod_item text, tipo_processo text, ordem_custo numeric, id_tabela_pcp numeric,
               programacao timestamp, inicio timestamp, fim timestamp, qtde numeric, agrupamento text)
LANGUAGE sql STABLE AS $$
  SELECT x.*, CASE p_tipo WHEN 0 THEN to_char(x.inicio, 'YYYYMM') WHEN 1 THEN to_char(x.inicio, 'YYYYMMDD') ELSE x.id_tabela_pcp::text END
    FROM norva_fis.efd_producao_fontes(p_empresa, p_inicio, p_fim, p_especie, p_conjunta) x
$$;

-- Consumption of block K from the slaughter, for one produced product in a window:
-- the carcasses quartered into the product's batches (of one order when given), per species product;
CREATE FUNCTION norva_fis.efd_consumo_quarteio(p_inicio timestamp, p_fim timestamp, p_produto numeric, p_conjunta numeric,
                                                          p_tabela_pcp numeric DEFAULT NULL)
RETURNS TABLE (cod_item text, unid text, qtd numeric, data timestamp)
LANGUAGE sql STABLE AS $$
  SELECT pe.codigo_produto::text, trim(pe.codigo_unidade_medida), sum(le.peso), max(le.data_producao)
    FROM norva_pcp.lote_entrada le
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp AND coalesce(t.producao_conjunta, 0) = p_conjunta
    JOIN norva_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada
    JOIN norva_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = q.id_carcaca_pesagem
    JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
    JOIN norva_ven.produto pe ON pe.sequencial_produto = eg.sequencial_produto
   WHERE le.sequencial_produto = p_produto AND le.data_producao >= p_inicio AND le.data_producao < p_fim + interval '1 day'
     AND (p_tabela_pcp IS NULL OR le.id_tabela_pcp = p_tabela_pcp)
   GROUP BY pe.codigo_produto, pe.codigo_unidade_medida
$$;

CREATE FUNCTION norva_fis.efd_consumo_miudos(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_produto numeric,
                                                        p_conjunta numeric, p_so_ficha boolean DEFAULT false)
RETURNS TABLE (cod_item text, unid text, cabecas bigint, data timestamp, rendimento numeric)
LANGUAGE sql STABLE AS $$
  WITH g AS (SELECT id_grupo FROM norva_ven.produto WHERE sequencial_produto = p_produto),
  rend AS (
    SELECT sum(y.peso) peso
      FROM (SELECT le.sequencial_produto, le.data_producao data, le.peso, true pede_ficha
              FROM norva_pcp.lote_entrada le
              JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote AND pl.origem = 'M' AND pl.rendimento = 1
              JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
               AND coalesce(t.producao_conjunta, 0) = coalesce(p_conjunta, coalesce(t.producao_conjunta, 0))
              JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
               AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
            UNION ALL
            SELECT pp.sequencial_produto, pp.data_pesagem, pp.peso, true
              FROM norva_pcp.pesagem_produto pp
              JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = pp.id_parametro_lote AND pl.origem = 'M' AND pl.rendimento = 1
             WHERE pp.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
            UNION ALL
            SELECT c.sequencial_produto, c.data_saldo, c.quantidade, false
              FROM norva_ven.conta_corrente_produto c
              JOIN norva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
              JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp AND t.origem = 'M'
               AND (p_conjunta IS DISTINCT FROM 0 OR coalesce(t.producao_conjunta, 0) = 0)
              JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
               AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
             WHERE coalesce(c.operacao, 'E') = 'E'
            UNION ALL
            SELECT eg.sequencial_produto, la.data, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0), false
              FROM norva_pec.carcaca_pesagem cp
              JOIN norva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
              JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado) y
      JOIN norva_ven.produto py ON py.sequencial_produto = y.sequencial_produto AND py.id_grupo = (SELECT id_grupo FROM g)
     WHERE y.data >= p_inicio AND y.data < p_fim + interval '1 day'
       AND (NOT (p_so_ficha AND y.pede_ficha)
            OR EXISTS (SELECT 1 FROM norva_pcp.ficha_tecnica f WHERE f.codigo_produto = py.codigo_produto::text)))
  SELECT pr.codigo_produto::text, trim(pr.codigo_unidade_medida), count(*), max(la.data), (SELECT peso FROM rend)
    FROM norva_pec.lote_abate la
    JOIN norva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = o.id_linha_producao
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
    JOIN norva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
    JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
    JOIN norva_ven.produto pr ON pr.codigo_material = eg.codigo_material_recebimento AND coalesce(pr.principal, 1) = 1
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = (SELECT id_grupo FROM g) AND gm.sequencial_produto = pr.sequencial_produto
   WHERE la.data >= p_inicio AND la.data < p_fim + interval '1 day'
   GROUP BY pr.codigo_produto, pr.codigo_unidade_medida
$$;
