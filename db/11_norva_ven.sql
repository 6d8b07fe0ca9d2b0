-- NORVA_VEN: customers and suppliers, products, prices, orders, invoices and the sales parameters.

-- Entities (customers, suppliers, offices) and suppliers.
CREATE TABLE norva_ven.entidade (
  id_entidade         numeric(10) PRIMARY KEY,
  nome                varchar(100) NOT NULL,
  cnpj                varchar(18),
  cpf                 varchar(14),
  email               varchar(100),
  uf                  varchar(2),
  -- Participants.
  codigo_entidade     varchar(20),
  fantasia            varchar(100),
  tipo_pessoa         varchar(1) DEFAULT 'J',
  inscricao_estadual  varchar(20),
  inscricao_municipal varchar(20),
  contribuinte_icms   numeric(1) DEFAULT 1,
  suframa             varchar(9),
  codigo_municipio    numeric(7),
  cidade              varchar(60),
  endereco            varchar(100),
  numero              varchar(10),
  complemento         varchar(60),
  bairro              varchar(60),
  cep                 varchar(9),
  codigo_pais         numeric(5) DEFAULT 1058,
  telefone            varchar(20),
  e_mail              varchar(100),
  situacao            varchar(1) DEFAULT 'A',
  -- the accounting office's fax (0100 FAX)
  fax                 varchar(20),
  rg_inscricao        varchar(20),
  ramo_atividade      varchar(4),
  fone                varchar(20)
);

-- EFD adjustment categories of documents (presumed credit, FUNDEINFRA ...).
CREATE TABLE norva_ven.categoria_ajustes_efd (
  id_categoria_ajuste_efd   numeric(10) PRIMARY KEY,
  uf                        varchar(2) NOT NULL,
  finalidade                varchar(2) NOT NULL,   -- 'FI' FUNDEINFRA, 'CP' presumed credit
  descricao                 varchar(200),
  id_historico_icms         numeric(10),
  codigo_ajuste_doc_fiscal  varchar(10),
  percentual                numeric(7,4)
);

-- Sales parameters of a company: the state contributions it pays.
CREATE TABLE norva_ven.parametros (
  codigo_empresa                numeric(6) PRIMARY KEY,
  gerar_contribuicao_fundeinfra numeric(1) DEFAULT 0,
  recolhimento_fundeinfra       varchar(1),  -- 'A' paid through the assessment
  dia_vencimento_fundeinfra     numeric(2) DEFAULT 20,
  gerar_feef                    numeric(1) DEFAULT 0,
  gerar_fundersul               numeric(1) DEFAULT 0,
  serie                         varchar(3),
  serie_devolucao_entrada       varchar(3),
  serie_dev_materia_prima       varchar(3),
  serie_nfse                    varchar(3),
  serie_materia_prima           varchar(3),
  serie_devolucao_saida         varchar(3),
  tabela_preco_estoque          numeric(10)
);

CREATE TABLE norva_ven.ordem_venda (
  id_ordem_venda             numeric(10) PRIMARY KEY,
  pais_destino               numeric(10),
  codigo_indice              numeric(6),
  codigo_empresa_faturamento numeric(6),
  -- Register 1100 of layout 002: the sales order's company and the country's own code.
  codigo_empresa             numeric(6)
);

-- Exports: invoices, their containers and the orders' exit notes.
CREATE TABLE norva_ven.invoice (
  id_invoice               numeric(10) PRIMARY KEY,
  id_ordem_venda           numeric(10),
  tipo_declaracao_exp      numeric(1),
  numero_declaracao_exp    varchar(14),
  data_declaracao_exp      timestamp(0),
  numero_re                varchar(20),
  numero_bl                varchar(18),
  data_bl                  timestamp(0),
  data_averbacao_sd        timestamp(0),
  numero_sd                varchar(20),
  data_sd                  timestamp(0),
  data_aprovacao_documento timestamp(0)
);

