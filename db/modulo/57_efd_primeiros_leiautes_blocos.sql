-- EFD layouts 002 to 004 (2009 to 2011), blocks D, E, G, H and 1: what their register queries
-- read beyond the later layouts' helpers.

-- A number as plain text: no fixed decimals, trailing zeros dropped, decimal comma.
CREATE FUNCTION norva_fis.efd_numero_texto(p numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT replace(trim_scale(coalesce(p, 0))::text, '.', ',') $$;

-- The adjustment code of an assessment item in these layouts: the state and a code by the
-- history's kind and reversal flag.
CREATE FUNCTION norva_fis.efd_codigo_ajuste_primeiros(p_uf text, p_tipo text, p_estorno numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_tipo = 'D' AND p_estorno = 0 THEN p_uf || '009999'
              WHEN p_tipo = 'C' AND p_estorno = 1 THEN p_uf || '019999'
              WHEN p_tipo = 'C' AND p_estorno = 0 THEN p_uf || '029999'
              WHEN p_tipo = 'D' AND p_estorno = 1 THEN p_uf || '039999' ELSE '' END
$$;

-- ICMS-ST assessments of a period: the rows of kind "S" (state in UF, none for every state) and
-- the per-state results of the main assessments, with their obligation's due date, revenue and
-- obligation code (E250).
CREATE VIEW norva_fis.v_efd_apuracao_st AS
SELECT 'S' || lpad(a.id_apuracao_icms::text, 10, '0') id_st, a.codigo_empresa, a.data_inicial, a.data_final, a.uf,
       a.saldo_credor_periodo_anterior, a.valor_saida, a.saldo_devedor, a.deducao, a.imposto_recolher, a.saldo_credor_transportar,
       a.data_vencimento_recolher, a.codigo_receita_efd, a.id_tabela_obrigacao_icms
  FROM norva_fis.apuracao_icms a WHERE a.tipo = 'S'
UNION ALL
SELECT 'T' || lpad(s.id_apuracao_icms_st::text, 10, '0'), a.codigo_empresa, a.data_inicial, a.data_final, s.uf,
       s.saldo_credor_periodo_anterior, s.valor_saida, s.saldo_devedor, s.deducao, s.imposto_recolher, s.saldo_credor_transportar,
       s.data_vencimento_recolher, s.codigo_receita_efd, s.id_tabela_obrigacao_icms
  FROM norva_fis.apuracao_icms_st s JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = s.id_apuracao_icms
 WHERE a.tipo = 'P';
CREATE VIEW norva_fis.v_efd_apuracao_st_item AS
SELECT 'S' || lpad(i.id_apuracao_icms::text, 10, '0') id_st, i.id_historico_icms, i.valor,
       lpad(i.id_apuracao_icms_item::text, 12, '0') ordem
  FROM norva_fis.apuracao_icms_item i JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_icms AND a.tipo = 'S'
UNION ALL
SELECT 'T' || lpad(i.id_apuracao_icms_st::text, 10, '0'), i.id_historico_icms, i.valor, lpad(i.id_apuracao_icms_st_item::text, 12, '0')
  FROM norva_fis.apuracao_icms_st_item i;

-- The inventory of these layouts at a date: per item code, description and unit the quantity,
-- the unit value and the item's value. Each stock counts once: a material sold through a main
-- product is listed under the product ("P" and its code) only, no longer also under its "M" code,
-- which counted that stock twice in H005; by its kind where the layout lists so (p_por_tipo). Each warehouse's stock
-- counts: the branches keep the warehouse, so two warehouses holding the same quantity at the
-- same cost are two stocks, not one. "S" takes the stored processing of the company, period and
-- date instead of the stock, where the layout takes one (not p_sem_processamento).
CREATE FUNCTION norva_fis.efd_inventario_primeiros(p_por_tipo boolean, p_sem_processamento boolean, p_data_base timestamp, p_empresa numeric,
                                                              p_ultimo text, p_empresa_texto text,
                                                              p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (cod_item text, descricao text, unid text, qtd numeric, vl_unit numeric, vl_item numeric)
LANGUAGE sql STABLE AS $$
  WITH est AS (
    SELECT DISTINCT m.codigo_material, m.descricao nome, m.unidade, m.tipo_material, m.custo_mercado, a.codigo_almoxarifado,
           a.codigo_empresa, norva_mat.estoque_atual_almoxarifado(m.codigo_material, a.codigo_almoxarifado, p_data_base) quantidade
      FROM norva_mat.estoque e
      JOIN norva_mat.material m ON m.codigo_material = e.codigo_material AND coalesce(m.aplicacao_direta, 0) <> 1
      JOIN norva_mat.familia f ON f.codigo_familia = m.codigo_familia AND f.imprime_inventario = 1
      JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado AND a.codigo_empresa = p_empresa
     WHERE p_ultimo = 'N' OR p_sem_processamento),
  fonte AS (
    SELECT DISTINCT CASE WHEN p_por_tipo THEN p.codigo_produto::text ELSE 'P' || p.codigo_produto END cod_item,
           p.descricao::text descricao, e.unidade::text unid, e.quantidade,
           round(coalesce(norva_pcp_pkg_custo_produto.custo_produto(p.sequencial_produto, p_data_base, e.codigo_almoxarifado), 0), 6)
             valor_unitario, NULL::numeric vl_item, e.codigo_almoxarifado
      FROM est e JOIN norva_ven.produto p ON p.codigo_material = e.codigo_material AND p.principal = 1
     WHERE NOT p_por_tipo OR e.tipo_material = 'P'
    UNION
    SELECT DISTINCT 'M' || e.codigo_material::text, e.nome::text, e.unidade::text, e.quantidade,
           round(coalesce(nullif(norva_mat.custo_medio(e.codigo_material, p_data_base, e.codigo_empresa), 0), e.custo_mercado, 0), 6),
           NULL::numeric, e.codigo_almoxarifado
      FROM est e
     WHERE (NOT p_por_tipo AND NOT EXISTS (SELECT 1 FROM norva_ven.produto p
                                                WHERE p.codigo_material = e.codigo_material AND p.principal = 1))
        OR (p_por_tipo AND e.tipo_material = 'M')
    UNION
    SELECT i.cod_item::text, i.descricao::text, i.unid::text, i.qtd, i.vl_unit, i.vl_item, i.id_inventario_efd
      FROM norva_fis.inventario_efd i
     WHERE NOT p_sem_processamento AND p_ultimo = 'S' AND i.empresa = p_empresa_texto
       AND i.data_inicial = date_trunc('day', p_inicio) AND i.data_final = date_trunc('day', p_fim)
       AND i.data_base = date_trunc('day', p_data_base))
  SELECT f.cod_item, f.descricao, trim(f.unid), trunc(sum(f.quantidade), 3), trunc(max(f.valor_unitario), 6),
         CASE WHEN NOT p_sem_processamento AND p_ultimo = 'S' AND sum(f.vl_item) IS NOT NULL THEN sum(f.vl_item)
              ELSE trunc(sum(f.quantidade * trunc(f.valor_unitario, 6)), 2) END
    FROM fonte f
   GROUP BY f.cod_item, f.descricao, trim(f.unid)
  HAVING sum(f.quantidade) > 0
$$;

-- The IPI assessments of a first layouts' file: the IPI rows kept under the main assessments of
-- the period of the run's companies (key 1); E520 sums them, E530 lists their adjustments.
CREATE FUNCTION norva_fis.efd_apuracoes_ipi_primeiros(p_inicio timestamp, p_fim timestamp)
RETURNS SETOF norva_fis.apuracao_ipi
LANGUAGE sql STABLE AS $$
  SELECT p.* FROM norva_fis.apuracao_ipi p
    JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = p.id_apuracao_ipi AND a.tipo = 'P'
   WHERE a.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
     AND a.data_inicial = p_inicio AND a.data_final = last_day(p_fim)
$$;

-- The analytic lines of the first layouts (C190, C390): an exit issued by the company as a
-- complement (origin "A") counts, where the layout says so (p_complemento_saidas), its base less the
-- reduction, and its reduction of the base is that of the complement's base; an item sold by price
-- list (pauta) reduces the list's value; any other item its own value (as it stands where
-- p_sem_arredondar, else rounded; p_reducao_por_pauta: the list's value only with a list price).
CREATE FUNCTION norva_fis.efd_complemento_primeiros(p_complemento_saidas boolean, p_tipo numeric, p_nota_complemento numeric, p_origem text)
RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT p_complemento_saidas AND p_tipo = 1 AND coalesce(p_nota_complemento, 1) <> 0 AND p_origem = 'A'
$$;
CREATE FUNCTION norva_fis.efd_reducao_primeiros(p_sem_arredondar boolean, p_reducao_por_pauta boolean, p_tipo numeric, p_complemento boolean, p_nota_complemento numeric,
                                                p_valor_item numeric, p_quantidade numeric, p_base numeric, p_reducao numeric,
                                                p_pauta numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN coalesce(p_reducao, 0) <= 0 THEN 0
              WHEN p_tipo = 0 OR (p_reducao_por_pauta AND coalesce(p_pauta, 0) <= 0)
              THEN round(CASE WHEN p_sem_arredondar THEN p_valor_item ELSE round(p_valor_item, 2) END * p_reducao / 100, 2)
              WHEN p_reducao_por_pauta THEN round(p_quantidade * p_pauta * p_reducao / 100, 2)
              WHEN p_complemento AND p_nota_complemento = 1 THEN round(coalesce(p_base, 0) * p_reducao / 100, 2)
              WHEN coalesce(p_pauta, 0) > 0 AND coalesce(p_nota_complemento, 0) = 0 THEN round(p_quantidade * p_pauta * p_reducao / 100, 2)
              ELSE round(round(p_valor_item, 2) * p_reducao / 100, 2) END
$$;

-- Where the layout says so (p_produtor_sem_icms): the ICMS of a producer's note (origin "FE") taken
-- under CFOP 2101 and CST 0 stays out of the books when the company's parameters keep the tax out of
-- them (a missing row keeps it in).
CREATE FUNCTION norva_fis.efd_sem_icms_produtor_primeiros(p_produtor_sem_icms boolean, p_tipo numeric, p_id_nota_fiscal numeric,
                                                                      p_cst text, p_cfop text, p_empresa numeric)
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF NOT coalesce(p_produtor_sem_icms, false) OR p_tipo IS DISTINCT FROM 0 OR coalesce(trim(p_cfop), '') <> '2101'
     OR coalesce(CASE WHEN trim(p_cst) ~ '^[0-9]+$' THEN trim(p_cst)::numeric END, -1) <> 0 THEN
    RETURN false;
  END IF;
  RETURN EXISTS (SELECT 1 FROM norva_nfe.nota_fiscal n LEFT JOIN norva_mat.nota_entrada ne ON ne.id_nota_fiscal = n.id_nota_fiscal
                  WHERE n.id_nota_fiscal = p_id_nota_fiscal AND coalesce(ne.origem, n.origem) = 'FE')
     AND coalesce((SELECT p.imprime_imposto_livros FROM norva_pec.parametros p WHERE p.codigo_empresa = p_empresa), 1) = 0;
END $$;

-- Energy, water and gas bills without items of a first layouts' file (C500 and C590): the
-- document with the ICMS of its tax lines (entries: the entry note's; exits: the exit note's):
-- the situation of the first line (1 taxed "000", 2 exempt "040", 3 other "090"), the greatest
-- nature, the rate the tax makes of the base. Exits only when the file's profile is not B and the
-- layout writes exit bills (p_saidas, as norva_fis.efd_saidas_c500_d500).
CREATE FUNCTION norva_fis.efd_contas_sem_itens_primeiros(p_empresa numeric, p_inicio timestamp, p_fim timestamp,
                                                                     p_saidas integer)
RETURNS TABLE (chave_nota text, id_nota_fiscal numeric, tipo_documento numeric, ind_emit numeric, id_entidade numeric, modelo text,
               cod_sit text, serie text, documento text, data_emissao timestamp, data_saida_entrada timestamp, valor_total numeric,
               valor_outras_despesas numeric, observacoes text, cst_icms text, cfop text, aliquota numeric, base numeric, icms numeric)
LANGUAGE sql STABLE AS $$
  SELECT n.tipo_documento::text || lpad(n.id_nota_fiscal::text, 12, '0'), n.id_nota_fiscal, n.tipo_documento, n.ind_emit, n.id_entidade,
         trim(n.modelo), n.cod_sit, n.serie, n.documento, n.data_emissao, n.data_saida_entrada, n.valor_total, n.valor_outras_despesas,
         nullif(trim(n.observacoes), ''),
         CASE t.tributacao WHEN 1 THEN '000' WHEN 2 THEN '040' WHEN 3 THEN '090' END,
         coalesce(to_char(t.natureza, 'FM0000'), nullif(trim(n.cfop), '')),
         CASE WHEN coalesce(t.base, 0) > 0 THEN trunc(t.imposto * 100 / t.base, 2) ELSE 0 END, coalesce(t.base, 0), coalesce(t.imposto, 0)
    FROM norva_nfe.nota_fiscal n
    JOIN norva_fis.empresa e ON e.codigo_empresa = p_empresa
   CROSS JOIN LATERAL (
     SELECT (array_agg(x.tributacao ORDER BY x.ordem))[1] tributacao, max(trunc(x.natureza)) natureza, sum(x.base) base,
            sum(x.imposto) imposto
       FROM (SELECT t.codigo_tipo_tributacao tributacao, t.codigo_natureza_operacao natureza, t.base_calculo base,
                    t.imposto_creditado imposto, t.id_tributacao_entrada ordem
               FROM norva_mat.nota_entrada ne
               JOIN norva_mat.tributacao_entrada t ON t.sequencial_nota_entrada = ne.sequencial_nota_entrada AND t.codigo_tipo_imposto = 1
              WHERE ne.id_nota_fiscal = n.id_nota_fiscal AND n.tipo_documento = 0
             UNION ALL
             SELECT t.codigo_tipo_tributacao, t.codigo_natureza_operacao, t.base_calculo, t.imposto_debitado, 0
               FROM norva_mat.nota_saida s
               JOIN norva_fis.tributacao_saida t ON t.sequencial_nota = s.sequencial_nota_saida AND t.tipo_imposto = 1
              WHERE s.id_nota_fiscal = n.id_nota_fiscal AND n.tipo_documento = 1) x) t
   WHERE n.registro_efd = 'C500' AND n.cod_sit NOT IN ('04', '05') AND n.valor_total > 0
     AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND CASE WHEN n.tipo_documento = 0 THEN n.data_saida_entrada ELSE n.data_emissao END BETWEEN p_inicio AND p_fim
     AND (n.tipo_documento = 0 OR (p_saidas <> 0 AND coalesce(nullif(trim(e.perfil_efd), ''), 'B') <> 'B'))
     AND NOT EXISTS (SELECT 1 FROM norva_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal)
$$;

-- The ST assessments of the run's companies (key 1) for the period that count under an E200 state:
-- their own state, or every state when they have none (E210, E220, E250).
CREATE FUNCTION norva_fis.efd_apuracoes_st_primeiros(p_uf text, p_inicio timestamp, p_fim timestamp)
RETURNS SETOF norva_fis.v_efd_apuracao_st
LANGUAGE sql STABLE AS $$
  SELECT s.* FROM norva_fis.v_efd_apuracao_st s
   WHERE coalesce(s.uf, p_uf) = p_uf
     AND s.codigo_empresa IN (SELECT numero FROM norva.clausula_in WHERE chave = 1)
     AND s.data_inicial = p_inicio AND s.data_final = last_day(p_fim)
$$;
