SELECT /*PRG# EFD0150*/ * FROM (SELECT DISTINCT '0150' reg, t.id_entidade_dest cod_part, t.nome_dest nome, t.codigo_pais_dest cod_pais,
       coalesce(CASE WHEN d.numero IS NULL THEN t.cnpj_dest
                     WHEN t.tipo_dest = 'J' OR (:CPF_CNPJ_PELO_TIPO = 0 AND length(d.numero) = 14) THEN d.numero END, ' ') cnpj,
       coalesce(CASE WHEN d.numero IS NULL THEN t.cpf_dest
                     WHEN t.tipo_dest = 'F' AND (:CPF_CNPJ_PELO_TIPO = 1 OR length(d.numero) < 14) THEN d.numero END, ' ') cpf,
       coalesce(t.inscricao_estadual_dest, ' ') ie,
       coalesce(t.codigo_municipio_dest, ' ') cod_mun, ' ' suframa, coalesce(t.logradouro_dest, ' ') AS "end",
       coalesce(t.numero_dest, ' ') num, ' ' compl, coalesce(t.bairro_dest, ' ') bairro
  FROM norva_nfe.temp_inscricao_estadual_0150 t
  -- the participant's number as its documents of the period carry it: entries in every layout, exits
  -- in 010 only; a number of the note's own comes before the entity's (read once for all participants)
  LEFT JOIN (
    SELECT DISTINCT ON (n.id_entidade) n.id_entidade::text id_entidade, nullif(trim(translate(n.cpf_cnpj, 'x.-/', 'x')), '') numero
      FROM (SELECT DISTINCT v.id_entidade, v.id_nota_fiscal, v.cpf_cnpj, v.data_emissao, (nf.cpf_cnpj IS NULL) da_entidade
              FROM norva_fis.v_nota_entrada_icms v JOIN norva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal
             WHERE v.codigo_empresa = :codigo_empresa
               AND v.registro_efd IN ('C100', 'C500', 'D100', 'D500') AND v.cod_sit NOT IN ('02', '03', '04', '05')
               AND greatest(v.data_saida_entrada, v.data_emissao) BETWEEN :data_inicial AND :data_final
            UNION ALL
            SELECT DISTINCT v.id_entidade, v.id_nota_fiscal, v.cpf_cnpj, v.data_emissao, (nf.cpf_cnpj IS NULL)
              FROM norva_fis.v_nota_saida_icms v JOIN norva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal
             WHERE :CPF_CNPJ_DAS_SAIDAS = 1 AND v.codigo_empresa = :codigo_empresa
               AND v.registro_efd IN ('C100', 'C500', 'D100', 'D500') AND v.cod_sit NOT IN ('02', '03', '04', '05')
               AND coalesce(v.modelo, ' ') <> '65' AND v.data_emissao BETWEEN :data_inicial AND :data_final) n
     WHERE nullif(trim(translate(n.cpf_cnpj, 'x.-/', 'x')), '') IS NOT NULL
     ORDER BY n.id_entidade, n.da_entidade, n.data_emissao DESC, n.id_nota_fiscal DESC) d ON d.id_entidade = t.id_entidade_dest
UNION ALL
-- the producers that C113 names by their entity and registration, with that registration
SELECT * FROM norva_fis.efd_produtores_0150(:codigo_empresa, :data_inicial, :data_final, :ACERTO_PRODUTOR_COMO_PARTICIPANTE = 1,
                                          :ACERTO_SEM_COMPLEMENTO = 1)
) x
 ORDER BY cod_part COLLATE "C"