CREATE TABLE norva_ven.pedido (
  sequencial_pedido        numeric(10) PRIMARY KEY,
  situacao                 varchar(1) NOT NULL DEFAULT 'A',
  codigo_empresa           numeric(6),
  id_entidade              numeric(10),
  sequencial_local_entrega numeric(10)
);

CREATE TABLE norva_ven.container (
  id_container          numeric(10) PRIMARY KEY,
  id_invoice            numeric(10) NOT NULL,
  sequencial_pedido     numeric(10) NOT NULL,
  exportacao_indireta   numeric(1) DEFAULT 0,
  codigo_fornecedor_ind numeric(10),
  numero_re             varchar(20),
  situacao              varchar(1)
);

CREATE TABLE norva_ven.container_export_indireta (
  id_container    numeric(10) NOT NULL,
  sequencial_nota numeric(12) NOT NULL,
  PRIMARY KEY (id_container, sequencial_nota)
);

CREATE TABLE norva_ven.parametros_nfe_contingencia (
  id_parametro_contingencia numeric(10) PRIMARY KEY,
  codigo_empresa            numeric(6) NOT NULL,
  serie                     varchar(3) NOT NULL,
  numero_inicial            numeric(9) NOT NULL,
  numero_final              numeric(9) NOT NULL,
  numero_autorizacao        varchar(60)
);

CREATE TABLE norva_ven.produto (
  sequencial_produto      numeric(10) PRIMARY KEY,
  codigo_produto          varchar(20) NOT NULL,
  descricao               varchar(120),
  codigo_material         numeric(10),
  codigo_unidade_medida   varchar(6),
  principal               numeric(1) DEFAULT 1,
  id_grupo                numeric(10),
  movimentacao_producao   varchar(1),
  rendimento_padrao       numeric(7,3),
  rendimento_composto     numeric(7,3),
  descricao_faturamento   varchar(120),
  tipo_unidade            varchar(1) DEFAULT 'U',
  id_classificacao_fiscal numeric(10),
  codigo_barra            varchar(250)
);

CREATE TABLE norva_ven.tabela_preco (
  sequencial_tabela_preco numeric(10) PRIMARY KEY,
  numero_tabela           numeric(6),
  descricao               varchar(60),
  cancelado               numeric(1) DEFAULT 0
);

CREATE TABLE norva_ven.tabela_preco_item (
  tabela_preco       numeric(10) NOT NULL,
  sequencial_produto numeric(10) NOT NULL,
  data_vigencia      timestamp(0) NOT NULL,
  preco              numeric(15,4) NOT NULL,
  PRIMARY KEY (tabela_preco, sequencial_produto, data_vigencia)
);

