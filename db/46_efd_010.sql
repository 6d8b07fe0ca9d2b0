-- Stand-in objects of the EFD layouts 2.0.18 to 2.0.21 (codes 010 to 012).

-- Materials that may stand in for an item of a technical sheet (block K's substitute inputs).
CREATE TABLE IF NOT EXISTS norva_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item numeric(12) NOT NULL REFERENCES norva_pcp.ficha_tecnica_item,
  codigo_material       numeric(10) NOT NULL,
  PRIMARY KEY (id_ficha_tecnica_item, codigo_material)
);

-- The production rows of block K as these layouts read them: joint orders included, the order's
-- programming day as its start and its closing day as its end (none while open or closing after
-- the period); with p_todas the reclassification orders and the lines processed by others too.
CREATE OR REPLACE FUNCTION norva_fis.efd_producao_ordens(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_todas numeric,
                                                       p_tipo numeric)
RETURNS TABLE (sequencial_produto numeric, cod_item text, tipo_processo text, ordem_custo numeric, id_tabela_pcp numeric,
               programacao timestamp, inicio timestamp, fim timestamp, qtde numeric, agrupamento text)
LANGUAGE sql STABLE AS $$
  SELECT p.sequencial_produto, p.codigo_produto::text, l.tipo_processo::text, coalesce(f.ordem_custo, 1), t.id_tabela_pcp,
         date_trunc('day', t.data_programacao), date_trunc('day', t.data_programacao),
         CASE WHEN t.data_encerramento IS NULL OR t.data_encerramento > p_fim + interval '1 day' - interval '1 second' THEN NULL
              ELSE date_trunc('day', t.data_encerramento) END,
         CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN le.peso ELSE le.quantidade END,
         CASE p_tipo WHEN 0 THEN to_char(t.data_programacao, 'YYYYMM') WHEN 1 THEN to_char(t.data_programacao, 'YYYYMMDD')
                     ELSE t.id_tabela_pcp::text END
    FROM norva_pcp.lote_entrada le
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
    JOIN norva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
    LEFT JOIN norva_pcp.familia f ON f.codigo_familia = t.codigo_familia
    LEFT JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
   WHERE le.especie_movimento = 'PRD' AND le.data_producao >= p_inicio AND le.data_producao < p_fim + interval '1 day'
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND (p_todas = 1 OR (t.operacao <> 'C' AND coalesce(l.tipo_processo, ' ') <> 'B'))
     AND coalesce(p.movimentacao_producao, ' ') <> 'M'
     AND coalesce(pl.sobra_producao, 0) = 0
$$;

-- The G125 lines of a period for these layouts: installment values as stored. 011 and 012 as the
-- newer layouts (the active installments, the inactive ones of assets written off in the period;
-- "BA" and "OT" lines of an asset written off in it); 010 every installment of the period, a "BA"
-- line for an asset's last installment and an "OT" line per installment of an asset written off
-- in the period. CHAVE follows the file order.
CREATE OR REPLACE FUNCTION norva_fis.efd_g125_leiaute(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_leiaute text)
RETURNS TABLE (chave text, id_bem numeric, cod_ind_bem text, dt_mov timestamp, tipo_mov text, vl_op numeric, num_parc numeric,
               vl_parc numeric)
LANGUAGE sql STABLE AS $$
  WITH p AS (
    SELECT b.id_bem, b.codigo_bem,
           CASE WHEN b.data_aquisicao BETWEEN p_inicio AND p_fim THEN 'IM' ELSE 'SI' END tipo_mov,
           CASE WHEN b.data_aquisicao BETWEEN p_inicio AND p_fim THEN b.data_aquisicao ELSE p_inicio END data_mov,
           c.numero_parcela, c.valor, c.ativo, coalesce(b.data_baixa BETWEEN p_inicio AND p_fim, false) baixado_no_periodo,
           b.data_baixa, c.data_referencia, coalesce(b.valor_original_ciap, 0) valor_original,
           c.numero_parcela = (SELECT max(x.numero_parcela) FROM norva_fis.conta_corrente_ciap x WHERE x.id_bem = b.id_bem) ultima
      FROM norva_fis.bem b
      JOIN norva_fis.conta_corrente_ciap c ON c.id_bem = b.id_bem
     WHERE b.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
       AND c.data_referencia BETWEEN p_inicio AND p_fim
       AND (b.data_baixa IS NULL OR b.data_baixa >= p_inicio)),
  l AS (
    SELECT p.id_bem, substr(p.codigo_bem, 1, 15) cod, p.data_mov dt, p.tipo_mov tipo, sum(p.valor_original) op, p.numero_parcela np,
           p.valor vp, 0 ordem
      FROM p WHERE p_leiaute = '010' OR p.ativo = 1 OR (p.ativo = 0 AND p.baixado_no_periodo)
     GROUP BY p.id_bem, p.codigo_bem, p.data_mov, p.tipo_mov, p.numero_parcela, p.valor
    UNION ALL
    SELECT p.id_bem, substr(p.codigo_bem, 1, 15), p.data_referencia, 'BA', 0, 0, 0, 1 FROM p
     WHERE CASE WHEN p_leiaute = '010' THEN p.ultima ELSE p.baixado_no_periodo END
    UNION ALL
    SELECT p.id_bem, substr(p.codigo_bem, 1, 15), p.data_baixa, 'OT', 0, 0, 0, 2 FROM p
     WHERE p.baixado_no_periodo AND (p.ativo = 1 OR p_leiaute = '010'))
  SELECT lpad((row_number() OVER (ORDER BY cod COLLATE "C", np, ordem, dt, id_bem))::text, 9, '0'), id_bem, cod, dt, tipo, op, np, vp
    FROM l
$$;
