-- The accountant of the fiscal year that covers the period, kept by the head company of a
-- listed company (or by a listed company itself when none is a branch).
SELECT /*PRG# EFD0100*/ '0100' reg,
       coalesce(substr(CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN c.contador_nome ELSE norva.retira_espacos(c.contador_nome) END, 1, 100), ' ') nome,
       coalesce(nullif(translate(c.contador_cpf, 'x-./ ', 'x'), ''), ' ') cpf,
       coalesce(substr(nullif(translate(c.contador_crc, 'x-./ ', 'x'), ''), 1, 15), ' ') crc,
       coalesce(nullif(translate(c.cnpj_escritorio_contabil, 'x-./ ', 'x'), ''), ' ') cnpj,
       coalesce(nullif(translate(c.cep_escritorio_contabil, 'x.-', 'x'), ''), ' ') cep,
       coalesce(substr(CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN c.end_escritorio_contabil ELSE norva.retira_espacos(c.end_escritorio_contabil) END, 1, 60), ' ') AS "end",
       coalesce(CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN c.num_escritorio_contabil ELSE norva.retira_espacos(c.num_escritorio_contabil) END, ' ') num,
       coalesce(CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN c.compl_escritorio_contabil ELSE norva.retira_espacos(c.compl_escritorio_contabil) END, ' ') compl,
       coalesce(CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN c.bairro_escritorio_contabil ELSE norva.retira_espacos(c.bairro_escritorio_contabil) END, ' ') bairro,
       coalesce(nullif(translate(c.fone_escritorio_contabil, 'x-() ', 'x'), ''), ' ') fone,
       coalesce(nullif(translate(c.fax_escritorio_contabil, 'x-() ', 'x'), ''), ' ') fax,
       coalesce(CASE WHEN :TEXTOS_COMO_GRAVADOS = 1 THEN c.email_escritorio_contabil ELSE norva.retira_espacos(c.email_escritorio_contabil) END, ' ') email,
       coalesce(to_char(d.codigo_municipio_ibge, 'FM0000000'), ' ') cod_mun
  FROM norva_fis.configuracao_exercicio c
  LEFT JOIN norva_fin.cep p ON p.cep = c.cep_escritorio_contabil
  LEFT JOIN norva_fin.cidade d ON d.id_cidade = p.codigo_cidade
 WHERE c.data_inicio <= :data_inicial AND c.data_final >= :data_final
   AND c.codigo_empresa IN (
         SELECT f.codigo_empresa FROM norva_fis.filial f
          WHERE f.codigo_empresa_filial IN (SELECT k.numero FROM norva.clausula_in k WHERE k.chave = 1) AND coalesce(f.coligada, 0) = 0
         UNION
         SELECT e.codigo_empresa FROM norva_fis.empresa e
          WHERE e.codigo_empresa IN (SELECT k.numero FROM norva.clausula_in k WHERE k.chave = 1)
            AND NOT EXISTS (SELECT 1 FROM norva_fis.filial f
                             WHERE f.codigo_empresa_filial IN (SELECT k.numero FROM norva.clausula_in k WHERE k.chave = 1)))
 ORDER BY c.codigo_empresa, c.data_inicio
 LIMIT 1
