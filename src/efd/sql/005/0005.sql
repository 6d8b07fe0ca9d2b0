SELECT /*PRG# EFD0005*/ '0005' reg,
       substr(norva.retira_espacos(e.nome_fantasia), 1, 60) fantasia,
       coalesce(to_char(nullif(replace(e.cep, '-', ''), '')::numeric, 'FM00000000'), ' ') cep,
       coalesce(substr(norva.retira_espacos(e.endereco), 1, 60), ' ') AS "end",
       coalesce(nullif(trim(e.numero), ''), ' ') num,
       ' ' compl,
       e.bairro,
       coalesce(to_char(nullif(translate(e.telefone, 'x-.() ', 'x'), '')::numeric, 'FM0000000000'), ' ') fone,
       coalesce(to_char(nullif(translate(e.fax, 'x-.() ', 'x'), '')::numeric, 'FM0000000000'), ' ') fax,
       coalesce(nullif(trim(e.email), ''), ' ') email
  FROM norva_fis.apuracao_icms a
  JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = :id_apuracao_icms
