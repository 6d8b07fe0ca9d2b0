-- EFD: the run's summary work tables of block 0.

-- The run's work table grouped by what block 0 lists of the documents: their items, units,
-- conversions, operation natures and items without NCM (efd_item_resumo), and their participants
-- (efd_item_participantes), with the period tests of the run worked out once: one pass over the
-- month's items for all of those lists. Private to the session, as efd_item; filled after it.
CREATE FUNCTION norva_fis.efd_prepara_resumo(p_inicio timestamp, p_fim timestamp)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS efd_item_resumo AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
         i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm, i.ncm_item,
         true no_periodo, true no_periodo_maior, true com_quantidade, i.aliquota_icms, i.ind_emit
    FROM efd_item i WITH NO DATA;
  CREATE TEMP TABLE IF NOT EXISTS efd_item_participantes AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.cod_sit, true no_periodo, true no_periodo_maior, i.id_entidade,
         i.tipo_documento, i.modelo
    FROM efd_item i WITH NO DATA;
  TRUNCATE efd_item_resumo, efd_item_participantes;
  -- the items grouped first by the columns as stored (one hash per item, counted right by the
  -- plans), then those few groups by the two lists' keys
  WITH f AS (
    SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
           i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm, i.ncm_item,
           i.data_periodo, i.data_periodo_maior,
           i.quantidade >= 0.001 com_quantidade,  -- trunc(quantidade, 3) > 0
           i.id_entidade, i.aliquota_icms, i.ind_emit
      FROM efd_item i
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21),
  g AS (
    SELECT f.codigo_empresa, f.registro_efd, f.cod_mod, f.tipo_documento, f.modelo, f.situacao_nfe, f.cod_sit, f.cfop,
           f.cod_item, f.codigo_material, f.descricao_material, f.unidade, f.unidade_documento, f.ncm, f.ncm_item,
           f.data_periodo BETWEEN p_inicio AND p_fim no_periodo, f.data_periodo_maior BETWEEN p_inicio AND p_fim no_periodo_maior,
           f.com_quantidade, f.id_entidade, GROUPING(f.id_entidade) itens, f.aliquota_icms, f.ind_emit
      FROM f
     GROUP BY GROUPING SETS ((1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22), (1, 2, 3, 4, 5, 7, 16, 17, 19))),
  p AS (
    INSERT INTO efd_item_participantes
    SELECT g.codigo_empresa, g.registro_efd, g.cod_mod, g.cod_sit, g.no_periodo, g.no_periodo_maior, g.id_entidade,
           g.tipo_documento, g.modelo FROM g WHERE g.itens = 0)
  INSERT INTO efd_item_resumo
  SELECT g.codigo_empresa, g.registro_efd, g.cod_mod, g.tipo_documento, g.modelo, g.situacao_nfe, g.cod_sit, g.cfop,
         g.cod_item, g.codigo_material, g.descricao_material, g.unidade, g.unidade_documento, g.ncm, g.ncm_item,
         g.no_periodo, g.no_periodo_maior, g.com_quantidade, g.aliquota_icms, g.ind_emit
    FROM g WHERE g.itens = 1;
  ANALYZE efd_item_resumo;
  ANALYZE efd_item_participantes;
END $$;

-- Whether a layout's C500 or D500 writes the exit bills of a company of this EFD profile (and
-- document model): the registers' queries and the participants of 0150 ask the same. p_saidas is
-- the layout's switch SAIDAS_CONTAS: 0 none; D500 of a company not of profile B; C500 1 of a
-- company not of profile B (blank: B), 2 the same (null: B), 3 of profile A or a model other than
-- 06, 28 and 29, 4 of profile A.
CREATE FUNCTION norva_fis.efd_saidas_c500_d500(p_saidas integer, p_registro text, p_perfil text, p_modelo text)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN p_saidas = 0 THEN false
           WHEN p_registro = 'D500' THEN coalesce(p_perfil, 'A') <> 'B'
           WHEN p_saidas = 1 THEN coalesce(nullif(trim(p_perfil), ''), 'B') <> 'B'
           WHEN p_saidas = 2 THEN coalesce(p_perfil, 'B') <> 'B'
           ELSE coalesce(p_perfil, 'A') = 'A' OR (trim(p_modelo) NOT IN ('06', '28', '29') AND p_saidas <> 4) END
$$;

-- The items C510, D110 and D510 name, which block 0 declares: those of the bills C500 writes (every
-- entry, the exits the layout writes for the company's profile: p_saidas, the switch SAIDAS_CONTAS), of the model 07 transport notes
-- issued and of the communication bills issued outside profile B, none cancelled or denied.
CREATE FUNCTION norva_fis.efd_item_de_conta(p_registro text, p_tipo numeric, p_modelo text, p_situacao text,
                                            p_empresa numeric, p_saidas integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT (p_registro = 'C500'
          AND (p_tipo = 0 OR norva_fis.efd_saidas_c500_d500(p_saidas, 'C500',
                                                            (SELECT e.perfil_efd FROM norva_fis.empresa e WHERE e.codigo_empresa = p_empresa),
                                                            p_modelo)))
      OR (p_registro = 'D100' AND p_tipo = 1 AND trim(p_modelo) = '07' AND coalesce(p_situacao, 'A') NOT IN ('C', 'G'))
      OR (p_registro = 'D500' AND p_tipo = 1 AND coalesce(p_situacao, 'A') NOT IN ('C', 'G')
          AND p_empresa NOT IN (SELECT e.codigo_empresa FROM norva_fis.empresa e WHERE e.perfil_efd = 'B'))
$$;
