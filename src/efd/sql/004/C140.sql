-- The first receivable title of a model 01 exit (C141 lists its installments).
SELECT /*PRG# EFDC140*/ reg, ind_emit, ind_tit, desc_tit, num_tit, qtd_parc, vl_tit, chave, chave_pai FROM (
SELECT DISTINCT ON (n.chave_nota) 'C140' reg, nf.ind_emit::text ind_emit,
       CASE e.codigo_especie WHEN 'DUP' THEN '00' WHEN 'CHQ' THEN '01' ELSE '99' END ind_tit,
       coalesce(e.descricao, ' ') desc_tit, coalesce(t.numero_titulo, ' ') num_tit, '1' qtd_parc,
       norva_fis.efd_valor(t.valor) vl_tit,
       n.chave_nota || 'R' || lpad(t.sequencial_titulo_receber::text, 10, '0') chave,
       n.chave_nota chave_pai
  FROM norva_fis.v_efd_nota n
  JOIN norva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal
  JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
  JOIN norva_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = s.sequencial_nota_saida
  JOIN norva_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
  LEFT JOIN norva_fin.especie_titulo e ON e.id_especie_titulo = t.id_especie_titulo
 WHERE n.registro_efd = 'C100' AND n.tipo_documento = 1 AND trim(n.modelo) = '01'
   AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND n.data_periodo BETWEEN :data_inicial AND :data_final
 ORDER BY n.chave_nota, t.sequencial_titulo_receber
) x
 ORDER BY chave_pai COLLATE "C"
