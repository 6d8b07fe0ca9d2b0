-- EFD: the run's summary work tables of block 0.

-- The run's work table grouped by what block 0 lists of the documents: their items, units,
-- conversions, operation natures and items without NCM (efd_item_resumo), their documents, one
-- row per document and key (efd_item_documentos, read by 0150), and their participants
-- (efd_item_participantes), with the period tests of the run worked out once: one pass over the
-- month's items for all of those lists. Private to the session, as efd_item; filled after it.
CREATE FUNCTION norva_fis.efd_prepara_resumo(p_inicio timestamp, p_fim timestamp)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_amostra text := current_setting('default_statistics_target');
  v_memoria text := current_setting('work_mem');
BEGIN
  -- the documents' groups in memory (one hash table); for this pass alone
  PERFORM set_config('work_mem', '256MB', true);
  CREATE TEMP TABLE IF NOT EXISTS efd_item_resumo AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
         i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm,
         true no_periodo, true no_periodo_maior, true com_quantidade, i.aliquota_icms
    FROM efd_item i WITH NO DATA;
  CREATE TEMP TABLE IF NOT EXISTS efd_item_documentos AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.cod_sit, i.tipo_documento, i.id_nota_fiscal, i.id_entidade,
         i.data_emissao, i.data_periodo, i.data_periodo_maior
    FROM efd_item i WITH NO DATA;
  CREATE TEMP TABLE IF NOT EXISTS efd_item_participantes AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.cod_sit, true no_periodo, true no_periodo_maior, i.id_entidade
    FROM efd_item i WITH NO DATA;
  TRUNCATE efd_item_resumo, efd_item_documentos, efd_item_participantes;
  -- one pass, two groupings: the items by the columns as stored (one hash per item, few groups)
  -- and the documents by their keys; then the items' groups by the list's keys, and the
  -- documents by the participants'
  WITH f AS (
    SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
           i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm,
           i.data_periodo, i.data_periodo_maior,
           i.quantidade >= 0.001 com_quantidade,  -- trunc(quantidade, 3) > 0
           i.aliquota_icms, i.id_nota_fiscal, i.id_entidade, i.data_emissao, GROUPING(i.id_nota_fiscal) itens
      FROM efd_item i
     GROUP BY GROUPING SETS ((1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18), (1, 2, 3, 7, 4, 19, 20, 21, 15, 16))),
  d AS (
    INSERT INTO efd_item_documentos
    SELECT f.codigo_empresa, f.registro_efd, f.cod_mod, f.cod_sit, f.tipo_documento, f.id_nota_fiscal, f.id_entidade,
           f.data_emissao, f.data_periodo, f.data_periodo_maior
      FROM f WHERE f.itens = 0)
  INSERT INTO efd_item_resumo
  SELECT DISTINCT f.codigo_empresa, f.registro_efd, f.cod_mod, f.tipo_documento, f.modelo, f.situacao_nfe, f.cod_sit, f.cfop,
         f.cod_item, f.codigo_material, f.descricao_material, f.unidade, f.unidade_documento, f.ncm,
         f.data_periodo BETWEEN p_inicio AND p_fim, f.data_periodo_maior BETWEEN p_inicio AND p_fim, f.com_quantidade, f.aliquota_icms
    FROM f WHERE f.itens = 1;
  PERFORM set_config('work_mem', v_memoria, true);
  -- a small sample serves the plans of the documents' readers
  PERFORM set_config('default_statistics_target', '10', true);
  ANALYZE efd_item_documentos;
  PERFORM set_config('default_statistics_target', v_amostra, true);
  INSERT INTO efd_item_participantes
  SELECT DISTINCT d.codigo_empresa, d.registro_efd, d.cod_mod, d.cod_sit, d.data_periodo BETWEEN p_inicio AND p_fim,
         d.data_periodo_maior BETWEEN p_inicio AND p_fim, d.id_entidade
    FROM efd_item_documentos d;
  ANALYZE efd_item_resumo;
  ANALYZE efd_item_participantes;
END $$;
