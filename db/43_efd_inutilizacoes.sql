-- EFD: the disabled and denied document numbers (NF-e, NFC-e, CT-e) the later layouts report;
-- the CT-e package's disabled numbers of Sintegra's record 70 beside those of the EFD.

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

-- Disabled NF-e (model 55), NFC-e (65) and CT-e (57) numbers as the EFD lists them.
CREATE FUNCTION norva_fis.efd_numeros_inutilizados(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (cod_mod text, ind_oper text, serie text, numero text)
LANGUAGE sql STABLE AS $$
  SELECT '55', ind_oper, serie, numero::text FROM norva_mat_pkg_inutilizacao_nfe.ppl_inutilizacao_nfe(p_empresa, p_inicio, p_fim)
  UNION ALL
  SELECT '65', '1', serie, numero::text FROM norva_pdv_pkg_inutilizacao_nfce.ppl_inutilizacao_nfce(p_empresa, p_inicio, p_fim)
  UNION ALL
  SELECT '57', '1', serie, numero::text FROM norva_fis_pkg_cte.ppl_inutilizacao_cte(p_empresa, p_inicio, p_fim)
$$;

-- The denied and disabled documents (situations 04 and 05) of a family whose period date falls in
-- the period, of the company group: what identifies them.
CREATE FUNCTION norva_fis.efd_documentos_denegados(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_registro text)
RETURNS TABLE (id_nota_fiscal numeric, codigo_empresa numeric, tipo_documento numeric, ind_emit numeric, modelo text, cod_mod text,
               cod_sit text, serie text, documento text, chave_acesso text, data_emissao timestamp, id_entidade numeric)
LANGUAGE sql STABLE AS $$
  SELECT n.id_nota_fiscal, n.codigo_empresa, n.tipo_documento, n.ind_emit, trim(n.modelo),
         CASE WHEN trim(n.modelo) IN ('01', '1B', '04', '55', '65') THEN trim(n.modelo) ELSE '55' END,
         n.cod_sit, n.serie, n.documento, n.chave_acesso, n.data_emissao, n.id_entidade
    FROM norva_nfe.nota_fiscal n
    LEFT JOIN norva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.registro_efd = p_registro AND n.cod_sit IN ('04', '05')
     AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND CASE WHEN n.tipo_documento = 0 THEN coalesce(e.data_saida_entrada, n.data_saida_entrada, n.data_emissao)
              ELSE n.data_emissao END BETWEEN p_inicio AND p_fim
$$;
