SELECT /*PRG# EFD0150*/ * FROM (SELECT DISTINCT '0150' reg, id_entidade_dest cod_part, nome_dest nome, codigo_pais_dest cod_pais,
       coalesce(cnpj_dest, ' ') cnpj, coalesce(cpf_dest, ' ') cpf, coalesce(inscricao_estadual_dest, ' ') ie,
       coalesce(codigo_municipio_dest, ' ') cod_mun, ' ' suframa, coalesce(logradouro_dest, ' ') endereco,
       coalesce(numero_dest, ' ') num, ' ' compl, coalesce(bairro_dest, ' ') bairro
  FROM norva_nfe.temp_inscricao_estadual_0150
) x
 ORDER BY cod_part COLLATE "C"
