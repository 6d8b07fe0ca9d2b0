SELECT /*PRG# EFD0600*/ * FROM (SELECT DISTINCT '0600' reg, to_char(coalesce(o.data_criacao, CAST(:data_final AS timestamp)), 'DDMMYYYY') dt_alt,
       substr(o.codigo_objeto_custo, 1, 60) cod_ccus, substr(o.descricao, 1, 60) ccus
  FROM norva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final, :G125_TODAS_PARCELAS = 1) x(id_bem)
  JOIN norva_fis.bem b ON b.id_bem = x.id_bem
  JOIN norva_fis.categoria c ON c.id_categoria = b.id_categoria AND c.codigo_conta_aquisicao IS NOT NULL
  JOIN norva_ger.objeto_custo o ON o.codigo_objeto_custo = b.codigo_objeto_custo AND o.ativo = 1
) x
 ORDER BY cod_ccus COLLATE "C"
