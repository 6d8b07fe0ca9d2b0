-- The sale notes a freight record carries, under the D160 line of its sender and recipient.
SELECT /*PRG# EFDD162*/ * FROM (SELECT 'D162' reg, trim(v.modelo) cod_mod, trim(v.serie) ser, v.documento num_doc,
       to_char(v.data_emissao, 'DDMMYYYY') dt_doc, trunc(coalesce(v.valor_total_nota, 0), 2) vl_doc,
       trunc(sum(coalesce(v.valor_item, 0)), 2) vl_merc, trunc(coalesce(nf.quantidade_volumes, 0))::text qtd_vol,
       trunc(coalesce(nf.peso_bruto, 0), 2) peso_brt, trunc(coalesce(nf.peso_liquido, 0), 2) peso_liq,
       p.chave_pai || '|' || p.rem || '|' || p.dest chave_pai, p.id_frete_ctrc
  FROM (SELECT rpad(substr(d.documento, 1, 9), 9) || d.chave_nota chave_pai, f.id_frete_ctrc, f.sequencial_nota_saida,
               norva_fis.efd_parte_frete(f.id_entidade_remetente) rem, norva_fis.efd_parte_frete(f.id_entidade_destinatario) dest
          FROM (SELECT DISTINCT i.id_nota_fiscal, i.documento, i.chave_nota
                  FROM efd_item i
                 WHERE i.registro_efd = 'D100' AND i.tipo_documento = 1 AND trim(i.modelo) IN ('08', '8B', '09', '10', '11', '26', '27')
                   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
                   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
                   AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')) d
          JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = d.id_nota_fiscal
          JOIN norva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete = s.sequencial_nota_saida) p
  JOIN norva_mat.nota_saida sv ON sv.sequencial_nota_saida = p.sequencial_nota_saida
  JOIN norva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = sv.id_nota_fiscal
  JOIN norva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = v.id_nota_fiscal
 WHERE p.rem IS NOT NULL AND p.dest IS NOT NULL
 GROUP BY p.chave_pai, p.rem, p.dest, p.id_frete_ctrc, v.id_nota_fiscal, v.modelo, v.serie, v.documento, v.data_emissao,
          v.valor_total_nota, nf.quantidade_volumes, nf.peso_bruto, nf.peso_liquido
) x
 ORDER BY chave_pai COLLATE "C", id_frete_ctrc, num_doc
