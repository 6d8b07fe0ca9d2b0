SELECT /*PRG# EFDD160*/ * FROM (SELECT DISTINCT 'D160' reg, ' ' despacho,
       split_part(p.rem, '|', 1) cnpj_cpf_rem, split_part(p.rem, '|', 2) ie_rem, split_part(p.rem, '|', 3) cod_mun_ori,
       split_part(p.dest, '|', 1) cnpj_cpf_dest, split_part(p.dest, '|', 2) ie_dest, split_part(p.dest, '|', 3) cod_mun_dest,
       p.chave_pai, p.chave_pai || '|' || p.rem || '|' || p.dest chave
  FROM (SELECT d.chave_pai, norva_fis.efd_parte_frete(f.id_entidade_remetente) rem,
               norva_fis.efd_parte_frete(f.id_entidade_destinatario) dest
          FROM norva_fis.efd_fretes_documento(:codigo_empresa, :data_inicial, :data_final, ARRAY['08', '8B', '09', '10', '11', '26', '27']) d
          JOIN norva_pec.frete_ctrc f ON f.id_frete_ctrc = d.id_frete_ctrc) p
 WHERE p.rem IS NOT NULL AND p.dest IS NOT NULL
) x
 ORDER BY chave_pai COLLATE "C", chave COLLATE "C"
