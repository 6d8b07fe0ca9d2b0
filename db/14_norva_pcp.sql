-- NORVA_PCP: production lines, orders, technical sheets and lots.

-- Production lines and orders (the EFD file's block K needs the period's orders closed).
CREATE TABLE norva_pcp.linha_producao (
  id_linha_producao numeric(10) PRIMARY KEY,
  codigo_empresa    numeric(6) NOT NULL,
  descricao         varchar(100),
  dias_producao     numeric(4) DEFAULT 0,
  tipo_processo     varchar(1)
);

CREATE TABLE norva_pcp.tabela_pcp (
  id_tabela_pcp     numeric(10) PRIMARY KEY,
  id_linha_producao numeric(10) NOT NULL,
  data_programacao  timestamp(0),
  situacao          varchar(1) DEFAULT 'A',
  data_fechamento   timestamp(0),
  codigo_familia    numeric(10),
  operacao          varchar(1) DEFAULT 'P',
  origem            varchar(1),
  producao_conjunta numeric(1) DEFAULT 0,
  data_encerramento timestamp(0)
);
-- Block K reads the orders that are not joint ones (coalesce(producao_conjunta, 0) = 0) per
-- K230 line: with the expression's own statistics the planner counts them right and reads the
-- batches once instead of once per order.
CREATE INDEX tabela_pcp_conjunta ON norva_pcp.tabela_pcp ((coalesce(producao_conjunta, 0)));

-- Production cost of a product by date and the stock price tables.
CREATE TABLE norva_pcp.custo_produto (
  sequencial_produto numeric(10) NOT NULL,
  data_custo         timestamp(0) NOT NULL,
  custo              numeric(15,6) NOT NULL,
  PRIMARY KEY (sequencial_produto, data_custo)
);

CREATE FUNCTION norva_pcp_pkg_custo_produto.custo_produto(p_produto numeric, p_data timestamp, p_almoxarifado numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT custo FROM norva_pcp.custo_produto WHERE sequencial_produto = p_produto AND data_custo < date_trunc('day', p_data) + interval '1 day'
   ORDER BY data_custo DESC LIMIT 1
$$;

CREATE TABLE norva_pcp.familia (codigo_familia numeric(10) PRIMARY KEY, descricao varchar(60), ordem_custo numeric(4));

CREATE TABLE norva_pcp.parametro_lote (
  id_parametro_lote numeric(10) PRIMARY KEY,
  origem            varchar(1),
  rendimento        numeric(1),
  sobra_producao    numeric(1) DEFAULT 0
);

CREATE TABLE norva_pcp.lote_entrada (
  id_lote_entrada          numeric(12) PRIMARY KEY,
  id_tabela_pcp            numeric(10) NOT NULL,
  sequencial_produto       numeric(10) NOT NULL,
  especie_movimento        varchar(3) NOT NULL,
  data_producao            timestamp(0) NOT NULL,
  codigo_almoxarifado      numeric(6) NOT NULL,
  peso                     numeric(15,3),
  quantidade               numeric(15,3),
  id_parametro_lote        numeric(10),
  id_transformacao_produto numeric(10)
);

CREATE TABLE norva_pcp.grupo_materia_prima (
  id_grupo           numeric(10) NOT NULL,
  sequencial_produto numeric(10) NOT NULL,
  PRIMARY KEY (id_grupo, sequencial_produto)
);

-- Production by others: the items of an order (quantity produced) and the entry notes by which
-- the processed goods came back.
CREATE TABLE norva_pcp.item_tabela_pcp (
  id_item_tabela_pcp   numeric(12) PRIMARY KEY,
  id_tabela_pcp        numeric(10) NOT NULL,
  sequencial_produto   numeric(10) NOT NULL,
  quantidade_produzida numeric(15,3)
);

CREATE TABLE norva_pcp.tabela_pcp_ret_beneficiamento (
  id_tabela_pcp           numeric(10) NOT NULL,
  sequencial_nota_entrada numeric(12) NOT NULL,
  tipo_retorno            varchar(1) NOT NULL,
  PRIMARY KEY (id_tabela_pcp, sequencial_nota_entrada)
);

-- Moves between item codes: closed product transformations (origin product to destination, the
-- weight of the transformation's entry batches).
CREATE TABLE norva_pcp.transformacao_produto (
  id_transformacao_produto numeric(10) PRIMARY KEY,
  produto_origem           numeric(10) NOT NULL,
  produto_destino          numeric(10) NOT NULL,
  data_fechamento          timestamp(0)
);

CREATE TABLE norva_pcp.ficha_tecnica (
  id_ficha_tecnica numeric(10) PRIMARY KEY,
  codigo_produto   varchar(20) NOT NULL,
  unidade          varchar(6)
);

CREATE TABLE norva_pcp.ficha_tecnica_item (
  id_ficha_tecnica_item numeric(12) PRIMARY KEY,
  id_ficha_tecnica      numeric(10) NOT NULL REFERENCES norva_pcp.ficha_tecnica,
  codigo_material       numeric(10),
  quantidade            numeric(15,6) NOT NULL DEFAULT 0,
  tipo                  varchar(1),
  id_ficha_tecnica_sub  numeric(10) REFERENCES norva_pcp.ficha_tecnica
);

-- Materials that may stand in for an item of a technical sheet (block K's substitute inputs).
CREATE TABLE norva_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item numeric(12) NOT NULL REFERENCES norva_pcp.ficha_tecnica_item,
  codigo_material       numeric(10) NOT NULL,
  PRIMARY KEY (id_ficha_tecnica_item, codigo_material)
);

-- Processing by others as layout 010 reads it: the production groups with their family, the raw
-- materials listed for a family, the products' yields and the exit notes that sent an order's
-- raw materials for processing.
CREATE TABLE norva_pcp.grupo (
  id_grupo       numeric(10) PRIMARY KEY,
  descricao      varchar(60),
  codigo_familia numeric(10)
);

CREATE TABLE norva_pcp.familia_materia_prima (
  codigo_familia  numeric(10) NOT NULL,
  codigo_material numeric(10) NOT NULL,
  PRIMARY KEY (codigo_familia, codigo_material)
);

CREATE TABLE norva_pcp.tabela_pcp_rem_beneficiamento (
  id_tabela_pcp         numeric(10) NOT NULL,
  sequencial_nota_saida numeric(12) NOT NULL,
  PRIMARY KEY (id_tabela_pcp, sequencial_nota_saida)
);

CREATE TABLE norva_pcp.quarteio (
  id_quarteio         numeric(12) PRIMARY KEY,
  id_carcaca_pesagem  numeric(12) NOT NULL,
  id_lote_entrada     numeric(12) NOT NULL
);

-- Weighings of products for the yield of the slaughter (K235 offal).
CREATE TABLE norva_pcp.pesagem_produto (
  id_pesagem_produto  numeric(12) PRIMARY KEY,
  codigo_empresa      numeric(6) NOT NULL,
  sequencial_produto  numeric(10) NOT NULL,
  data_pesagem        timestamp(0) NOT NULL,
  peso                numeric(15,3),
  id_parametro_lote   numeric(10)
);
