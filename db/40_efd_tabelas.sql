-- EFD ICMS/IPI: the participants' work tables (private to each session), the CT-e, the book
-- notes and the ECF reductions.

-- The CT-e of a freight exit and the cities of its service.
CREATE TABLE norva_fis.cte (
  id_cte                     numeric(12) PRIMARY KEY,
  sequencial_nota_saida      numeric(12),
  id_nota_fiscal             numeric(12),
  chave_acesso               varchar(44),
  id_cidade_inicio_prestacao numeric(7),
  id_cidade_fim_prestacao    numeric(7),
  situacao                   varchar(1),
  -- Transport documents issued for an exit note.
  numero                     numeric(9),
  serie                      varchar(3),
  data_emissao               timestamp(0)
);

-- Book observations of a document and the document's fiscal adjustments (TIPO_AJUSTE "PC" the
-- CAT 66 presumed credit, "EE" other adjustments), each bound to its observation.
CREATE TABLE norva_fis.observacao_livro (
  id_observacao_livro      numeric(12) PRIMARY KEY,
  id_nota_fiscal           numeric(12) NOT NULL,
  descricao                varchar(2000),
  tipo_ajuste_observacao   varchar(2)
);
CREATE INDEX observacao_livro_nota ON norva_fis.observacao_livro (id_nota_fiscal);

-- The company's state registrations as tax substitute in other states.
CREATE TABLE norva_fis.substituto_tributario (
  codigo_empresa      numeric(6) NOT NULL,
  uf                  varchar(2) NOT NULL,
  inscricao_estadual  varchar(20) NOT NULL,
  PRIMARY KEY (codigo_empresa, uf)
);

-- The notes a return note refers to.
CREATE TABLE norva_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao     numeric(12) NOT NULL,
  id_nota_fiscal_referenciada  numeric(12) NOT NULL,
  PRIMARY KEY (id_nota_fiscal_devolucao, id_nota_fiscal_referenciada)
);

-- Work tables of the participants' registrations: a base table keyed by the session and a view
-- under the old name, so two runs at the same time never see each other's rows.
CREATE TABLE norva_nfe.temp_inscricao_estadual_0150_dados (
  sessao                   text NOT NULL DEFAULT norva.sessao_id(),
  inscricao_estadual_dest  varchar(20),
  id_entidade_dest         varchar(60),
  tipo_dest                varchar(1),
  nome_dest                varchar(100),
  codigo_pais_dest         varchar(5),
  cnpj_dest                varchar(14),
  cpf_dest                 varchar(11),
  codigo_municipio_dest    varchar(7),
  suframa_dest             varchar(9),
  logradouro_dest          varchar(60),
  numero_dest              varchar(60),
  bairro_dest              varchar(60),
  codigo_cliente           varchar(20),
  uf_dest                  varchar(2),
  cep                      varchar(9),
  fone                     varchar(20)
);
CREATE INDEX temp_inscricao_0150_sessao ON norva_nfe.temp_inscricao_estadual_0150_dados (sessao);
CREATE VIEW norva_nfe.temp_inscricao_estadual_0150 AS
  SELECT inscricao_estadual_dest, id_entidade_dest, tipo_dest, nome_dest, codigo_pais_dest, cnpj_dest, cpf_dest,
         codigo_municipio_dest, suframa_dest, logradouro_dest, numero_dest, bairro_dest, codigo_cliente, uf_dest, cep, fone
    FROM norva_nfe.temp_inscricao_estadual_0150_dados WHERE sessao = norva.sessao_id()
  WITH CASCADED CHECK OPTION;

CREATE TABLE norva_nfe.temp_inscricao_estadual_0015_dados (
  sessao                   text NOT NULL DEFAULT norva.sessao_id(),
  uf_dest                  varchar(2),
  inscricao_estadual_dest  varchar(20)
);
CREATE VIEW norva_nfe.temp_inscricao_estadual_0015 AS
  SELECT uf_dest, inscricao_estadual_dest FROM norva_nfe.temp_inscricao_estadual_0015_dados WHERE sessao = norva.sessao_id()
  WITH CASCADED CHECK OPTION;

-- ECF equipment, its EFD model, its Z reductions and their totalizers.
CREATE TABLE norva_fis.tipo_totalizador_ecf (
  id_tipo_totalizador_ecf  numeric(6) PRIMARY KEY,
  codigo_totalizador       varchar(10) NOT NULL,
  descricao                varchar(100),
  possui_carga_tributaria  numeric(1) DEFAULT 0
);
CREATE TABLE norva_fis.reducao_z (
  id_reducao_z         numeric(12) PRIMARY KEY,
  sequencial_pdv       numeric(10) NOT NULL,
  codigo_empresa       numeric(6) NOT NULL,
  data                 timestamp(0) NOT NULL,
  contador_reinicio    numeric(6),
  contador_reducao_z   numeric(9),
  numero_coo           numeric(9),
  valor_grande_total   numeric(17,2),
  valor_venda_bruta    numeric(15,2)
);
CREATE TABLE norva_fis.reducao_z_item (
  id_reducao_z             numeric(12) NOT NULL,
  id_tipo_totalizador_ecf  numeric(6) NOT NULL,
  valor_acumulado          numeric(15,2)
);
