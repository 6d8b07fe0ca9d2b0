SELECT /*PRG# EFDD160*/ * FROM (SELECT DISTINCT 'D160' reg, ' ' despacho,
       coalesce(substr(translate(coalesce(r.cnpj, r.cpf), '.-/ ', ''), 1, 14), ' ') cnpj_cpf_rem,
       CASE WHEN r.tipo_pessoa = 'J' AND upper(trim(coalesce(r.rg_inscricao, r.inscricao_estadual))) <> 'ISENTO'
            THEN coalesce(nullif(translate(coalesce(r.rg_inscricao, r.inscricao_estadual), '.-/ ', ''), ''), ' ') ELSE ' ' END ie_rem,
       coalesce(to_char(cr.codigo_municipio_ibge, 'FM0000000'), ' ') cod_mun_orig,
       coalesce(substr(translate(coalesce(t.cnpj, t.cpf), '.-/ ', ''), 1, 14), ' ') cnpj_cpf_dest,
       CASE WHEN t.tipo_pessoa = 'J' AND upper(trim(coalesce(t.rg_inscricao, t.inscricao_estadual))) <> 'ISENTO'
            THEN coalesce(nullif(translate(coalesce(t.rg_inscricao, t.inscricao_estadual), '.-/ ', ''), ''), ' ') ELSE ' ' END ie_dest,
       coalesce(to_char(ct.codigo_municipio_ibge, 'FM0000000'), ' ') cod_mun_dest,
       rpad(substr(d.documento, 1, 9), 9) || d.chave_nota chave_pai
  FROM (SELECT DISTINCT i.id_nota_fiscal, i.documento, i.chave_nota
          FROM efd_item i
         WHERE i.registro_efd = 'D100' AND i.tipo_documento = 1 AND trim(i.modelo) IN ('08', '8B', '09', '10', '11', '26', '27')
           AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
           AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')) d
  JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = d.id_nota_fiscal
  JOIN norva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete = s.sequencial_nota_saida
  JOIN norva_ven.entidade r ON r.id_entidade = f.id_entidade_remetente
  JOIN norva_ven.entidade t ON t.id_entidade = f.id_entidade_destinatario
  LEFT JOIN norva_fin.cep er ON er.cep = r.cep
  LEFT JOIN norva_fin.cidade cr ON cr.id_cidade = er.codigo_cidade
  LEFT JOIN norva_fin.cep et ON et.cep = t.cep
  LEFT JOIN norva_fin.cidade ct ON ct.id_cidade = et.codigo_cidade
) x
 ORDER BY chave_pai COLLATE "C", cnpj_cpf_rem, cnpj_cpf_dest
