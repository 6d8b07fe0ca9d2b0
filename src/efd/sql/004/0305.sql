SELECT /*PRG# EFD0305*/ '0305' reg, coalesce(b.codigo_objeto_custo, ' ') cod_ccus,
       coalesce(nullif(substr(trim(b.observacao_local), 1, 255), ''), '.') func, b.vida_util * 12 vida_util,
       lpad(b.id_bem::text, 10, '0') chave_pai
  FROM norva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final, :G125_TODAS_PARCELAS = 1) x(id_bem)
  JOIN norva_fis.bem b ON b.id_bem = x.id_bem
 ORDER BY 5
