-- EFD speed: indexes the register queries' plans lean on.

-- Block K reads the orders that are not joint ones (coalesce(producao_conjunta, 0) = 0) per
-- K230 line: with the expression's own statistics the planner counts them right and reads the
-- batches once instead of once per order.
CREATE INDEX IF NOT EXISTS tabela_pcp_conjunta ON norva_pcp.tabela_pcp ((coalesce(producao_conjunta, 0)));

-- E510 reads the few document items with IPI (vlr_ipi_item > 0) of the month's notes: found by
-- this index instead of every item of the period's notes.
CREATE INDEX IF NOT EXISTS item_nota_ipi ON norva_nfe.item_nota (id_nota_fiscal) WHERE vlr_ipi_item > 0;
-- and the entries' rate difference of E110 and E116 (norva_fis.efd_diferencial_aliquota) the few
-- items with a rate difference
CREATE INDEX IF NOT EXISTS item_nota_difal ON norva_nfe.item_nota (id_nota_fiscal) WHERE diferencial_aliquota_icms > 0;

-- The run's work table grouped by what block 0 lists of the documents: their items, units,
-- conversions, operation natures and items without NCM (efd_item_resumo), and their participants
-- (efd_item_participantes), with the period tests of the run worked out once: one pass over the
-- month's items for all of those lists. Private to the session, as efd_item; filled after it.
CREATE OR REPLACE FUNCTION norva_fis.efd_prepara_resumo(p_inicio timestamp, p_fim timestamp)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS efd_item_resumo AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
         i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm,
         true no_periodo, true no_periodo_maior, true com_quantidade, i.aliquota_icms
    FROM efd_item i WITH NO DATA;
  CREATE TEMP TABLE IF NOT EXISTS efd_item_participantes AS
  SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.cod_sit, true no_periodo, true no_periodo_maior, i.id_entidade
    FROM efd_item i WITH NO DATA;
  TRUNCATE efd_item_resumo, efd_item_participantes;
  WITH g AS (
    SELECT i.codigo_empresa, i.registro_efd, i.cod_mod, i.tipo_documento, i.modelo, i.situacao_nfe, i.cod_sit, i.cfop,
           i.cod_item, i.codigo_material, i.descricao_material, i.unidade, i.unidade_documento, i.ncm,
           i.data_periodo BETWEEN p_inicio AND p_fim no_periodo, i.data_periodo_maior BETWEEN p_inicio AND p_fim no_periodo_maior,
           i.quantidade >= 0.001 com_quantidade,  -- trunc(quantidade, 3) > 0
           i.id_entidade, GROUPING(i.id_entidade) itens, i.aliquota_icms
      FROM efd_item i
     GROUP BY GROUPING SETS ((1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20), (1, 2, 3, 7, 15, 16, 18))),
  p AS (
    INSERT INTO efd_item_participantes
    SELECT g.codigo_empresa, g.registro_efd, g.cod_mod, g.cod_sit, g.no_periodo, g.no_periodo_maior, g.id_entidade FROM g WHERE g.itens = 0)
  INSERT INTO efd_item_resumo
  SELECT g.codigo_empresa, g.registro_efd, g.cod_mod, g.tipo_documento, g.modelo, g.situacao_nfe, g.cod_sit, g.cfop,
         g.cod_item, g.codigo_material, g.descricao_material, g.unidade, g.unidade_documento, g.ncm,
         g.no_periodo, g.no_periodo_maior, g.com_quantidade, g.aliquota_icms
    FROM g WHERE g.itens = 1;
  ANALYZE efd_item_resumo;
  ANALYZE efd_item_participantes;
END $$;

-- What register 0200 writes of an item beyond its code, description, unit and NCM: the main
-- product's bar code; the material's EFD type ("04" when it has none and a main product, "07"
-- without one), IPI exception and service code; its internal ICMS rate, else the greatest of its
-- documents', truncated to two places; the CEST without dots from the configured start of its
-- validity, "9999999" left empty (layout 011 writes it as it is).
ALTER TABLE norva_ven.produto ADD COLUMN IF NOT EXISTS codigo_barra varchar(250);
ALTER TABLE norva_mat.material ADD COLUMN IF NOT EXISTS codigo_ex_ipi varchar(3);
ALTER TABLE norva_mat.material ADD COLUMN IF NOT EXISTS codigo_lst varchar(5);
ALTER TABLE norva.config_norva ADD COLUMN IF NOT EXISTS inicio_vigencia_codigo_cest timestamp;
CREATE TABLE IF NOT EXISTS norva_fis.genero_item (
  id_genero_item  numeric(6) PRIMARY KEY,
  codigo_genero   varchar(2) NOT NULL,
  descricao       varchar(100)
);
ALTER TABLE norva_mat.material ADD COLUMN IF NOT EXISTS id_genero_item numeric(6);
DROP FUNCTION IF EXISTS norva_fis.efd_campos_item_0200(numeric, numeric, timestamp, text);
-- The item genre's code goes in COD_GEN from layout 011 on (Null: the NCM's first two digits).
CREATE OR REPLACE FUNCTION norva_fis.efd_campos_item_0200(p_material numeric, p_aliquota_documento numeric, p_inicio timestamp,
                                                          p_leiaute text)
RETURNS TABLE (cod_barra text, tipo_item text, ex_ipi text, cod_lst text, aliq_icms numeric, cest text, cod_gen text)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(substr(norva.retira_espacos(p.codigo_barra), 1, 250), ' '),
         coalesce(nullif(trim(m.tipo_item_efd), ''), nullif(trim(t.codigo_tipo_efd), ''),
                  CASE WHEN p.codigo_produto IS NULL THEN '07' ELSE '04' END),
         coalesce(substr(trim(m.codigo_ex_ipi), 1, 3), ' '),
         coalesce(substr(trim(m.codigo_lst), 1, 4), ' '),
         trunc(coalesce(m.aliquota_icms, p_aliquota_documento), 2),
         CASE WHEN p_inicio >= (SELECT max(c.inicio_vigencia_codigo_cest) FROM norva.config_norva c)
              THEN coalesce(CASE WHEN p_leiaute = '011' THEN replace(trim(m.cest), '.', '')
                                 ELSE nullif(replace(trim(m.cest), '.', ''), '9999999') END, ' ')
              ELSE ' ' END,
         CASE WHEN p_leiaute >= '011' THEN nullif(trim(g.codigo_genero), '') END
    FROM (SELECT 1) u
    LEFT JOIN norva_mat.material m ON m.codigo_material = p_material
    LEFT JOIN norva_fis.tipo_item_efd t ON t.id_tipo_item_efd = m.id_tipo_item_efd
    LEFT JOIN norva_fis.genero_item g ON g.id_genero_item = m.id_genero_item
    LEFT JOIN LATERAL (SELECT max(x.codigo_produto) codigo_produto, max(x.codigo_barra) codigo_barra
                         FROM norva_ven.produto x
                        WHERE x.codigo_material = m.codigo_material AND x.principal = 1 HAVING count(*) > 0) p ON true
$$;
