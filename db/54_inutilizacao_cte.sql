-- CT-e number ranges disabled at the tax authority, as the materials module keeps them (read by
-- layouts 004, 2.0.4B and 2.0.9B for 1710 and the disabled CT-e lines of D100).
CREATE TABLE IF NOT EXISTS norva_mat.inutilizacao_cte (
  id_inutilizacao numeric(10) PRIMARY KEY,
  codigo_empresa  numeric(6) NOT NULL,
  serie           varchar(3),
  numero_inicial  numeric(9) NOT NULL,
  numero_final    numeric(9) NOT NULL,
  data_criacao    timestamp(0) NOT NULL
);

CREATE SCHEMA IF NOT EXISTS norva_mat_pkg_inutilizacao_cte;

-- One row per CT-e number disabled in the period, of every company; the caller filters by company.
CREATE OR REPLACE FUNCTION norva_mat_pkg_inutilizacao_cte.ppl_inutilizacao_cte(p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (codigo_empresa numeric, serie text, numero numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.codigo_empresa, trim(i.serie), n
    FROM norva_mat.inutilizacao_cte i
   CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
   WHERE i.data_criacao >= p_inicio AND i.data_criacao < p_fim + interval '1 day'
$$;
