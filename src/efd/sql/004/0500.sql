-- The acquisition accounts of the assets with a CIAP movement, only when block G has its G110 line,
-- and the accounts the inventory's H010 lines name (listed under key 14), one row per code.
SELECT /*PRG# EFD0500*/ reg, dt_alt, cod_nat_cc, ind_cta, nivel, cod_cta, nome_cta FROM (
SELECT DISTINCT ON (cc.classificacao) '0500' reg, to_char(coalesce(cc.data_criacao, localtimestamp(0)), 'DDMMYYYY') dt_alt,
       coalesce(cc.grupo_contas, ' ') cod_nat_cc,
       CASE WHEN norva_fis_pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 THEN 'A' ELSE 'S' END ind_cta,
       norva_fis_pkg_conta_contabil.nivel(cc.classificacao) nivel, cc.classificacao cod_cta,
       substr(norva.retira_espacos(norva.sem_acento(cc.descricao)), 1, 60) nome_cta
  FROM norva_fis.conta_contabil cc
 WHERE cc.codigo_conta_contabil IN (SELECT c.codigo_conta_aquisicao
                                      FROM norva_fis.efd_bens_0300(:codigo_empresa, :data_inicial, :data_final, :G125_TODAS_PARCELAS = 1) x(id_bem)
                                      JOIN norva_fis.bem b ON b.id_bem = x.id_bem
                                      JOIN norva_fis.categoria c ON c.id_categoria = b.id_categoria)
    OR cc.classificacao IN (SELECT l.caracter FROM norva.clausula_in l WHERE l.chave = 14)
 ORDER BY cc.classificacao, coalesce(cc.ativa, 1) DESC, cc.codigo_conta_contabil
) x
 ORDER BY cod_cta COLLATE "C"
