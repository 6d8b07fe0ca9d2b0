-- EFD speed: indexes the register queries' plans lean on.

-- Block K reads the orders that are not joint ones (coalesce(producao_conjunta, 0) = 0) per
-- K230 line: with the expression's own statistics the planner counts them right and reads the
-- batches once instead of once per order.
CREATE INDEX IF NOT EXISTS tabela_pcp_conjunta ON norva_pcp.tabela_pcp ((coalesce(producao_conjunta, 0)));

-- E510 reads the few document items with IPI (vlr_ipi_item > 0) of the month's notes: found by
-- this index instead of every item of the period's notes.
CREATE INDEX IF NOT EXISTS item_nota_ipi ON norva_nfe.item_nota (id_nota_fiscal) WHERE vlr_ipi_item > 0;

-- The run's work table grouped by what block 0 lists of the documents' items (items, units,
-- conversions, operation natures, items without NCM), with the period tests of the run worked
-- out once: one pass over the month's items for all of those lists. Private to the session, as
-- efd_item; filled after it.
CREATE OR REPLACE FUNCTION norva_fis.efd_prepara_resumo(p_inicio timestamp, p_fim timestamp)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS efd_item_resumo AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
         i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm,
         true no_periodo, true no_periodo_maior, true com_quantidade
    FROM efd_item i WITH NO DATA;
  TRUNCATE efd_item_resumo;
  INSERT INTO efd_item_resumo
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
         i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm,
         i.data_periodo BETWEEN p_inicio AND p_fim, i.data_periodo_maior BETWEEN p_inicio AND p_fim,
         i.quantidade >= 0.001  -- trunc(quantidade, 3) > 0
    FROM efd_item i
   GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17;
  ANALYZE efd_item_resumo;
END $$;
