SELECT /*PRG# EFDD160*/ * FROM (SELECT DISTINCT 'D160' reg, ' ' despacho,
       split_part(p.rem, '|', 1) cnpj_cpf_rem, split_part(p.rem, '|', 2) ie_rem, split_part(p.rem, '|', 3) cod_mun_orig,
       split_part(p.dest, '|', 1) cnpj_cpf_dest, split_part(p.dest, '|', 2) ie_dest, split_part(p.dest, '|', 3) cod_mun_dest,
       p.chave_pai, p.chave_pai || '|' || p.rem || '|' || p.dest chave
  FROM (SELECT rpad(substr(d.documento, 1, 9), 9) || d.chave_nota chave_pai,
               norva_fis.efd_parte_frete(f.id_entidade_remetente) rem, norva_fis.efd_parte_frete(f.id_entidade_destinatario) dest
          FROM (SELECT DISTINCT i.id_nota_fiscal, i.documento, i.chave_nota
                  FROM efd_item i
                 WHERE i.registro_efd = 'D100' AND i.tipo_documento = 1 AND trim(i.modelo) IN ('08', '8B', '09', '10', '11', '26', '27')
                   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
                   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
                   AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')) d
          JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = d.id_nota_fiscal
          JOIN norva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete = s.sequencial_nota_saida) p
 WHERE p.rem IS NOT NULL AND p.dest IS NOT NULL
) x
 ORDER BY chave_pai COLLATE "C", chave COLLATE "C"
