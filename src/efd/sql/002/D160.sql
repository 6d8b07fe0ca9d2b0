-- Sender and recipient of the freight record. Layout 004: documents without blanks, the
-- registration of legal entities only (none when exempt) and the cities of their postal codes;
-- 002 and 003: documents and registrations cleaned of punctuation and the freight's collection
-- and delivery cities.
SELECT /*PRG# EFDD160*/ * FROM (SELECT DISTINCT 'D160' reg, ' ' despacho,
       CASE WHEN :D160_DO_FRETE = 1 THEN split_part(p.rem, '|', 1) ELSE trim(translate(coalesce(er.cnpj, er.cpf), '.-/', '')) END cnpj_cpf_rem,
       CASE WHEN :D160_DO_FRETE = 1 THEN split_part(p.rem, '|', 2)
            ELSE trim(translate(coalesce(er.rg_inscricao, er.inscricao_estadual), '.-/', '')) END ie_rem,
       CASE WHEN :D160_DO_FRETE = 1 THEN split_part(p.rem, '|', 3) ELSE to_char(co.codigo_municipio_ibge, 'FM0000000') END cod_mun_ori,
       CASE WHEN :D160_DO_FRETE = 1 THEN split_part(p.dest, '|', 1) ELSE trim(translate(coalesce(ed.cnpj, ed.cpf), '.-/', '')) END cnpj_cpf_dest,
       CASE WHEN :D160_DO_FRETE = 1 THEN split_part(p.dest, '|', 2)
            ELSE trim(translate(coalesce(ed.rg_inscricao, ed.inscricao_estadual), '.-/', '')) END ie_dest,
       CASE WHEN :D160_DO_FRETE = 1 THEN split_part(p.dest, '|', 3) ELSE to_char(cd.codigo_municipio_ibge, 'FM0000000') END cod_mun_dest,
       p.chave_pai, p.chave_pai || '|' || p.rem || '|' || p.dest chave
  FROM (SELECT d.chave_pai, f.id_entidade_remetente, f.id_entidade_destinatario, f.id_cidade_coleta, f.id_cidade_entrega,
               norva_fis.efd_parte_frete(f.id_entidade_remetente) rem, norva_fis.efd_parte_frete(f.id_entidade_destinatario) dest
          FROM norva_fis.efd_fretes_documento(:codigo_empresa, :data_inicial, :data_final, ARRAY['08', '8B', '09', '10', '11', '26', '27']) d
          JOIN norva_pec.frete_ctrc f ON f.id_frete_ctrc = d.id_frete_ctrc) p
  LEFT JOIN norva_ven.entidade er ON er.id_entidade = p.id_entidade_remetente
  LEFT JOIN norva_ven.entidade ed ON ed.id_entidade = p.id_entidade_destinatario
  LEFT JOIN norva_fin.cidade co ON co.id_cidade = p.id_cidade_coleta
  LEFT JOIN norva_fin.cidade cd ON cd.id_cidade = p.id_cidade_entrega
 WHERE p.rem IS NOT NULL AND p.dest IS NOT NULL
) x
 ORDER BY chave_pai COLLATE "C", chave COLLATE "C"
