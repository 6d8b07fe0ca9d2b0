SELECT /*PRG# EFD0000*/ '0000' reg,
       :cod_ver cod_ver,
       :codigo_finalidade cod_fin,
       to_char(CAST(:data_inicial AS timestamp), 'DDMMYYYY') dt_ini,
       to_char(CAST(:data_final AS timestamp), 'DDMMYYYY') dt_fin,
       substr(e.razao_social, 1, 100) nome,
       CASE WHEN e.tipo_pessoa = 'J' THEN trim(translate(e.cgc, 'x.-/', 'x')) ELSE ' ' END cnpj,
       CASE WHEN e.tipo_pessoa = 'F' THEN trim(translate(e.cgc, 'x.-/', 'x')) ELSE ' ' END cpf,
       e.uf,
       coalesce(nullif(trim(translate(e.inscricao_estadual, 'x.-/', 'x')), ''), ' ') ie,
       to_char(c.codigo_municipio_ibge, 'FM0000000') cod_mun,
       coalesce(e.inscricao_municipal, ' ') im,
       ' ' suframa,
       CASE WHEN :PERFIL_B_FIXO = 1 THEN 'B' ELSE coalesce(nullif(trim(e.perfil_efd), ''), 'B') END ind_perfil,
       '0' ind_ativ
  FROM norva_fis.empresa e
  JOIN norva_fin.cep p ON p.cep = e.cep
  JOIN norva_fin.cidade c ON c.id_cidade = p.codigo_cidade
 WHERE e.codigo_empresa = :codigo_empresa
