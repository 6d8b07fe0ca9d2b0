-- NORVA: session, scratch, audit and configuration tables.

CREATE TABLE norva.norva_session_dados (
  sessao  text NOT NULL DEFAULT norva.sessao_id(),
  name    varchar(100),
  c_value varchar(4000),
  n_value numeric
);
CREATE INDEX norva_session_dados_sessao ON norva.norva_session_dados (sessao);
CREATE VIEW norva.norva_session WITH (security_barrier) AS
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
CREATE VIEW norva.clausula_in WITH (security_barrier) AS
  SELECT chave, caracter, numero, data FROM norva.clausula_in_dados WHERE sessao = norva.sessao_id()
  WITH CASCADED CHECK OPTION;

-- Removes the rows of sessions that have ended from every session-private table (a table of
-- the norva schemas with a "sessao" column). Runs as the owner, who sees every session; when
-- it cannot see them all it removes nothing. Each delete reads the live sessions after its
-- own snapshot, so rows of a session that started meanwhile are never taken.
CREATE FUNCTION norva.limpa_sessoes_encerradas() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  t regclass;
BEGIN
  PERFORM pg_stat_clear_snapshot();
  IF EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
              WHERE a.backend_type = 'client backend' AND a.backend_start IS NULL) THEN
    RETURN;
  END IF;
  FOR t IN SELECT c.oid::regclass
             FROM pg_class c
             JOIN pg_namespace n ON n.oid = c.relnamespace
             JOIN pg_attribute at ON at.attrelid = c.oid AND at.attname = 'sessao' AND NOT at.attisdropped
            WHERE c.relkind = 'r' AND n.nspname LIKE 'norva%' LOOP
    PERFORM pg_stat_clear_snapshot();
    EXECUTE format('DELETE FROM %s d WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a '
                   'WHERE a.backend_start IS NOT NULL AND norva.chave_sessao(a.pid, a.backend_start) = d.sessao)', t);
  END LOOP;
END $$;

-- A session starts when the host writes its hand-over rows: the rows of ended sessions go then.
CREATE FUNCTION norva.limpa_sessoes_ao_iniciar() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  PERFORM norva.limpa_sessoes_encerradas();
  RETURN NULL;
END $$;
CREATE TRIGGER norva_session_limpa AFTER INSERT ON norva.norva_session_dados
  FOR EACH STATEMENT EXECUTE FUNCTION norva.limpa_sessoes_ao_iniciar();

CREATE TABLE norva.log_norva (
  usuario    varchar(30),
  data       timestamp(0),
  form       varchar(100),
  action     varchar(100),
  observacao varchar(4000)
);

-- One row. ativa_log_auditoria: 0 turns the audit on.
CREATE TABLE norva.config_norva (
  ativa_log_auditoria           numeric(1) DEFAULT 1,
  permite_alt_periodo_apuracao  varchar(1) DEFAULT 'N',
  validar_inscricao_estadual    numeric(1) DEFAULT 1,
  numero_pagina_livro_entrada   numeric(6),
  pagina_inicial_livro_entrada  numeric(6),
  -- The account of H010 when none is chosen.
  conta_contabil_inventario_efd varchar(60) DEFAULT '246',
  inicio_vigencia_codigo_cest   timestamp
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

-- Companies a user may work with: rows name a user and a company; a user without rows sees all.
CREATE TABLE norva.permissao_empresa_usuario (
  usuario        varchar(30) NOT NULL,
  codigo_empresa numeric(6) NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- The change log of registered values (a row per change of a column of a row).
CREATE SEQUENCE norva.sq_parametro_log;

CREATE TABLE norva.parametro_log (
  id_parametro_log  numeric(12) PRIMARY KEY DEFAULT nextval('norva.sq_parametro_log'),
  tabela            varchar(60) NOT NULL,
  coluna            varchar(60) NOT NULL,
  chave             varchar(60) NOT NULL,
  valor_anterior    varchar(4000),
  valor_novo        varchar(4000),
  data              timestamp(0) NOT NULL
);
CREATE INDEX parametro_log_chave ON norva.parametro_log (tabela, coluna, chave);
