-- Extensions, roles and the schemas of the enterprise database.
CREATE EXTENSION IF NOT EXISTS orafce;

DO $$
BEGIN
  -- the role the module's sessions act with, and the users of the demo
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'norva_user') THEN CREATE ROLE norva_user NOLOGIN; END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'NORVA') THEN CREATE ROLE "NORVA" LOGIN IN ROLE norva_user; END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'FISCAL') THEN CREATE ROLE "FISCAL" LOGIN IN ROLE norva_user; END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'CONSULTA') THEN CREATE ROLE "CONSULTA" LOGIN IN ROLE norva_user; END IF;
END $$;

-- Oracle's functions (nvl, decode, add_months, ...) and dual come from orafce's schema.
ALTER ROLE ALL SET search_path TO "$user", public, oracle, pg_catalog;
SET search_path TO public, oracle, pg_catalog;

CREATE SCHEMA norva;
CREATE SCHEMA norva_fis;
CREATE SCHEMA norva_nfe;
CREATE SCHEMA norva_ven;
CREATE SCHEMA norva_mat;
CREATE SCHEMA norva_fin;
CREATE SCHEMA norva_pcp;
CREATE SCHEMA norva_pec;
CREATE SCHEMA norva_pdv;
CREATE SCHEMA norva_ger;
CREATE SCHEMA norva_coop;

-- Stored packages: one schema each.
CREATE SCHEMA norva_pkg_norva;
CREATE SCHEMA norva_pkg_erro;
CREATE SCHEMA norva_fis_pkg_apuracao_icms;
CREATE SCHEMA norva_fis_pkg_inconsistencia_contabil;
CREATE SCHEMA norva_fis_pkg_apuracao_icms_st;
CREATE SCHEMA norva_fis_pkg_apuracao_difal;
CREATE SCHEMA norva_fis_pkg_fechamento;
CREATE SCHEMA norva_fis_pkg_inconsistencia_fiscal;
CREATE SCHEMA norva_fis_pkg_conta_contabil;
CREATE SCHEMA norva_pcp_pkg_custo_produto;
CREATE SCHEMA norva_ven_pkg_ajuste_preco_item;
CREATE SCHEMA norva_mat_pkg_saldo_estoque;
CREATE SCHEMA norva_mat_pkg_inutilizacao_nfe;
CREATE SCHEMA norva_pdv_pkg_inutilizacao_nfce;
CREATE SCHEMA norva_fis_pkg_cte;
CREATE SCHEMA norva_fis_pkg_bloco_k;
CREATE SCHEMA norva_mat_pkg_inutilizacao_cte;

-- Tables private to a database session (the session's scratch lists and hand-over rows) are
-- kept in a base table keyed by this id; a view under the old name shows the session its rows,
-- and only the view is granted. The id comes from what a user cannot set: the backend's pid
-- and the time it started (a pid alone is reused by later sessions).
CREATE FUNCTION norva.chave_sessao(pid integer, inicio timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT pid::text || '-' || extract(epoch FROM inicio)::text
$$;

-- Read with the owner's rights: a session that has switched its role (SET ROLE) no longer sees
-- its own backend's start, and would have no id.
CREATE FUNCTION norva.sessao_id() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT norva.chave_sessao(a.pid, a.backend_start)
    FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
$$;
