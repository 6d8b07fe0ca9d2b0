-- Layouts 010 to 012 take the accountant's e-mail from any entity whose tax number has the value
-- of the accountant's CPF, whatever its length. 2.0.9B and 2.0.4B: the office's CNPJ whatever the
-- office's kind (a CPF never: the Guia's CNPJ has 14 digits), the e-mail only from the accountant's
-- own entity.
SELECT /*PRG# EFD0100*/ '0100' reg,
       coalesce(substr(norva.retira_espacos(a.nome_contador), 1, 100), ' ') nome,
       coalesce(substr(lpad(nullif(translate(a.cpf_contador, 'x-./ ', 'x'), ''), 11, '0'), 1, 11), ' ') cpf,
       coalesce(substr(nullif(translate(a.crc_contador, 'x-./ ', 'x'), ''), 1, 15), ' ') crc,
       CASE WHEN :CNPJ_ESCRITORIO_SEMPRE = 1 THEN coalesce(nullif(translate(o.cnpj, 'x-./ ', 'x'), ''), ' ')
            WHEN o.tipo_pessoa = 'J' THEN translate(o.cnpj, 'x-./ ', 'x') ELSE ' ' END cnpj,
       coalesce(substr(translate(o.cep, 'x.-', 'x'), 1, 8), ' ') cep,
       coalesce(substr(norva.retira_espacos(o.endereco), 1, 60), ' ') AS "end",
       coalesce(substr(norva.retira_espacos(o.numero), 1, 10), ' ') num,
       coalesce(substr(norva.retira_espacos(o.complemento), 1, 60), ' ') compl,
       coalesce(substr(norva.retira_espacos(o.bairro), 1, 60), ' ') bairro,
       coalesce(substr(translate(o.telefone, 'x-() ', 'x'), 1, 11), ' ') fone,
       coalesce(substr(nullif(translate(o.fax, 'x-() ', 'x'), ''), 1, 11), ' ') fax,
       coalesce(substr(coalesce(nullif(trim(p.e_mail), ''), CASE WHEN :CNPJ_ESCRITORIO_SEMPRE = 0 THEN o.e_mail END), 1, 100),
                ' ') email,
       to_char(coalesce(oc.codigo_municipio_ibge, c.codigo_municipio_ibge), 'FM0000000') cod_mun
  FROM norva_fis.apuracao_icms a
  JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  JOIN norva_fin.cep ep ON ep.cep = e.cep
  JOIN norva_fin.cidade c ON c.id_cidade = ep.codigo_cidade
  LEFT JOIN norva_ven.entidade o ON o.id_entidade = a.id_entidade_escritorio
  LEFT JOIN norva_fin.cep op ON op.cep = o.cep
  LEFT JOIN norva_fin.cidade oc ON oc.id_cidade = op.codigo_cidade
  LEFT JOIN norva_ven.entidade p
    ON CASE WHEN :CONTADOR_POR_CPF_OU_CNPJ = 1
            THEN nullif(norva.so_numero(a.cpf_contador), '')::numeric
                 IN (nullif(norva.so_numero(p.cpf), '')::numeric, nullif(norva.so_numero(p.cnpj), '')::numeric)
            ELSE length(norva.so_numero(p.cpf)) BETWEEN 1 AND 11
                 AND norva.so_numero(p.cpf)::numeric = nullif(norva.so_numero(a.cpf_contador), '')::numeric END
 WHERE a.id_apuracao_icms = :id_apuracao_icms
 ORDER BY p.id_entidade
 LIMIT 1
