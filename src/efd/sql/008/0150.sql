-- The participants as the run decided them (norva_nfe.temp_inscricao_estadual_0150), with:
-- CNPJ and CPF as the period's documents carry the number (a company's or a 14-digit one is a CNPJ,
-- a person's shorter one a CPF; the entity's when no document has one); the IE of a participant
-- that is not a company, from 2.0.4B on, the producer registration of its rural property (the
-- property of the entity, else the one an entry names, else the one whose registration an exit's
-- recipient carries; the first layouts write a registration for companies only); the entity's
-- SUFRAMA registration (the documents keep none of their own).
-- (docs: one row per document, grouped by its key alone: the other columns are the document's; the
-- period test on the columns themselves, which the plans can count; the company group as a list,
-- tested on each item without a join)
-- the exit notes whose recipient's registration is a producer's (few: found before the documents)
WITH produtores AS MATERIALIZED (
  SELECT nf.id_nota_fiscal, r.inscricao_produtor, r.id_propriedade_rural
    FROM norva_nfe.nota_fiscal nf
    JOIN norva_pec.propriedade_rural r
      ON translate(trim(r.inscricao_produtor), 'x.-/ ', 'x') = translate(trim(nf.rg_inscricao), 'x.-/ ', 'x')),
-- the notes that carry a CNPJ or CPF
numeradas AS MATERIALIZED (
  SELECT nf.id_nota_fiscal, nullif(norva.so_numero(nf.cpf_cnpj), '') numero
    FROM norva_nfe.nota_fiscal nf
   WHERE nullif(norva.so_numero(nf.cpf_cnpj), '') IS NOT NULL),
-- the items of the documents the lists below look at (a number, an entry naming a rural property,
-- an exit to a producer, an entity with a rural property), found first: the month's items tested
-- against one list of notes, and the period's tests made only on the few that pass
docs AS (
  SELECT min(i.id_entidade) id_entidade, min(i.tipo_documento) tipo_documento, i.id_nota_fiscal, min(i.data_emissao) data_emissao
    FROM (SELECT i.id_nota_fiscal, i.id_entidade, i.tipo_documento, i.data_emissao, i.registro_efd, i.codigo_empresa,
                 i.data_periodo, i.data_periodo_maior, i.cod_sit, i.cod_mod
            FROM efd_item i
           WHERE i.id_nota_fiscal IN (SELECT n.id_nota_fiscal FROM numeradas n
                                      UNION ALL
                                      SELECT ne.id_nota_fiscal FROM norva_mat.nota_entrada ne WHERE ne.id_propriedade_rural IS NOT NULL
                                      UNION ALL
                                      SELECT p.id_nota_fiscal FROM produtores p)
              OR i.id_entidade IN (SELECT r.id_entidade FROM norva_pec.propriedade_rural r)
          OFFSET 0) i
   WHERE i.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND i.codigo_empresa = ANY (ARRAY(SELECT norva_fis.grupo_empresa(:codigo_empresa)))
     AND (i.registro_efd = 'C100' AND i.data_periodo BETWEEN :data_inicial AND :data_final
          OR i.registro_efd <> 'C100' AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final)
     AND i.cod_sit NOT IN ('02', '03')
     AND (i.tipo_documento = 0 OR i.cod_mod <> '65')
   GROUP BY i.id_nota_fiscal),
numeros AS (
  SELECT DISTINCT ON (d.id_entidade) d.id_entidade::text id_entidade, nf.numero
    FROM docs d JOIN numeradas nf ON nf.id_nota_fiscal = d.id_nota_fiscal
   ORDER BY d.id_entidade, d.data_emissao DESC, d.id_nota_fiscal DESC),
propriedades AS (
  SELECT DISTINCT ON (x.id_entidade) x.id_entidade::text id_entidade, nullif(translate(trim(x.inscricao_produtor), 'x.-/ ', 'x'), '') ie
    FROM (SELECT r.id_entidade, r.inscricao_produtor, 0 ordem, r.id_propriedade_rural
            FROM norva_pec.propriedade_rural r WHERE r.id_entidade IN (SELECT id_entidade FROM docs)
          UNION ALL
          SELECT d.id_entidade, r.inscricao_produtor, 1, r.id_propriedade_rural
            FROM docs d JOIN norva_mat.nota_entrada ne ON ne.id_nota_fiscal = d.id_nota_fiscal
            JOIN norva_pec.propriedade_rural r ON r.id_propriedade_rural = ne.id_propriedade_rural
           WHERE d.tipo_documento = 0
          UNION ALL
          SELECT d.id_entidade, p.inscricao_produtor, 2, p.id_propriedade_rural
            FROM docs d JOIN produtores p ON p.id_nota_fiscal = d.id_nota_fiscal
           WHERE d.tipo_documento = 1) x
   WHERE nullif(translate(trim(x.inscricao_produtor), 'x.-/ ', 'x'), '') IS NOT NULL
   ORDER BY x.id_entidade, x.ordem, x.id_propriedade_rural)
SELECT /*PRG# EFD0150*/ * FROM (SELECT DISTINCT '0150' reg, t.id_entidade_dest cod_part, t.nome_dest nome, t.codigo_pais_dest cod_pais,
       coalesce(CASE WHEN n.numero IS NULL THEN t.cnpj_dest WHEN t.tipo_dest = 'J' OR length(n.numero) = 14 THEN n.numero END, ' ') cnpj,
       coalesce(CASE WHEN n.numero IS NULL THEN t.cpf_dest WHEN t.tipo_dest = 'F' AND length(n.numero) < 14 THEN n.numero END, ' ') cpf,
       coalesce(t.inscricao_estadual_dest,
                CASE WHEN coalesce(t.tipo_dest, 'J') <> 'J' AND upper(trim(coalesce(e.inscricao_estadual, ' '))) <> 'ISENTO'
                      AND :IE_DO_PRODUTOR = 1 THEN p.ie END,
                ' ') ie,
       coalesce(t.codigo_municipio_dest, ' ') cod_mun, coalesce(nullif(trim(coalesce(t.suframa_dest, e.suframa)), ''), ' ') suframa,
       coalesce(t.logradouro_dest, ' ') AS "end", coalesce(t.numero_dest, ' ') num, ' ' compl, coalesce(t.bairro_dest, ' ') bairro
  FROM norva_nfe.temp_inscricao_estadual_0150 t
  LEFT JOIN norva_ven.entidade e ON e.id_entidade::text = t.id_entidade_dest
  LEFT JOIN numeros n ON n.id_entidade = t.id_entidade_dest
  LEFT JOIN propriedades p ON p.id_entidade = t.id_entidade_dest
UNION ALL
-- the producers that C113 names by their entity and registration, with that registration
SELECT * FROM norva_fis.efd_produtores_0150(:codigo_empresa, :data_inicial, :data_final, :ACERTO_PRODUTOR_COMO_PARTICIPANTE = 1,
                                          :ACERTO_SEM_COMPLEMENTO = 1)
 WHERE :PRODUTORES_0150_DO_ACERTO = 1
) x
 ORDER BY cod_part COLLATE "C"
