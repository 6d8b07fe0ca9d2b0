-- Only when block G has its G110 line.
SELECT /*PRG# EFD0300*/ '0300' reg, substr(b.codigo_bem, 1, 15) cod_ind_bem,
       CASE WHEN p.id_bem IS NULL THEN '1' ELSE '2' END ident_merc, coalesce(substr(b.descricao, 1, 60), ' ') descr_item,
       coalesce(substr(pb.codigo_bem, 1, 15), ' ') cod_prnc, coalesce(cc.classificacao, ' ') cod_cta, 48 nr_parc,
       lpad(b.id_bem::text, 10, '0') chave
  FROM norva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final, :G125_TODAS_PARCELAS = 1) x(id_bem)
  JOIN norva_fis.bem b ON b.id_bem = x.id_bem
  LEFT JOIN norva_fis.bem_agregado p ON p.id_agregado = b.id_bem
  LEFT JOIN norva_fis.bem pb ON pb.id_bem = p.id_bem
  LEFT JOIN norva_fis.categoria c ON c.id_categoria = b.id_categoria
  LEFT JOIN norva_fis.conta_contabil cc ON cc.codigo_conta_contabil = c.codigo_conta_aquisicao
 ORDER BY 8
