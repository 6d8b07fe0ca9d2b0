-- EFD of the first layouts (codes 002 to 004): the companies a user may choose, the run's
-- company list as the company group of the files, the accountant's further columns.

-- The companies the current user may work with (all of them when the user has no rows).
CREATE OR REPLACE VIEW norva.empresas_permitidas AS
  SELECT e.codigo_empresa FROM norva_fis.empresa e WHERE norva.permissao_empresa(e.codigo_empresa) = 1;

-- The company group of the EFD files. By default the companies with the same tax number and
-- state registration; an exporter may narrow or widen it for its session with the setting
-- norva.efd_escopo: 'CNPJ' (the same tax number), 'EMPRESA' (the company alone) or 'LISTA'
-- (the companies the run listed under key 1 of the scratch lists).
CREATE OR REPLACE FUNCTION norva_fis.grupo_empresa(p_empresa numeric) RETURNS SETOF numeric
LANGUAGE sql STABLE AS $$
  SELECT c.numero FROM norva.clausula_in c
   WHERE c.chave = 1 AND coalesce(current_setting('norva.efd_escopo', true), '') = 'LISTA'
  UNION
  SELECT e.codigo_empresa FROM norva_fis.empresa e, norva_fis.empresa x
   WHERE x.codigo_empresa = p_empresa
     AND coalesce(current_setting('norva.efd_escopo', true), '') <> 'LISTA'
     AND trim(e.cgc) = trim(x.cgc)
     AND CASE coalesce(current_setting('norva.efd_escopo', true), '')
           WHEN 'CNPJ' THEN true
           WHEN 'EMPRESA' THEN e.codigo_empresa = x.codigo_empresa
           ELSE trim(e.inscricao_estadual) = trim(x.inscricao_estadual) END
$$;

-- The accountant's office as the fiscal-year configuration keeps it.
ALTER TABLE norva_fis.configuracao_exercicio
  ADD COLUMN IF NOT EXISTS cnpj_escritorio_contabil varchar(20),
  ADD COLUMN IF NOT EXISTS compl_escritorio_contabil varchar(60),
  ADD COLUMN IF NOT EXISTS fax_escritorio_contabil varchar(20),
  ADD COLUMN IF NOT EXISTS email_escritorio_contabil varchar(100);

-- The company's line of business ('TRAN': a carrier).
ALTER TABLE norva_fis.empresa ADD COLUMN IF NOT EXISTS ramo_atividade varchar(4);
