-- The items of the transport services (model 07) issued. Entries write none: the Guia's table of
-- registers by profile has D110 for exits only ("N" for entries).
SELECT /*PRG# EFDD110*/ * FROM (SELECT 'D110' reg,
       row_number() OVER (PARTITION BY i.chave_nota ORDER BY i.numero_item, i.id_item_nota) num_item,
       i.cod_item, trunc(coalesce(i.valor_contabil, 0), 2) vl_serv, '0' vl_out,
       rpad(substr(i.documento, 1, 9), 9) || i.chave_nota chave_pai,
       rpad(substr(i.documento, 1, 9), 9) || i.chave_nota
         || to_char(row_number() OVER (PARTITION BY i.chave_nota ORDER BY i.numero_item, i.id_item_nota), 'FM000000') chave,
       i.numero_item, i.id_item_nota
  FROM efd_item i
 WHERE i.registro_efd = 'D100' AND i.tipo_documento = 1 AND trim(i.modelo) = '07'
   AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa) WHERE :ESCOPO_LISTA = 0
                            UNION ALL SELECT numero FROM norva.clausula_in WHERE chave = 1 AND :ESCOPO_LISTA = 1)
   AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
   AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')
   AND i.cod_sit NOT IN ('02', '03')
) x
 ORDER BY chave_pai COLLATE "C", numero_item, id_item_nota
