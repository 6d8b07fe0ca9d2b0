-- EFD blocks 0, E, G, H, K and 1 as some layouts read them: 2.0.18 to 2.0.21 (codes 010 to 012),
-- 3.0.3 and 3.0.1 (and the older layouts that build on them).

-- The production rows of block K as these layouts read them: joint orders included, the order's
-- programming day as its start and its closing day as its end (none while open or closing after
-- the period); with p_todas the reclassification orders and the lines processed by others too.
CREATE FUNCTION norva_fis.efd_producao_ordens(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_todas numeric,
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
-- in the period.
CREATE FUNCTION norva_fis.efd_g125_leiaute(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_todas_parcelas boolean)
RETURNS TABLE (chave text, id_bem numeric, cod_ind_bem text, dt_mov timestamp, tipo_mov text, vl_op numeric, num_parc numeric,
               vl_parc numeric)
LANGUAGE sql STABLE AS $$
  SELECT * FROM norva_fis.efd_g125_linhas(p_empresa, p_inicio, p_fim, p_todas_parcelas, false)
$$;

-- The documents of situation 04 (denied) and 05 (number voided) of a register family in a
-- period, one row per document: these layouts list them with their identifying fields, the
-- item view leaves them out. The period date as the item view's: entries by their entry date
-- (the later of entry and issue outside C100), exits by their issue date.
CREATE FUNCTION norva_fis.efd_documentos_0405(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_registro text)
RETURNS TABLE (chave_nota text, id_nota_fiscal numeric, tipo_documento numeric, ind_emit numeric, modelo text, cod_sit text,
               serie text, documento text, chave_acesso text)
LANGUAGE sql STABLE AS $$
  SELECT n.tipo_documento::text || lpad(n.id_nota_fiscal::text, 12, '0'), n.id_nota_fiscal, n.tipo_documento, n.ind_emit,
         trim(n.modelo), n.cod_sit, n.serie, n.documento, n.chave_acesso
    FROM norva_nfe.nota_fiscal n
    LEFT JOIN norva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.cod_sit IN ('04', '05') AND n.registro_efd = p_registro
     AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND CASE WHEN n.tipo_documento = 1 THEN n.data_emissao
              WHEN p_registro = 'C100' THEN coalesce(e.data_saida_entrada, n.data_saida_entrada, n.data_emissao)
              ELSE greatest(coalesce(e.data_saida_entrada, n.data_saida_entrada, n.data_emissao), n.data_emissao) END
         BETWEEN p_inicio AND p_fim
$$;

-- EFD ICMS/IPI blocks E to 1 of layouts 3.0.3 and 3.0.1 (and the older layouts that build on
-- them): what their register queries share.

-- The E111 lines of an assessment of these layouts, each with the key under which its E112 and
-- E113 lines follow it (the history first, so that the lines come by history). From 3.0.3 on:
-- the typed adjustments of histories that go to the file ("C", "D", "E"), not of the funds, and
-- the FEEF debits outside the states of the additional-information table, and in those states
-- the FEEF debits with a special debit's code (05) or an other debit's (00), which E110 counts. Before: every item
-- with an origin other than FUNDERSUL, whatever its history.
CREATE FUNCTION norva_fis.efd_ajustes_e111_303(p_apuracao numeric, p_pelo_efd_gia boolean)
RETURNS TABLE (chave text, id_apuracao_icms_item numeric, codigo_ajuste text, descricao text, valor numeric)
LANGUAGE sql STABLE AS $$
  SELECT lpad(h.id_historico_icms::text, 10, '0') || lpad(i.id_apuracao_icms_item::text, 12, '0'), i.id_apuracao_icms_item,
         i.codigo_ajuste, CASE WHEN coalesce(i.origem, 'M') = 'F' THEN trim(i.observacao) ELSE trim(h.descricao) END,
         coalesce(d.valor, i.valor)
    FROM norva_fis.apuracao_icms a
    JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
    JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
    LEFT JOIN norva_fis.efd_deducoes_aproveitadas(p_apuracao) d ON d.id_apuracao_icms_item = i.id_apuracao_icms_item
   WHERE a.id_apuracao_icms = p_apuracao AND a.tipo = 'P' AND coalesce(d.valor, 1) <> 0
     AND CASE WHEN p_pelo_efd_gia THEN
           h.efd_gia = 1
           AND ((h.tipo IN ('C', 'D', 'E') AND coalesce(i.origem, 'M') NOT IN ('F', 'U'))
             OR (h.tipo = 'D' AND h.estorno = 0 AND i.origem = 'F'
                 AND (NOT norva_fis.efd_uf_informacao_adicional(e.uf) OR coalesce(substr(trim(i.codigo_ajuste), 3, 2) IN ('00', '05'), false))))
         ELSE i.origem IS NOT NULL AND i.origem <> 'U' END
$$;

-- Items produced by others on the company's account: the orders of lines of process "B" of the
-- company closed in the period whose product is moved by hand or whose order comes from such a
-- line, per order, closing day and product.
CREATE FUNCTION norva_fis.efd_producao_terceiros_303(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (id_tabela_pcp numeric, dia timestamp, sequencial_produto numeric, cod_item text, qtd numeric)
LANGUAGE sql STABLE AS $$
  SELECT t.id_tabela_pcp, date_trunc('day', t.data_encerramento), p.sequencial_produto, p.codigo_produto::text, i.quantidade_produzida
    FROM norva_pcp.tabela_pcp t
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao AND l.tipo_processo = 'B'
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
    JOIN norva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
    JOIN norva_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE t.data_encerramento >= p_inicio AND t.data_encerramento < p_fim + interval '1 day'
     AND (p.movimentacao_producao = 'M' OR t.origem = 'B')
$$;

-- The item a consumed material stands in for in the product's sheet: the sheet item whose
-- substitutes include the material (the largest code when several); null when none.
CREATE FUNCTION norva_fis.efd_insumo_substituido(p_produto text, p_material numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT max(CASE WHEN m.tipo_material = 'P' AND p.codigo_produto IS NOT NULL THEN p.codigo_produto::text
                  ELSE 'M' || m.codigo_material::text END COLLATE "C")
    FROM norva_pcp.ficha_tecnica f
    JOIN norva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = f.id_ficha_tecnica
    JOIN norva_pcp.ficha_tecnica_item_sub s ON s.id_ficha_tecnica_item = fi.id_ficha_tecnica_item AND s.codigo_material = p_material
    JOIN norva_mat.material m ON m.codigo_material = fi.codigo_material
    LEFT JOIN norva_ven.produto p ON p.codigo_material = m.codigo_material AND coalesce(p.principal, 1) = 1
   WHERE f.codigo_produto = p_produto
$$;

-- The inventory to load as layout 3.0.1 stores it: per item, warehouse (whoever holds it),
-- possession and third party, the own stock's third party as 0.
CREATE FUNCTION norva_fis.efd_inventario_carga_almoxarifado(p_data_base timestamp, p_empresa numeric, p_custo numeric,
                                                                       p_tabela numeric, p_situacao text, p_empresa_texto text,
                                                                       p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (cod_item text, descricao text, unid text, qtd numeric, vl_unit numeric, vl_item numeric, ind_prop numeric,
               cod_part numeric, codigo_almoxarifado numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.cod_item, substr(i.descricao, 1, 200), trim(i.unid), trunc(sum(i.qtd), 3), trunc(max(i.vl_unit), 6),
         round(trunc(sum(i.qtd), 3) * trunc(max(i.vl_unit), 6), 2), i.ind_prop, coalesce(i.cod_part, 0), i.codigo_almoxarifado
    FROM norva_fis.efd_inventario(p_data_base, p_empresa, p_custo, p_tabela, 'N', p_situacao, p_empresa_texto, p_inicio, p_fim) i
   GROUP BY i.cod_item, substr(i.descricao, 1, 200), trim(i.unid), i.codigo_almoxarifado, i.ind_prop, coalesce(i.cod_part, 0)
  HAVING sum(i.qtd) > 0
   ORDER BY i.cod_item COLLATE "C"
$$;
