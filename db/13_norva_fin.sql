-- NORVA_FIN: cities and postal codes, titles, banks and point-of-sale sales.

-- Payables raised for an assessment (the guide of a partial among them) and their costs.
CREATE SEQUENCE norva_fin.sq_titulo_pagar;

CREATE TABLE norva_fin.titulo_pagar (
  sequencial_titulo_pagar numeric(10) PRIMARY KEY,
  codigo_empresa          numeric(6),
  id_apuracao_icms        numeric(10),
  data_vencimento         timestamp(0),
  valor                   numeric(15,2),
  id_especie_titulo       numeric(6),
  numero_titulo           varchar(20),
  -- The payable titles of an entry note (C140 and C141 of the first layouts): the note, the kind
  -- and the number of each installment.
  sequencial_nota_entrada numeric(12)
);

CREATE TABLE norva_fin.custo_titulo_pagar (
  sequencial_titulo_pagar numeric(10) NOT NULL REFERENCES norva_fin.titulo_pagar,
  centro_custo            numeric(10),
  valor                   numeric(15,2)
);

CREATE TABLE norva_fin.cliente (
  codigo_cliente numeric(10) PRIMARY KEY,
  id_entidade    numeric(10) NOT NULL REFERENCES norva_ven.entidade,
  situacao       varchar(1) NOT NULL DEFAULT 'A'
);

CREATE TABLE norva_fin.cidade (
  id_cidade              numeric(10) PRIMARY KEY,
  descricao              varchar(60) NOT NULL,
  uf                     varchar(2),
  codigo_municipio_ibge  numeric(7),
  codigo_gia             numeric(5)
);

CREATE TABLE norva_fin.cep (
  cep            varchar(9) PRIMARY KEY,
  codigo_cidade  numeric(10) NOT NULL REFERENCES norva_fin.cidade,
  logradouro     varchar(100)
);

CREATE TABLE norva_fin.pdv (
  sequencial_pdv            numeric(10) PRIMARY KEY,
  codigo_empresa            numeric(6),
  codigo_pdv                varchar(10),
  modelo                    varchar(40),
  numero_serie              varchar(30),
  serie_nota                varchar(3),
  id_modelo_documento_efd   numeric(6),
  sat_numero_serie_equipamento varchar(20)
);

CREATE TABLE norva_fin.agencia (
  id_agencia       numeric(10) PRIMARY KEY,
  nome             varchar(60),
  cnpj             varchar(18),
  uf               varchar(2),
  codigo_municipio numeric(7),
  endereco         varchar(60),
  numero           varchar(10),
  bairro           varchar(60)
);

CREATE TABLE norva_fin.conta_bancaria (id_conta_bancaria numeric(10) PRIMARY KEY, id_agencia numeric(10) NOT NULL);

CREATE TABLE norva_fin.especie_movimento (id_especie_movimento numeric(6) PRIMARY KEY, descricao varchar(60), tipo varchar(1));

CREATE TABLE norva_fin.movimento_bancario (
  id_movimento_bancario numeric(12) PRIMARY KEY,
  codigo_empresa        numeric(6) NOT NULL,
  id_conta_bancaria     numeric(10) NOT NULL,
  id_especie_movimento  numeric(6) NOT NULL,
  data_movimento        timestamp(0) NOT NULL,
  codigo_historico      numeric(6),
  origem                varchar(1),
  valor                 numeric(15,2)
);

CREATE TABLE norva_fin.recebimento_titulo (
  id_recebimento_titulo numeric(12) PRIMARY KEY, id_movimento_bancario numeric(12) NOT NULL, valor_bruto numeric(15,2));

CREATE TABLE norva_fin.recebimento_titulo_cheque (
  id_recebimento_cheque numeric(12) PRIMARY KEY, id_movimento_bancario numeric(12) NOT NULL, valor_bruto numeric(15,2));

-- A sale order's delivery place (C115).
CREATE TABLE norva_fin.local_entrega (
  sequencial_local_entrega  numeric(10) PRIMARY KEY,
  id_entidade               numeric(10),
  endereco                  varchar(100),
  cep                       varchar(9)
);

-- Receivable titles of an exit note and their species (C140, C141).
CREATE TABLE norva_fin.especie_titulo (
  id_especie_titulo  numeric(6) PRIMARY KEY,
  codigo_especie     varchar(3) NOT NULL,
  descricao          varchar(60)
);

CREATE TABLE norva_fin.titulo_receber (
  sequencial_titulo_receber  numeric(10) PRIMARY KEY,
  codigo_empresa             numeric(6),
  id_especie_titulo          numeric(6) REFERENCES norva_fin.especie_titulo,
  numero_titulo              varchar(20),
  data_vencimento            timestamp(0),
  valor                      numeric(15,2)
);

CREATE TABLE norva_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor  numeric(12) PRIMARY KEY,
  sequencial_titulo_pagar     numeric(10) NOT NULL,
  valor                       numeric(15,2)
);

-- Currencies and indexes of the finance module.
CREATE TABLE norva_fin.indice (
  codigo_indice numeric(6) PRIMARY KEY,
  descricao     varchar(40) NOT NULL,
  sigla         varchar(5)
);

CREATE TABLE norva_fin.venda_pdv (
  id_venda_pdv         numeric(12) PRIMARY KEY,
  codigo_empresa       numeric(6) NOT NULL,
  data_venda           timestamp(0) NOT NULL,
  id_propriedade_rural numeric(10)
);

CREATE TABLE norva_fin.venda_pdv_nota (
  id_venda_pdv          numeric(12) NOT NULL REFERENCES norva_fin.venda_pdv,
  sequencial_nota_saida numeric(12) NOT NULL,
  PRIMARY KEY (id_venda_pdv, sequencial_nota_saida)
);
