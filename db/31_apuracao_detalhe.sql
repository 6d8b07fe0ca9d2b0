-- What the assessment detail screen and its runs add to the assessment tables: history and item
-- columns, the fiscal-book and sales parameters, accounts by classification, fiscal closing.

ALTER TABLE norva_fis.empresa
  ADD COLUMN IF NOT EXISTS gerar_registro_c197 numeric(1) DEFAULT 0;

ALTER TABLE norva_fis.historico_icms
  ADD COLUMN IF NOT EXISTS efd_gia numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS dief    numeric(1) DEFAULT 0;

-- AUTOMATICO 1: written by a run; TIPO_AJUSTE: DA rate difference, CP presumed credit, ...
ALTER TABLE norva_fis.apuracao_icms_item
  ADD COLUMN IF NOT EXISTS automatico  numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_ajuste varchar(2);

ALTER TABLE norva_fis.apuracao_ipi_item
  ADD COLUMN IF NOT EXISTS codigo_ajuste varchar(10);

-- Accounts: the account code the items carry is CLASSIFICACAO; CONTA the ledger number.
ALTER TABLE norva_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS classificacao  varchar(30),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);

-- Fiscal-book parameters of a company: the payment codes of DIFAL and FUNDERSUL and the
-- histories of the contributions the runs write.
CREATE TABLE IF NOT EXISTS norva_fis.parametro_livros (
  codigo_empresa                 numeric(6) PRIMARY KEY,
  codigo_receita_difal           varchar(10),
  id_tabela_obrigacao_difal      numeric(10),
  codigo_receita_fundersul       varchar(10),
  id_tabela_obrigacao_fundersul  numeric(10),
  id_historico_feef              numeric(10),
  percentual_feef                numeric(7,4),
  id_historico_fundersul         numeric(10)
);

-- Sales parameters of a company: the state contributions it pays.
CREATE TABLE IF NOT EXISTS norva_ven.parametros (
  codigo_empresa                 numeric(6) PRIMARY KEY,
  gerar_contribuicao_fundeinfra  numeric(1) DEFAULT 0,
  recolhimento_fundeinfra        varchar(1),            -- 'A' paid through the assessment
  dia_vencimento_fundeinfra      numeric(2) DEFAULT 20,
  gerar_feef                     numeric(1) DEFAULT 0,
  gerar_fundersul                numeric(1) DEFAULT 0
);

-- The fiscal-closing module: periods closed per company and table.
CREATE TABLE IF NOT EXISTS norva_fis.fechamento_fiscal (
  codigo_empresa numeric(6) NOT NULL,
  tabela         varchar(60) NOT NULL,
  tipo           varchar(1) NOT NULL,
  data_inicial   timestamp(0) NOT NULL,
  data_final     timestamp(0) NOT NULL,
  PRIMARY KEY (codigo_empresa, tabela, tipo, data_inicial)
);

-- The companies consolidated with one: same trimmed tax number and state registration.
CREATE OR REPLACE FUNCTION norva_fis.empresas_grupo(p_empresa numeric, p_consolidar numeric DEFAULT 1)
RETURNS SETOF numeric LANGUAGE sql STABLE AS $$
  SELECT g.codigo_empresa
    FROM norva_fis.empresa e
    JOIN norva_fis.empresa g ON trim(g.cgc) = trim(e.cgc) AND trim(g.inscricao_estadual) = trim(e.inscricao_estadual)
   WHERE e.codigo_empresa = p_empresa AND coalesce(p_consolidar, 0) = 1
  UNION
  SELECT p_empresa
$$;

-- Production lines and orders (the EFD file's block K needs the period's orders closed).
CREATE TABLE IF NOT EXISTS norva_pcp.linha_producao (
  id_linha_producao numeric(10) PRIMARY KEY,
  codigo_empresa    numeric(6) NOT NULL,
  descricao         varchar(100)
);
ALTER TABLE norva_pcp.linha_producao ADD COLUMN IF NOT EXISTS dias_producao numeric(4) DEFAULT 0;
CREATE TABLE IF NOT EXISTS norva_pcp.tabela_pcp (
  id_tabela_pcp     numeric(10) PRIMARY KEY,
  id_linha_producao numeric(10) NOT NULL
);
ALTER TABLE norva_pcp.tabela_pcp
  ADD COLUMN IF NOT EXISTS data_programacao timestamp(0),
  ADD COLUMN IF NOT EXISTS situacao         varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS data_fechamento  timestamp(0);
