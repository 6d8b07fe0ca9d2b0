SELECT /*PRG# EFDC172*/ * FROM (SELECT 'C172' reg, '0' vl_bc_issqn, '0' aliq_issqn, '0' vl_issqn,
       i.chave_nota || lpad(i.numero_item::text, 4, '0') || lpad(i.id_item_nota::text, 12, '0') chave_pai
  FROM efd_item_c100 i
 WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
   AND i.data_periodo BETWEEN :data_inicial AND :data_final
   AND i.tipo_documento = 1 AND i.cod_mod = '01'
   AND i.cod_sit NOT IN ('02', '03')
   AND trunc(i.quantidade, 3) > 0
) x
 ORDER BY chave_pai COLLATE "C"