-- Block K: manual production postings (items of orders posted into a warehouse), the slaughter
-- (closed batches of a purchase order weighed per carcass, the species' product) and the
-- quartering of the carcasses into entry batches.
CREATE TABLE norva_ven.conta_corrente_produto (
  id_conta_corrente_produto numeric(12) PRIMARY KEY,
  id_item_tabela_pcp        numeric(12),
  sequencial_produto        numeric(10) NOT NULL,
  codigo_almoxarifado       numeric(6) NOT NULL,
  data_saldo                timestamp(0) NOT NULL,
  operacao                  varchar(1) DEFAULT 'E',
  quantidade                numeric(15,3),
  quantidade2               numeric(15,3),
  id_item_pedido            numeric(12)
);

CREATE TABLE norva_ven.item_pedido_lote (
  id_item_pedido_lote numeric(12) PRIMARY KEY,
  id_item_pedido      numeric(12) NOT NULL,
  id_lote_entrada     numeric(12) NOT NULL
);

CREATE FUNCTION norva_ven_pkg_ajuste_preco_item.preco_calculado_data(p_tabela numeric, p_produto numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT preco FROM norva_ven.tabela_preco_item
   WHERE tabela_preco = p_tabela AND sequencial_produto = p_produto AND data_vigencia <= p_data
   ORDER BY data_vigencia DESC LIMIT 1
$$;

CREATE TABLE norva_ven.transportadora (
  id_transportadora  numeric(10) PRIMARY KEY,
  nome               varchar(60),
  cgc                varchar(18),
  uf                 varchar(2),
  inscricao_estadual varchar(20),
  placa_veiculo      varchar(10),
  uf_placa           varchar(2)
);

-- Exports: the products loaded in a container, each with its order and export registration.
CREATE TABLE norva_ven.container_produto (
  id_container_produto numeric(10) PRIMARY KEY,
  id_container         numeric(10) NOT NULL,
  sequencial_pedido    numeric(10),
  sequencial_produto   numeric(10),
  numero_re            varchar(20)
);

-- Order categories of the sales module: which books and Sintegra records their notes feed.
CREATE TABLE norva_ven.categoria_pedido (
  sequencial_categoria_pedido numeric(6) PRIMARY KEY,
  descricao                   varchar(60) NOT NULL,
  registro_54                 numeric(1) DEFAULT 1,
  livro_fiscal                numeric(1) DEFAULT 1,
  -- the EFD document families a category's notes go to (1) or not (0)
  efd_registroc100            numeric(1) DEFAULT 1,
  efd_registroc300            numeric(1) DEFAULT 1,
  efd_registroc350            numeric(1) DEFAULT 1,
  efd_registroc400            numeric(1) DEFAULT 1,
  efd_registroc500            numeric(1) DEFAULT 1,
  efd_registrod100            numeric(1) DEFAULT 1,
  efd_registrod500            numeric(1) DEFAULT 1,
  -- and the records under them, and the tables of block 0 and 1105 they feed (1 wanted)
  efd_registro0015            numeric(1) DEFAULT 1,
  efd_registro0150            numeric(1) DEFAULT 1,
  efd_registro0450            numeric(1) DEFAULT 1,
  efd_registroc110            numeric(1) DEFAULT 1,
  efd_registroc113            numeric(1) DEFAULT 1,
  efd_registroc114            numeric(1) DEFAULT 1,
  efd_registroc115            numeric(1) DEFAULT 1,
  efd_registroc120            numeric(1) DEFAULT 1,
  efd_registroc130            numeric(1) DEFAULT 1,
  efd_registroc140            numeric(1) DEFAULT 1,
  efd_registroc141            numeric(1) DEFAULT 1,
  efd_registroc160            numeric(1) DEFAULT 1,
  efd_registroc170            numeric(1) DEFAULT 1,
  efd_registroc172            numeric(1) DEFAULT 1,
  efd_registroc176            numeric(1) DEFAULT 1,
  efd_registroc190            numeric(1) DEFAULT 1,
  efd_registroc195            numeric(1) DEFAULT 1,
  efd_registroc310            numeric(1) DEFAULT 1,
  efd_registroc320            numeric(1) DEFAULT 1,
  efd_registroc321            numeric(1) DEFAULT 1,
  efd_registroc370            numeric(1) DEFAULT 1,
  efd_registroc390            numeric(1) DEFAULT 1,
  efd_registroc510            numeric(1) DEFAULT 1,
  efd_registroc590            numeric(1) DEFAULT 1,
  efd_registrod110            numeric(1) DEFAULT 1,
  efd_registrod120            numeric(1) DEFAULT 1,
  efd_registrod130            numeric(1) DEFAULT 1,
  efd_registrod160            numeric(1) DEFAULT 1,
  efd_registrod162            numeric(1) DEFAULT 1,
  efd_registrod190            numeric(1) DEFAULT 1,
  efd_registrod590            numeric(1) DEFAULT 1,
  efd_registro1105            numeric(1) DEFAULT 1,
  tipo_registro_54            varchar(1) DEFAULT 'I'
);
