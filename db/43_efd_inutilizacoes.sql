-- The packages' disabled document numbers (NF-e, NFC-e, CT-e) the EFD reports; the CT-e
-- package's disabled numbers of Sintegra's record 70 beside those of the EFD.

-- The NF-e and NFC-e lists read the module's company group (installed after the stand-in:
-- their bodies are checked when they run).
SET check_function_bodies = off;
-- One row per NF-e number disabled in the period, of the company group; the operation from the
-- disabling record, else from the series: 0 for the raw-material and exit-return series.
CREATE FUNCTION norva_mat_pkg_inutilizacao_nfe.ppl_inutilizacao_nfe(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (codigo_empresa numeric, serie text, numero numeric, ind_oper text)
LANGUAGE sql STABLE AS $$
  SELECT i.codigo_empresa, trim(i.serie), n,
         coalesce(i.ind_oper, CASE WHEN trim(i.serie) IN (trim(p.serie), trim(p.serie_devolucao_entrada), trim(p.serie_dev_materia_prima),
                                                            trim(p.serie_nfse)) THEN '1'
                                   WHEN trim(i.serie) IN (trim(p.serie_materia_prima), trim(p.serie_devolucao_saida)) THEN '0'
                                   ELSE '1' END)
    FROM norva_mat.inutilizacao_nfe i
    LEFT JOIN norva_ven.parametros p ON p.codigo_empresa = i.codigo_empresa
   CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
   WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND i.data_criacao >= p_inicio AND i.data_criacao < p_fim + interval '1 day'
$$;

CREATE FUNCTION norva_pdv_pkg_inutilizacao_nfce.ppl_inutilizacao_nfce(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (codigo_empresa numeric, serie text, numero numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.codigo_empresa, trim(i.serie), n
    FROM norva_pdv.inutilizacao_nfce i
   CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
   WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND i.data_criacao >= p_inicio AND i.data_criacao < p_fim + interval '1 day'
$$;
RESET check_function_bodies;

-- CT-e numbers disabled in the period by the company itself.
CREATE FUNCTION norva_fis_pkg_cte.ppl_inutilizacao_cte(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (codigo_empresa numeric, serie text, numero numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.codigo_empresa, trim(i.serie), n
    FROM norva_fis.cte_inutilizacao i
   CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
   WHERE i.codigo_empresa = p_empresa
     AND i.data_criacao >= p_inicio AND i.data_criacao < p_fim + interval '1 day'
$$;

-- Voided CT-e number ranges and the numbers they void in a period (Sintegra record 70).
CREATE TABLE norva_fis.inutilizacao_cte (
  id_inutilizacao numeric(10) PRIMARY KEY,
  codigo_empresa  numeric(6) NOT NULL,
  data_criacao    timestamp(0) NOT NULL,
  serie           varchar(3) NOT NULL,
  numero_inicial  numeric(9) NOT NULL,
  numero_final    numeric(9) NOT NULL
);

CREATE FUNCTION norva_fis_pkg_cte.ppl_inutilizacao_cte(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_tipo numeric)
RETURNS TABLE (data_criacao timestamp(0), serie varchar, numero numeric) LANGUAGE sql STABLE AS $$
  SELECT i.data_criacao, i.serie, n::numeric
    FROM norva_fis.inutilizacao_cte i
   CROSS JOIN generate_series(i.numero_inicial::bigint, i.numero_final::bigint) n
   WHERE i.codigo_empresa = p_empresa AND i.data_criacao BETWEEN p_inicio AND p_fim AND p_tipo = 1
   ORDER BY i.data_criacao, i.serie, n
$$;
