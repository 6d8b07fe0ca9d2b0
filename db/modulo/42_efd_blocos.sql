-- EFD ICMS/IPI blocks E, G, H, K and 1: what the assessment items, the CIAP assets, the
-- inventory, the production and the other information of the period need, and the helpers their
-- register queries share.

-- The fourteen states that publish the additional-information table: their "F" items go to E115.
CREATE FUNCTION norva_fis.efd_uf_informacao_adicional(p_uf text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(p_uf IN ('BA', 'PB', 'AL', 'GO', 'MG', 'TO', 'AC', 'AP', 'AM', 'DF', 'MT', 'PR', 'RJ', 'RS'), false) $$;

-- The rate-difference ICMS of the period's entries of the assessment's own company, when the
-- company writes the register (C197 or D197): truncated per row, only rows with an adjustment
-- code; p_familia restricts to one document family ("-D100": all but that one), p_so_70 to codes
-- whose 3rd and 4th are "70";
-- p_so_categoria reads the code of the note's category alone, not the note's own first.
CREATE FUNCTION norva_fis.efd_diferencial_aliquota(p_apuracao numeric, p_registro text, p_familia text,
                                                              p_so_70 boolean, p_so_categoria boolean) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(trunc(v.valor_icms_diferencial, 2)), 0)
    FROM norva_fis.apuracao_icms a
    JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
    JOIN norva_fis.v_nota_entrada_icms v ON v.codigo_empresa = a.codigo_empresa
    LEFT JOIN norva_mat.categoria_nota_entrada c ON c.codigo_categoria = v.codigo_categoria
   WHERE a.id_apuracao_icms = p_apuracao
     AND v.cod_sit NOT IN ('02', '03', '04', '05')
     AND v.diferencial_aliquota_icms > 0
     AND nullif(trim(CASE WHEN p_so_categoria THEN c.codigo_ajuste_dif_aliquota
                           ELSE coalesce(v.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota) END), '') IS NOT NULL
     AND v.data_saida_entrada BETWEEN a.data_inicial AND a.data_final
     AND CASE p_registro WHEN 'C197' THEN e.gerar_registro_c197 ELSE e.gerar_registro_d197 END = 1
     AND (p_familia IS NULL OR v.registro_efd = p_familia
          OR (left(p_familia, 1) = '-' AND v.registro_efd IS DISTINCT FROM substr(p_familia, 2)))
     AND (NOT p_so_70 OR substr(trim(CASE WHEN p_so_categoria THEN c.codigo_ajuste_dif_aliquota
                                       ELSE coalesce(v.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota) END), 3, 2) = '70')
$$;

CREATE FUNCTION norva_fis.efd_diferencial_aliquota(p_apuracao numeric, p_registro text, p_familia text,
                                                              p_so_70 boolean) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT norva_fis.efd_diferencial_aliquota(p_apuracao, p_registro, p_familia, p_so_70, false) $$;

