-- NORVA_PEC: cattle purchases, rural properties, slaughter and the freight of livestock.

CREATE TABLE norva_pec.pecuarista (
  id_entidade numeric(10) PRIMARY KEY,
  tipo_pessoa varchar(1)
);

CREATE TABLE norva_pec.pesagem_desossa (
  id_pesagem_desossa  numeric(12) PRIMARY KEY,
  id_tabela_pcp       numeric(10) NOT NULL,
  sequencial_produto  numeric(10) NOT NULL,
  id_lote_entrada     numeric(12),
  data_movimento      timestamp(0) NOT NULL,
  peso                numeric(15,3) NOT NULL
);

-- Freight documents (bills of lading) of the livestock module: GIA DIPAM-B code 23.
CREATE TABLE norva_pec.frete_ctrc (
  id_frete_ctrc               numeric(10) PRIMARY KEY,
  data_emissao                timestamp(0),
  numero_ctrc                 varchar(15),
  sequencial_nota_saida_frete numeric(10),
  id_cidade_coleta            numeric(10),
  valor_total                 numeric(15,2),
  sequencial_nota_saida       numeric(10),
  id_cidade_entrega           numeric(10),
  placa                       varchar(10),
  uf_placa                    varchar(2),
  quempaga                    numeric(1),
  valor_sec_cat               numeric(15,2),
  valor_despesas              numeric(15,2),
  valor_pedagio               numeric(15,2),
  valor_outros                numeric(15,2),
  id_entidade_remetente       numeric(10),
  id_entidade_destinatario    numeric(10)
);

-- Cattle purchase settlements: the entry note of the settlement, its purchase order (with the
-- buying company), the producer's notes of the order and the entry notes a settlement records
-- ("J" the purchase, "C" a complement of it).
CREATE TABLE norva_pec.propriedade_rural (
  id_propriedade_rural numeric(10) PRIMARY KEY,
  nome                 varchar(60),
  inscricao_produtor   varchar(20),
  cep                  varchar(9),
  id_entidade          numeric(10),
  cnpj_propriedade     varchar(18)
);

CREATE TABLE norva_pec.ordem_compra_gado (
  id_ordem_compra_gado numeric(10) PRIMARY KEY,
  data_ordem           timestamp(0),
  codigo_empresa       numeric(6),
  id_linha_producao    numeric(10)
);

CREATE TABLE norva_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor     numeric(10) PRIMARY KEY,
  id_ordem_compra_gado        numeric(10) NOT NULL,
  id_propriedade_rural        numeric(10) NOT NULL,
  numero_nota_fiscal_produtor varchar(10),
  serie                       varchar(3),
  data_emissao                timestamp(0),
  chave_acesso                varchar(44),
  modelo_documento_fiscal     numeric(2),  -- 5 NF-e, 4 producer's note, 7 not a fiscal document
  cfop                        varchar(4)
);

CREATE TABLE norva_pec.acerto (
  id_acerto                numeric(10) PRIMARY KEY,
  id_ordem_compra_gado     numeric(10) NOT NULL,
  sequencial_nota_entrada  numeric(12)
);

CREATE TABLE norva_pec.acerto_nota_fiscal (
  id_acerto                numeric(10) NOT NULL,
  sequencial_nota_entrada  numeric(12) NOT NULL,
  tipo_nota                varchar(1) NOT NULL,
  categoria_complemento    numeric(6),
  PRIMARY KEY (id_acerto, sequencial_nota_entrada)
);

CREATE TABLE norva_pec.especie_gado (
  id_especie_gado               numeric(6) PRIMARY KEY,
  descricao                     varchar(60),
  sequencial_produto            numeric(10),
  codigo_material_recebimento   numeric(10)
);

CREATE TABLE norva_pec.lote_abate (
  id_lote_abate          numeric(10) PRIMARY KEY,
  id_ordem_compra_gado   numeric(10) NOT NULL,
  data                   timestamp(0) NOT NULL,
  data_encerramento      timestamp(0),
  usuario_encerramento   varchar(30)
);

CREATE TABLE norva_pec.carcaca_pesagem (
  id_carcaca_pesagem  numeric(12) PRIMARY KEY,
  id_lote_abate       numeric(10) NOT NULL,
  id_especie_gado     numeric(6) NOT NULL,
  peso1               numeric(15,3),
  peso2               numeric(15,3)
);

CREATE TABLE norva_pec.recebimento_gado (
  id_recebimento_gado  numeric(10) PRIMARY KEY,
  id_ordem_compra_gado numeric(10) NOT NULL
);

CREATE TABLE norva_pec.pesagem_gado (
  id_pesagem_gado     numeric(10) PRIMARY KEY,
  id_recebimento_gado numeric(10) NOT NULL,
  peso                numeric(15,3)
);

-- Book settings of a company: whether the taxes of producers' entry notes print in the books.
CREATE TABLE norva_pec.parametros (
  codigo_empresa         numeric(6) PRIMARY KEY,
  imprime_imposto_livros numeric(1) DEFAULT 1
);
