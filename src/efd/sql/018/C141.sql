SELECT /*PRG# EFDC141*/ reg, num_parc, dt_vcto, vl_parc, chave_pai FROM (
SELECT 'C141' reg, row_number() OVER (PARTITION BY n.chave_nota ORDER BY t.sequencial_titulo_receber)::text num_parc,
       coalesce(to_char(t.data_vencimento, 'DDMMYYYY'), ' ') dt_vcto, norva_fis.efd_valor(t.valor) vl_parc,
       n.chave_nota || 'R' || lpad(t.sequencial_titulo_receber::text, 10, '0') chave_pai
  FROM norva_fis.v_efd_nota n
  JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
  JOIN norva_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = s.sequencial_nota_saida
  JOIN norva_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 WHERE n.registro_efd = 'C100' AND n.tipo_documento = 1
   AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND n.data_periodo BETWEEN :data_inicial AND :data_final
   AND n.cod_sit NOT IN ('02', '03')
   AND trim(n.modelo) = '01'
) x
 ORDER BY chave_pai COLLATE "C", num_parc::int
