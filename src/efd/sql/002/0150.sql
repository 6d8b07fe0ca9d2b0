-- 2.0.11 and older write an NFC-e as an NF-e with its participant: the participants of the period's
-- exits of model 65 that the work table does not hold yet join the list. 2.0.9B gives a foreign
-- participant its municipality too. COD_PAIS is the participant's country in every layout, 2.0.4B
-- too: a foreign participant under "01058" would be a participant of Brazil without CNPJ, CPF or
-- municipality, which the Guia rejects (a participant of Brazil gets "01058" as the entity has it).
SELECT /*PRG# EFD0150*/ * FROM (
SELECT x.reg, x.cod_part, x.nome, x.cod_pais, x.cnpj, x.cpf, x.ie,
       CASE WHEN :MUNICIPIO_ESTRANGEIRO_0150 = 1
            THEN coalesce((SELECT to_char(e.codigo_municipio, 'FM0000000') FROM norva_ven.entidade e WHERE e.id_entidade::text = x.cod_part),
                          x.cod_mun)
            ELSE x.cod_mun END cod_mun,
       x.suframa, x."end", x.num, x.compl, x.bairro
  FROM (
/*INCLUI 0150 DE 013*/
) x
 UNION ALL
SELECT * FROM (SELECT '0150' reg, e.id_entidade::text cod_part, substr(trim(e.nome), 1, 60) nome,
       to_char(coalesce(e.codigo_pais, 1058), 'FM00000') cod_pais,
       coalesce(CASE WHEN e.tipo_pessoa = 'J' THEN nullif(norva.so_numero(e.cnpj), '') END, ' ') cnpj,
       coalesce(CASE WHEN e.tipo_pessoa = 'F' THEN nullif(norva.so_numero(e.cpf), '') END, ' ') cpf,
       coalesce(CASE WHEN e.tipo_pessoa = 'J' AND upper(trim(e.inscricao_estadual)) <> 'ISENTO'
                     THEN nullif(trim(translate(e.inscricao_estadual, 'x.-/', 'x')), '') END, ' ') ie,
       coalesce(CASE WHEN e.tipo_pessoa <> 'E' OR :MUNICIPIO_ESTRANGEIRO_0150 = 1 THEN to_char(e.codigo_municipio, 'FM0000000') END, ' ') cod_mun, ' ' suframa,
       coalesce(substr(trim(e.endereco), 1, 60), ' ') endereco, coalesce(substr(trim(e.numero), 1, 10), ' ') num, ' ' compl,
       coalesce(substr(trim(e.bairro), 1, 60), ' ') bairro
  FROM norva_ven.entidade e
 WHERE :NFCE_PARTICIPANTES_0150 = 1
   AND e.id_entidade IN (SELECT i.id_entidade FROM efd_item_c100 i
                          WHERE i.cod_mod = '65' AND i.tipo_documento = 1 AND i.cod_sit NOT IN ('02', '03')
                            AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
                            AND i.data_periodo BETWEEN :data_inicial AND :data_final)
   AND e.id_entidade::text NOT IN (SELECT t.id_entidade_dest FROM norva_nfe.temp_inscricao_estadual_0150 t)) y
) z
 ORDER BY z.cod_part COLLATE "C"