-- The part of each deduction item (history "E", not a reversal, not FUNDERSUL) that the closed
-- assessment deducted: its DEDUCAO is never above the balance due, and the items take it in
-- their order; an item left with nothing has no E111 line (kind 4 lines sum to VL_TOT_DED).
CREATE FUNCTION norva_fis.efd_deducoes_aproveitadas(p_apuracao numeric)
RETURNS TABLE (id_apuracao_icms_item numeric, valor numeric)
LANGUAGE sql STABLE AS $$
  SELECT x.id_apuracao_icms_item,
         greatest(0, least(x.valor, x.limite - coalesce(sum(x.valor) OVER (ORDER BY x.id_apuracao_icms_item
                                                                            ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)))
    FROM (SELECT i.id_apuracao_icms_item, i.valor, coalesce(a.deducao, 0) limite
            FROM norva_fis.apuracao_icms a
            JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
            JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
           WHERE a.id_apuracao_icms = p_apuracao AND h.tipo = 'E' AND h.estorno = 0 AND coalesce(i.origem, 'M') <> 'U') x
$$;

-- The E111 lines of an assessment in their eight groups, each item once (in its first group),
-- with the key under which its E112 and E113 lines follow it, by the layout's switches: without
-- p_atual no groups 3 and 7 and the "DA" and "EG" items not set apart (E110 counts the automatic
-- items of group 2, so they have their lines); with p_sem_classificacao no groups 2 to 7, and groups
-- 1 and 8 take automatic items too; groups 2 and 3 only with p_grupos_automaticos. The "I" items of a
-- credit, debit or other history (a partial's item copied into the main assessment) are grouped as
-- any other: E110 counts them, and the Guia wants E110's adjustment totals to be those of its E111
-- lines (their "T" items go to E115 from 017 on). A FEEF
-- debit whose code is a special debit's (05) or an other debit's (00) has its line in every state,
-- E115 or not, automatic or not: E110 counts it in DEB_ESP or among the other debits, and the Guia
-- wants those fields to hold the E111 lines of their kind.
CREATE FUNCTION norva_fis.efd_ajustes_e111(p_apuracao numeric, p_atual boolean, p_sem_classificacao boolean,
                                           p_grupos_automaticos boolean)
RETURNS TABLE (chave text, id_apuracao_icms_item numeric, codigo_ajuste text, descricao text, valor numeric)
LANGUAGE sql STABLE AS $$
  WITH i AS (
    SELECT i.id_apuracao_icms_item, i.codigo_ajuste, i.valor, coalesce(i.origem, 'M') origem, coalesce(i.automatico, 0) automatico,
           coalesce(i.tipo_ajuste, 'CP') tipo_ajuste, h.tipo, h.estorno, coalesce(h.extra_apuracao, 0) extra,
           CASE WHEN i.origem = 'F' THEN trim(i.observacao) ELSE trim(h.descricao) END descricao,
           a.devolucao_saida_e111 dev, a.devolucao_saida_credito_e110 dev_cred, a.saida_registro_e111 saida, e.uf
      FROM norva_fis.apuracao_icms a
      JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
      JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
      JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
     WHERE a.id_apuracao_icms = p_apuracao AND a.tipo = 'P' AND h.efd_gia = 1),
  l AS (SELECT p_atual atual, p_sem_classificacao l015),
  g AS (
    SELECT i.*, CASE
        WHEN origem IN ('F', 'U') THEN
          CASE WHEN origem = 'F' AND tipo = 'D' AND estorno = 0
                    AND (((automatico = 0 OR l.l015) AND NOT norva_fis.efd_uf_informacao_adicional(uf))
                         OR coalesce(substr(trim(codigo_ajuste), 3, 2) IN ('00', '05'), false))
               THEN 8 END
        WHEN (automatico = 0 OR l.l015) AND tipo IN ('C', 'D', 'E') THEN 1
        WHEN l.l015 THEN NULL
        WHEN automatico = 1 AND p_grupos_automaticos AND tipo_ajuste IN ('DI', 'EC', 'RE', 'EP') AND tipo IN ('C', 'D', 'E') THEN 2
        WHEN automatico = 1 AND p_grupos_automaticos AND tipo_ajuste = 'DA' AND tipo IN ('C', 'D', 'E') AND extra = 0 THEN 3
        WHEN automatico = 1 AND dev = 1 AND dev_cred = 1 AND (NOT l.atual OR tipo_ajuste NOT IN ('DA', 'EG')) AND tipo = 'C' AND estorno = 1 THEN 4
        WHEN automatico = 1 AND dev = 1 AND coalesce(dev_cred, 0) = 0 AND (NOT l.atual OR tipo_ajuste NOT IN ('DA', 'EG'))
             AND tipo = 'D' AND estorno = 0 THEN 5
        WHEN automatico = 1 AND saida = 1 AND (NOT l.atual OR tipo_ajuste NOT IN ('DA', 'EG')) AND tipo = 'C' AND estorno = 0 THEN 6
        WHEN automatico = 1 AND l.atual AND tipo_ajuste = 'EG' AND tipo = 'C' AND estorno = 1 THEN 7
      END grupo
      FROM i CROSS JOIN l)
  SELECT g.grupo::text || lpad(g.id_apuracao_icms_item::text, 12, '0'), g.id_apuracao_icms_item, g.codigo_ajuste, g.descricao,
         coalesce(d.valor, g.valor)
    FROM g LEFT JOIN norva_fis.efd_deducoes_aproveitadas(p_apuracao) d ON d.id_apuracao_icms_item = g.id_apuracao_icms_item
   WHERE g.grupo IS NOT NULL AND coalesce(d.valor, 1) <> 0
$$;

CREATE FUNCTION norva_fis.efd_ajustes_e111(p_apuracao numeric)
RETURNS TABLE (chave text, id_apuracao_icms_item numeric, codigo_ajuste text, descricao text, valor numeric)
LANGUAGE sql STABLE AS $$ SELECT * FROM norva_fis.efd_ajustes_e111(p_apuracao, true, false, true) $$;

-- The states of E300: those of the DIFAL rows; the company's own when there is none; the states
-- of register 0015 without a DIFAL row.
CREATE FUNCTION norva_fis.efd_estados_e300(p_apuracao numeric) RETURNS SETOF text
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT uf::text FROM norva_fis.apuracao_difal WHERE id_apuracao_icms = p_apuracao
  UNION
  SELECT e.uf FROM norva_fis.apuracao_icms a JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = p_apuracao
     AND NOT EXISTS (SELECT 1 FROM norva_fis.apuracao_difal d WHERE d.id_apuracao_icms = p_apuracao)
  UNION
  SELECT t.uf_dest FROM norva_nfe.temp_inscricao_estadual_0015 t
   WHERE NOT EXISTS (SELECT 1 FROM norva_fis.apuracao_difal d WHERE d.id_apuracao_icms = p_apuracao AND d.uf = t.uf_dest)
     AND t.uf_dest IS NOT NULL
$$;

-- The installments of a period of the assets of the company group not written off before it,
-- with the asset's movement in the period ("IM" acquired in it, else "SI"), VALOR as stored and
-- whether it is the asset's last installment. Every reading of the account (G110, G125 to G140,
-- 0300 to 0600) takes its rows from here, so all of them see the same installments.
CREATE FUNCTION norva_fis.efd_parcelas_ciap(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (id_bem numeric, codigo_bem text, tipo_mov text, data_mov timestamp, numero_parcela numeric, valor numeric,
               ativo numeric, baixado_no_periodo boolean, data_baixa timestamp, data_referencia timestamp, valor_original numeric,
               ultima boolean)
LANGUAGE sql STABLE AS $$
  SELECT b.id_bem, b.codigo_bem,
         CASE WHEN b.data_aquisicao BETWEEN p_inicio AND p_fim THEN 'IM' ELSE 'SI' END,
         CASE WHEN b.data_aquisicao BETWEEN p_inicio AND p_fim THEN b.data_aquisicao ELSE p_inicio END,
         -- ATIVO left empty is the column's default, an active installment: only 0 takes one out
         c.numero_parcela, c.valor, coalesce(c.ativo, 1), coalesce(b.data_baixa BETWEEN p_inicio AND p_fim, false), b.data_baixa,
         c.data_referencia, coalesce(b.valor_original_ciap, 0),
         c.numero_parcela = (SELECT max(x.numero_parcela) FROM norva_fis.conta_corrente_ciap x WHERE x.id_bem = b.id_bem)
    FROM norva_fis.bem b
    JOIN norva_fis.conta_corrente_ciap c ON c.id_bem = b.id_bem
   WHERE b.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND c.data_referencia BETWEEN p_inicio AND p_fim
     AND (b.data_baixa IS NULL OR b.data_baixa >= p_inicio)
$$;

-- The G125 lines of a period (G110 sums the same rows). The installments: the active ones of
-- assets not written off before the period and the inactive ones of assets written off in it,
-- with p_todas_parcelas every installment; one line per asset, movement, number and value
-- (truncated to two decimals with p_trunca). A "BA" line per installment of an asset written
-- off in the period (with p_todas_parcelas, of the asset's last installment instead), and an
-- "OT" line per active installment of an asset written off in it (with p_todas_parcelas, per
-- installment). CHAVE follows the file order.
CREATE FUNCTION norva_fis.efd_g125_linhas(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_todas_parcelas boolean,
                                          p_trunca boolean)
RETURNS TABLE (chave text, id_bem numeric, cod_ind_bem text, dt_mov timestamp, tipo_mov text, vl_op numeric, num_parc numeric,
               vl_parc numeric)
LANGUAGE sql STABLE AS $$
  WITH p AS (SELECT p.*, CASE WHEN p_trunca THEN trunc(p.valor, 2) ELSE p.valor END vp
               FROM norva_fis.efd_parcelas_ciap(p_empresa, p_inicio, p_fim) p),
  l AS (
    SELECT p.id_bem, substr(p.codigo_bem, 1, 15) cod, p.data_mov dt, p.tipo_mov tipo, sum(p.valor_original) op, p.numero_parcela np,
           p.vp, 0 ordem
      FROM p WHERE p_todas_parcelas OR p.ativo = 1 OR (p.ativo = 0 AND p.baixado_no_periodo)
     GROUP BY p.id_bem, p.codigo_bem, p.data_mov, p.tipo_mov, p.numero_parcela, p.vp
    UNION ALL
    SELECT p.id_bem, substr(p.codigo_bem, 1, 15), p.data_referencia, 'BA', 0, 0, 0, 1 FROM p
     WHERE CASE WHEN p_todas_parcelas THEN p.ultima ELSE p.baixado_no_periodo END
    UNION ALL
    SELECT p.id_bem, substr(p.codigo_bem, 1, 15), p.data_baixa, 'OT', 0, 0, 0, 2 FROM p
     WHERE p.baixado_no_periodo AND (p.ativo = 1 OR p_todas_parcelas))
  SELECT lpad((row_number() OVER (ORDER BY cod COLLATE "C", np, ordem, dt, id_bem))::text, 9, '0'), id_bem, cod, dt, tipo, op, np, vp
    FROM l
$$;

-- The G125 lines of the layouts that take each installment truncated to two decimals.
CREATE FUNCTION norva_fis.efd_g125(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (chave text, id_bem numeric, cod_ind_bem text, dt_mov timestamp, tipo_mov text, vl_op numeric, num_parc numeric,
               vl_parc numeric)
LANGUAGE sql STABLE AS $$
  SELECT * FROM norva_fis.efd_g125_linhas(p_empresa, p_inicio, p_fim, false, true)
$$;

-- The assets of 0300: those G125 names (with p_todas_parcelas, of every installment of the
-- period; else of the installments it lists), and their main assets; none without installments
-- (block G then has no G110 line).
CREATE FUNCTION norva_fis.efd_bens_0300(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_todas_parcelas boolean)
RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
  WITH mov AS (SELECT DISTINCT g.id_bem FROM norva_fis.efd_g125_linhas(p_empresa, p_inicio, p_fim, p_todas_parcelas, false) g)
  SELECT id_bem FROM mov
  UNION
  SELECT a.id_bem FROM mov JOIN norva_fis.bem_agregado a ON a.id_agregado = mov.id_bem JOIN norva_fis.bem b ON b.id_bem = a.id_bem
   WHERE b.data_baixa IS NULL OR b.data_baixa >= p_inicio
$$;

-- The other debits and credits of each DIFAL/FCP row of an assessment (E310): the row's items of
-- histories that are no reversal, summed by the history's kind.
CREATE FUNCTION norva_fis.efd_ajustes_difal(p_apuracao numeric)
RETURNS TABLE (id_apuracao_difal numeric, creditos numeric, debitos numeric)
LANGUAGE sql STABLE AS $$
  SELECT it.id_apuracao_difal, sum(it.valor) FILTER (WHERE h.tipo = 'C'), sum(it.valor) FILTER (WHERE h.tipo = 'D')
    FROM norva_fis.apuracao_difal d
    JOIN norva_fis.apuracao_difal_item it ON it.id_apuracao_difal = d.id_apuracao_difal
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
   WHERE d.id_apuracao_icms = p_apuracao AND h.estorno = 0
   GROUP BY it.id_apuracao_difal
$$;

-- The contingency documents (model 55, issue form 2 or 5) of the company group in the period:
-- entries by the later of entry and issue date, exits by issue date.
CREATE FUNCTION norva_nfe.documentos_contingencia(p_inicio timestamp, p_fim timestamp, p_empresa numeric)
RETURNS TABLE (id_nota_fiscal numeric, serie text, numero numeric, forma numeric, situacao_nfe text, id_parametro numeric)
LANGUAGE sql STABLE AS $$
  SELECT n.id_nota_fiscal, trim(n.serie), norva.so_numero(n.documento)::numeric, n.codigo_forma_emissao, n.situacao_nfe,
         n.id_parametro_contingencia
    FROM norva_nfe.nota_fiscal n
   WHERE n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND n.registro_efd = 'C100' AND n.codigo_forma_emissao IN (2, 5)
     AND CASE WHEN n.tipo_documento = 0 THEN greatest(n.data_saida_entrada, n.data_emissao) ELSE n.data_emissao END
         BETWEEN p_inicio AND p_fim
$$;

-- The 1700 lines: per device, series, sequence end and authorisation; CHAVE in file order.
CREATE FUNCTION norva_fis.efd_1700(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (cod_disp text, serie text, num_doc_ini numeric, num_doc_fim numeric, num_aut text, chave text)
LANGUAGE sql STABLE AS $$
  -- the documents read once: the runs of consecutive numbers of each series as
  -- norva_nfe.sequencia_contingencia finds them
  WITH c AS MATERIALIZED (SELECT * FROM norva_nfe.documentos_contingencia(p_inicio, p_fim, p_empresa)),
  ilha AS (SELECT serie, numero, numero - row_number() OVER (PARTITION BY serie ORDER BY numero) grupo
             FROM (SELECT DISTINCT serie, numero FROM c WHERE serie IS NOT NULL) x),
  ponta AS MATERIALIZED (SELECT serie, numero, max(numero) OVER (PARTITION BY serie, grupo) fim FROM ilha),
  d AS (
    SELECT CASE WHEN c.forma = 2 THEN '02' ELSE '01' END cod_disp, c.serie, c.numero,
           coalesce((SELECT r.numero_final FROM norva_ven.parametros_nfe_contingencia r
                      WHERE r.id_parametro_contingencia = c.id_parametro AND c.numero BETWEEN r.numero_inicial AND r.numero_final),
                    p.fim, c.numero) fim,
           coalesce(pc.numero_autorizacao, '0') num_aut
      FROM c
      LEFT JOIN ponta p ON p.serie = c.serie AND p.numero = c.numero
      LEFT JOIN norva_ven.parametros_nfe_contingencia pc ON pc.id_parametro_contingencia = c.id_parametro),
  l AS (SELECT cod_disp, serie, min(numero) ini, fim, num_aut FROM d GROUP BY cod_disp, serie, fim, num_aut)
  SELECT cod_disp, serie, ini, fim, num_aut,
         cod_disp || lpad(serie, 3, '0') || lpad(ini::text, 12, '0') || lpad(fim::text, 12, '0') || num_aut
    FROM l
$$;

-- The exit items of the export invoices: the company group's notes of the orders of their
-- containers; CONSIDERADA tells whether 1105 and 1110 keep the note (cancelled ones only when the
-- assessment says so).
CREATE FUNCTION norva_fis.efd_notas_exportacao(p_empresa numeric, p_apuracao numeric)
RETURNS TABLE (id_invoice numeric, id_container numeric, id_nota_fiscal numeric, id_item_nota numeric, cod_mod text, serie text,
               num_doc text, chave_acesso text, data_emissao timestamp, codigo_material numeric, cod_sit text, considerada boolean,
               chave text)
LANGUAGE sql STABLE AS $$
  SELECT c.id_invoice, c.id_container, v.id_nota_fiscal, v.id_item_nota,
         coalesce(nullif(trim(v.modelo), ''), '55'), substr(trim(v.serie), 1, 3), substr(v.documento, 1, 9), v.chave_acesso,
         v.data_emissao, v.codigo_material, v.cod_sit,
         coalesce(a.considera_nota_cancelada_1100, 0) = 1 OR v.cod_sit NOT IN ('02', '03', '04', '05'),
         lpad(c.id_invoice::text, 10, '0') || lpad(c.id_container::text, 10, '0') || lpad(v.id_item_nota::text, 12, '0')
    FROM norva_ven.container c
    JOIN norva_ven.pedido pe ON pe.sequencial_pedido = c.sequencial_pedido AND pe.situacao = 'F'
    JOIN norva_mat.nota_saida s ON s.sequencial_pedido = c.sequencial_pedido
    -- the items of the exit's own note, read by the note (not joined with the month's exits)
    CROSS JOIN LATERAL (SELECT * FROM norva_fis.v_nota_saida_icms v
                         WHERE v.sequencial_nota_saida = s.sequencial_nota_saida AND v.id_nota_fiscal = s.id_nota_fiscal OFFSET 0) v
    JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = p_apuracao
   WHERE v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
$$;

-- The editable inventory of a company, period and inventory date.
CREATE SEQUENCE norva_fis.sq_inventario_efd;
CREATE TABLE norva_fis.inventario_efd (
  id_inventario_efd   numeric(12) PRIMARY KEY,
  empresa             varchar(10) NOT NULL,
  data_inicial        timestamp(0) NOT NULL,
  data_final          timestamp(0) NOT NULL,
  data_base           timestamp(0) NOT NULL,
  cod_item            varchar(60),
  descricao           varchar(200),
  unid                varchar(6),
  qtd                 numeric(15,3),
  vl_unit             numeric(15,6),
  vl_item             numeric(15,2),
  ind_prop            numeric(1),
  cod_part            numeric(10),
  codigo_almoxarifado numeric(6)
);
CREATE INDEX inventario_efd_chave ON norva_fis.inventario_efd (empresa, data_inicial, data_final, data_base);

-- The rows to value: products and materials in stock at the inventory date in warehouses of the
-- company group ("N"), or the stored inventory ("S"). Unit values by the chosen source: 0 the
-- product's cost, 1 the weighted average, 2 the price table, 3 the last entry; materials always
-- at their average cost, or market cost when that is 0.
CREATE FUNCTION norva_fis.efd_inventario(p_data_base timestamp, p_empresa numeric, p_custo numeric, p_tabela numeric,
                                                    p_ultimo text, p_situacao text, p_empresa_texto text,
                                                    p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (cod_item text, descricao text, unid text, qtd numeric, vl_unit numeric, vl_item numeric, ind_prop numeric,
               cod_part numeric, codigo_almoxarifado numeric, tipo_material text, codigo_material text)
LANGUAGE sql STABLE AS $$
  WITH est AS (
    SELECT m.codigo_material, m.descricao nome, trim(m.unidade) unid, m.tipo_material, m.custo_mercado, a.codigo_almoxarifado,
           a.codigo_empresa, coalesce(a.terceiros, 0) ind_prop, a.id_entidade_relacionada,
           norva_mat.estoque_atual_almoxarifado(m.codigo_material, a.codigo_almoxarifado, p_data_base) qtd
      FROM norva_mat.estoque e
      JOIN norva_mat.material m ON m.codigo_material = e.codigo_material
      JOIN norva_mat.familia f ON f.codigo_familia = m.codigo_familia AND f.imprime_inventario = 1
      JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
     WHERE a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
       AND coalesce(m.situacao, '') <> p_situacao AND p_ultimo = 'N')
  SELECT p.codigo_produto::text, p.descricao::text, e.unid, e.qtd,
         coalesce(round(CASE p_custo WHEN 0 THEN norva_pcp_pkg_custo_produto.custo_produto(p.sequencial_produto, p_data_base, e.codigo_almoxarifado)
                                     WHEN 1 THEN norva_mat.custo_medio(e.codigo_material, p_data_base, e.codigo_empresa)
                                     WHEN 2 THEN norva_ven_pkg_ajuste_preco_item.preco_calculado_data(p_tabela, p.sequencial_produto, p_data_base)
                                     ELSE norva_mat.f_valor_ultima_entrada(e.codigo_material, p_data_base) END, 2), 0),
         0::numeric, e.ind_prop, e.id_entidade_relacionada, e.codigo_almoxarifado, 'P', e.codigo_material::text
    FROM est e JOIN norva_ven.produto p ON p.codigo_material = e.codigo_material AND p.principal = 1
   WHERE e.tipo_material = 'P' AND coalesce((SELECT aplicacao_direta FROM norva_mat.material WHERE codigo_material = e.codigo_material), 0) <> 1
  UNION ALL
  SELECT 'M' || e.codigo_material::text, e.nome::text, e.unid, e.qtd,
         round(coalesce(nullif(norva_mat.custo_medio(e.codigo_material, p_data_base, e.codigo_empresa), 0), e.custo_mercado, 0), 6),
         0::numeric, e.ind_prop, e.id_entidade_relacionada, e.codigo_almoxarifado, 'M', e.codigo_material::text
    FROM est e WHERE e.tipo_material = 'M'
  UNION ALL
  SELECT i.cod_item::text, i.descricao::text, trim(i.unid), i.qtd, i.vl_unit, i.vl_item, coalesce(i.ind_prop, 0), i.cod_part,
         i.codigo_almoxarifado, substr(i.cod_item, 1, 1), CASE WHEN i.cod_item LIKE 'M%' THEN substr(i.cod_item, 2) ELSE i.cod_item END
    FROM norva_fis.inventario_efd i
   WHERE p_ultimo = 'S' AND i.empresa = p_empresa_texto AND i.data_inicial = date_trunc('day', p_inicio) AND i.data_final = date_trunc('day', p_fim)
     AND i.data_base = date_trunc('day', p_data_base)
$$;

-- The inventory to load: per item, warehouse of a third party, possession and third party.
CREATE FUNCTION norva_fis.efd_inventario_carga(p_data_base timestamp, p_empresa numeric, p_custo numeric, p_tabela numeric,
                                                          p_ultimo text, p_situacao text, p_empresa_texto text,
                                                          p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (cod_item text, descricao text, unid text, qtd numeric, vl_unit numeric, vl_item numeric, ind_prop numeric,
               cod_part numeric, codigo_almoxarifado numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.cod_item, substr(i.descricao, 1, 200), trim(i.unid), trunc(sum(i.qtd), 3), trunc(max(i.vl_unit), 6),
         CASE WHEN p_ultimo = 'S' AND sum(i.vl_item) IS NOT NULL THEN sum(i.vl_item)
              ELSE round(trunc(sum(i.qtd), 3) * trunc(max(i.vl_unit), 6), 2) END,
         i.ind_prop, i.cod_part, CASE WHEN i.cod_part IS NOT NULL THEN i.codigo_almoxarifado END
    FROM norva_fis.efd_inventario(p_data_base, p_empresa, p_custo, p_tabela, p_ultimo, p_situacao, p_empresa_texto, p_inicio, p_fim) i
   GROUP BY i.cod_item, substr(i.descricao, 1, 200), trim(i.unid), CASE WHEN i.cod_part IS NOT NULL THEN i.codigo_almoxarifado END,
            i.ind_prop, i.cod_part
  HAVING sum(i.qtd) > 0
   ORDER BY i.cod_item COLLATE "C"
$$;

-- The H010 lines: one per item, possession indicator and participant whatever the warehouses,
-- values truncated. The Guia keys H010 by COD_ITEM, IND_PROP and COD_PART: stock held by a third
-- party (or of one) is a line of its own with that participant, not merged into the company's own.
CREATE FUNCTION norva_fis.efd_h010(p_data_base timestamp, p_empresa numeric, p_custo numeric, p_tabela numeric,
                                              p_ultimo text, p_situacao text, p_empresa_texto text,
                                              p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (cod_item text, unid text, qtd numeric, vl_unit numeric, vl_item numeric, ind_prop numeric, cod_part text,
               descricao text, tipo_material text, codigo_material text)
LANGUAGE sql STABLE AS $$
  SELECT i.cod_item, trim(i.unid), trunc(sum(i.qtd), 3), trunc(max(i.vl_unit), 6),
         CASE WHEN p_ultimo = 'S' AND sum(i.vl_item) IS NOT NULL THEN trunc(sum(i.vl_item), 2)
              ELSE trunc(trunc(sum(i.qtd), 3) * trunc(max(i.vl_unit), 6), 2) END,
         i.ind_prop, CASE WHEN i.ind_prop = 0 THEN ' ' ELSE i.cod_part::text END, i.descricao, i.tipo_material,
         i.codigo_material
    FROM norva_fis.efd_inventario(p_data_base, p_empresa, p_custo, p_tabela, p_ultimo, p_situacao, p_empresa_texto, p_inicio, p_fim) i
   GROUP BY i.cod_item, i.descricao, trim(i.unid), i.tipo_material, i.codigo_material,
            i.ind_prop, CASE WHEN i.ind_prop = 0 THEN ' ' ELSE i.cod_part::text END
  HAVING sum(i.qtd) > 0
$$;

-- The production rows of block K (entry batches of non-joint orders, not reclassification, not
-- made by others): the order's programming day moved into the period and its closing day (none
-- while open or closing after the period; the first day when it closed before it).
-- Joint orders (p_conjunta 1) and reprocessing ("REP") keep their own start and end.
CREATE FUNCTION norva_fis.efd_producao(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_especie text,
                                                  p_conjunta numeric)
RETURNS TABLE (sequencial_produto numeric, cod_item text, tipo_processo text, ordem_custo numeric, id_tabela_pcp numeric,
               programacao timestamp, inicio timestamp, fim timestamp, qtde numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.sequencial_produto, p.codigo_produto::text, l.tipo_processo::text, coalesce(f.ordem_custo, 1), t.id_tabela_pcp,
         date_trunc('day', t.data_programacao),
         CASE WHEN p_conjunta = 1 OR p_especie <> 'PRD' THEN date_trunc('day', t.data_programacao)
              ELSE greatest(least(date_trunc('day', t.data_programacao), p_fim), p_inicio) END,
         CASE WHEN t.data_encerramento IS NULL OR t.data_encerramento > p_fim + interval '1 day' - interval '1 second' THEN NULL
              WHEN t.data_encerramento < p_inicio AND p_conjunta = 0 AND p_especie = 'PRD' THEN p_inicio
              ELSE date_trunc('day', t.data_encerramento) END,
         CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN le.peso ELSE le.quantidade END
    FROM norva_pcp.lote_entrada le
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
    JOIN norva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
    LEFT JOIN norva_pcp.familia f ON f.codigo_familia = t.codigo_familia
    LEFT JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
   WHERE le.especie_movimento = p_especie AND le.data_producao >= p_inicio AND le.data_producao < p_fim + interval '1 day'
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND coalesce(t.producao_conjunta, 0) = p_conjunta AND t.operacao <> 'C' AND coalesce(l.tipo_processo, ' ') <> 'B'
     AND coalesce(p.movimentacao_producao, ' ') <> 'M'
     AND coalesce(pl.sobra_producao, 0) = 0
$$;

-- The leftovers of production per product and order: batches whose parameter marks a leftover,
-- weighed in deboning for an order programmed in the period.
CREATE FUNCTION norva_fis.efd_sobra_producao(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (sequencial_produto numeric, id_tabela_pcp numeric, programacao timestamp, qtde numeric)
LANGUAGE sql STABLE AS $$
  SELECT le.sequencial_produto, t.id_tabela_pcp, date_trunc('day', t.data_programacao),
         sum(CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN le.peso ELSE le.quantidade END)
    FROM norva_pcp.lote_entrada le
    JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
     AND pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
    JOIN norva_ven.produto p ON p.sequencial_produto = le.sequencial_produto
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
   WHERE t.data_programacao >= p_inicio AND t.data_programacao < p_fim + interval '1 day'
     AND t.operacao <> 'C' AND coalesce(t.producao_conjunta, 0) = 0 AND coalesce(l.tipo_processo, ' ') <> 'B'
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND EXISTS (SELECT 1 FROM norva_pec.pesagem_desossa d WHERE d.id_lote_entrada = le.id_lote_entrada)
   GROUP BY le.sequencial_produto, t.id_tabela_pcp, date_trunc('day', t.data_programacao)
$$;

-- Quantities of block K: three decimals, decimal comma.
CREATE FUNCTION norva_fis.efd_quantidade(p numeric) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT replace(to_char(coalesce(p, 0), 'FM9999999999999990.000'), '.', ',') $$;

-- The items produced by others in joint orders, per closing day and product.
CREATE FUNCTION norva_fis.efd_producao_terceiros(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_conjunta numeric)
RETURNS TABLE (id_tabela_pcp numeric, data_encerramento timestamp, sequencial_produto numeric, cod_item text, qtd numeric)
LANGUAGE sql STABLE AS $$
  SELECT t.id_tabela_pcp, date_trunc('day', t.data_encerramento), p.sequencial_produto, p.codigo_produto::text, i.quantidade_produzida
    FROM norva_pcp.tabela_pcp t
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao AND l.tipo_processo = 'B'
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
    JOIN norva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
    JOIN norva_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE coalesce(t.producao_conjunta, 0) = p_conjunta
     AND t.data_encerramento >= p_inicio AND t.data_encerramento < p_fim + interval '1 day'
     AND (p.movimentacao_producao = 'M' OR t.origem = 'B')
$$;

-- What came back from processing for the orders closed on a day: per material, the returned quantity.
CREATE FUNCTION norva_fis.efd_consumo_terceiros(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_conjunta numeric)
RETURNS TABLE (data_encerramento timestamp, id_tabela_pcp numeric, codigo_material numeric, tipo_material text, cod_item text,
               unidade text, qtd numeric)
LANGUAGE sql STABLE AS $$
  SELECT t.data_encerramento, t.id_tabela_pcp, m.codigo_material, coalesce(m.tipo_material, 'M')::text,
         CASE WHEN m.tipo_material = 'P' AND p.codigo_produto IS NOT NULL THEN p.codigo_produto::text ELSE 'M' || m.codigo_material::text END,
         trim(m.unidade), ie.quantidade
    FROM (SELECT DISTINCT x.id_tabela_pcp, x.data_encerramento FROM norva_fis.efd_producao_terceiros(p_empresa, p_inicio, p_fim, p_conjunta) x) t
    JOIN norva_pcp.tabela_pcp_ret_beneficiamento r ON r.id_tabela_pcp = t.id_tabela_pcp AND r.tipo_retorno = 'A'
    JOIN norva_mat.item_entrada ie ON ie.sequencial_nota_entrada = r.sequencial_nota_entrada AND coalesce(ie.aplicacao_direta, 0) = 0
    JOIN norva_mat.material m ON m.codigo_material = ie.codigo_material
    JOIN norva_fis.tipo_item_efd ti ON ti.id_tipo_item_efd = m.id_tipo_item_efd
     AND ti.codigo_tipo_efd IN ('00', '01', '02', '03', '04', '05', '10')
    LEFT JOIN norva_ven.produto p ON p.codigo_material = m.codigo_material AND coalesce(p.principal, 1) = 1
$$;
