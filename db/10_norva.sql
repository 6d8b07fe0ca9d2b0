-- NORVA: session, scratch, audit and configuration tables.

CREATE TABLE norva.norva_session_dados (
  sessao  text NOT NULL DEFAULT norva.sessao_id(),
  name    varchar(100),
  c_value varchar(4000),
  n_value numeric
);
CREATE INDEX norva_session_dados_sessao ON norva.norva_session_dados (sessao);
CREATE VIEW norva.norva_session AS
  SELECT name, c_value, n_value FROM norva.norva_session_dados WHERE sessao = norva.sessao_id()
  WITH CASCADED CHECK OPTION;

CREATE TABLE norva.clausula_in_dados (
  sessao   text NOT NULL DEFAULT norva.sessao_id(),
  chave    numeric NOT NULL,
  caracter varchar(4000),
  numero   numeric,
  data     timestamp(0)
);
CREATE INDEX clausula_in_dados_chave ON norva.clausula_in_dados (sessao, chave);
CREATE VIEW norva.clausula_in AS
  SELECT chave, caracter, numero, data FROM norva.clausula_in_dados WHERE sessao = norva.sessao_id()
  WITH CASCADED CHECK OPTION;

CREATE TABLE norva.log_norva (
  usuario    varchar(30),
  data       timestamp(0),
  form       varchar(100),
  action     varchar(100),
  observacao varchar(4000)
);

-- One row. ativa_log_auditoria: 0 turns the audit on.
CREATE TABLE norva.config_norva (
  ativa_log_auditoria            numeric(1) DEFAULT 1,
  permite_alt_periodo_apuracao   varchar(1) DEFAULT 'N',
  validar_inscricao_estadual     numeric(1) DEFAULT 1,
  numero_pagina_livro_entrada    numeric(6),
  pagina_inicial_livro_entrada   numeric(6)
);

-- Access rights per database user: 1 forbids the operation, Null allows it.
CREATE TABLE norva.permissao_usuario (
  usuario   varchar(30) PRIMARY KEY,
  no_insert numeric(1),
  no_update numeric(1),
  no_delete numeric(1)
);

-- The password of the role norva_user, kept as a digest.
CREATE TABLE norva.senha_role (
  role_name varchar(30) PRIMARY KEY,
  digest    text NOT NULL
);
