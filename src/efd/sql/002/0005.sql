SELECT /*PRG# EFD0005*/ '0005' reg,
       coalesce(substr(CASE WHEN :ESPACOS_0005_RETIRADOS = 1 THEN norva.retira_espacos(e.nome_fantasia) ELSE e.nome_fantasia END, 1, 60), ' ') fantasia,
       coalesce(to_char(nullif(replace(e.cep, '-', ''), '')::numeric, 'FM00000000'), ' ') cep,
       coalesce(substr(CASE WHEN :ESPACOS_0005_RETIRADOS = 1 THEN norva.retira_espacos(e.endereco) ELSE e.endereco END, 1, 60), ' ') AS "end",
       coalesce(nullif(trim(e.numero), ''), ' ') num,
       ' ' compl,
       coalesce(e.bairro, ' ') bairro,
       coalesce(to_char(nullif(translate(e.telefone, 'x-.() ', 'x'), '')::numeric, 'FM0000000000'), ' ') fone,
       coalesce(to_char(nullif(translate(e.fax, 'x-.() ', 'x'), '')::numeric, 'FM0000000000'), ' ') fax,
       coalesce(nullif(trim(e.email), ''), ' ') email
  FROM norva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa
