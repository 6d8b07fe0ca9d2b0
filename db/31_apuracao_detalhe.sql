-- What the assessment detail screen and its runs read beyond the assessment tables: the
-- fiscal-book parameters, the fiscal closing and the companies consolidated with one.

-- Fiscal-book parameters of a company: the payment codes of DIFAL and FUNDERSUL and the
-- histories of the contributions the runs write.
CREATE TABLE norva_fis.parametro_livros (
  codigo_empresa                numeric(6) PRIMARY KEY,
  codigo_receita_difal          varchar(10),
  id_tabela_obrigacao_difal     numeric(10),
  codigo_receita_fundersul      varchar(10),
  id_tabela_obrigacao_fundersul numeric(10),
  id_historico_feef             numeric(10),
  percentual_feef               numeric(7,4),
  id_historico_fundersul        numeric(10),
  id_tabela_obrigacao_feef      numeric(10),
  codigo_receita_feef           varchar(10)
);

-- The fiscal-closing module: periods closed per company and table.
CREATE TABLE norva_fis.fechamento_fiscal (
  codigo_empresa numeric(6) NOT NULL,
  tabela         varchar(60) NOT NULL,
  tipo           varchar(1) NOT NULL,
  data_inicial   timestamp(0) NOT NULL,
  data_final     timestamp(0) NOT NULL,
  PRIMARY KEY (codigo_empresa, tabela, tipo, data_inicial)
);

-- The companies consolidated with one: same trimmed tax number and state registration.
CREATE FUNCTION norva_fis.empresas_grupo(p_empresa numeric, p_consolidar numeric DEFAULT 1)
RETURNS SETOF numeric LANGUAGE sql STABLE AS $$
  SELECT g.codigo_empresa
    FROM norva_fis.empresa e
    JOIN norva_fis.empresa g ON trim(g.cgc) = trim(e.cgc) AND trim(g.inscricao_estadual) = trim(e.inscricao_estadual)
   WHERE e.codigo_empresa = p_empresa AND coalesce(p_consolidar, 0) = 1
  UNION
  SELECT p_empresa
$$;
