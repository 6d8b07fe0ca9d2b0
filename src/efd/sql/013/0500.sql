-- The acquisition accounts of the assets with a CIAP movement, only when block G has its G110 line.
SELECT /*PRG# EFD0500*/ * FROM (SELECT DISTINCT '0500' reg, to_char(coalesce(cc.data_criacao, localtimestamp(0)), 'DDMMYYYY') dt_alt,
       coalesce(cc.grupo_contas, ' ') cod_nat_cc,
       CASE WHEN norva_fis_pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 THEN 'A' ELSE 'S' END ind_cta,
       norva_fis_pkg_conta_contabil.nivel(cc.classificacao) nivel, cc.classificacao cod_cta,
       substr(norva.retira_espacos(norva.sem_acento(cc.descricao)), 1, 60) nome_cta
  FROM norva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final) x(id_bem)
  JOIN norva_fis.bem b ON b.id_bem = x.id_bem
  JOIN norva_fis.categoria c ON c.id_categoria = b.id_categoria
  JOIN norva_fis.conta_contabil cc ON cc.codigo_conta_contabil = c.codigo_conta_aquisicao
) x
 ORDER BY cod_cta COLLATE "C"
