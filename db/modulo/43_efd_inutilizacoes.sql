-- EFD: the disabled and denied document numbers the later layouts report.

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
