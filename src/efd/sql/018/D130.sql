SELECT /*PRG# EFDD130*/ * FROM (SELECT DISTINCT 'D130' reg, ' ' cod_part_consg, ' ' cod_part_red,
       CASE WHEN f.quempaga = 0 THEN '1' ELSE '2' END ind_frt_red,
       coalesce(to_char(co.codigo_municipio_ibge, 'FM0000000'), ' ') cod_mun_orig,
       coalesce(to_char(ce.codigo_municipio_ibge, 'FM0000000'), ' ') cod_mun_dest,
       coalesce(substr(trim(f.placa), 1, 7), ' ') veic_id,
       trunc(coalesce(f.valor_total, 0), 2) vl_liq_frt, trunc(coalesce(f.valor_sec_cat, 0), 2) vl_sec_cat,
       trunc(coalesce(f.valor_despesas, 0), 2) vl_desp, trunc(coalesce(f.valor_pedagio, 0), 2) vl_pedg,
       trunc(coalesce(f.valor_outros, 0), 2) vl_out, trunc(coalesce(f.valor_total, 0), 2) vl_frt,
       coalesce(f.uf_placa, ' ') uf_id,
       rpad(substr(d.documento, 1, 9), 9) || d.chave_nota chave_pai
  FROM (SELECT DISTINCT i.id_nota_fiscal, i.documento, i.chave_nota
          FROM efd_item i
         WHERE i.registro_efd = 'D100' AND i.tipo_documento = 1 AND trim(i.modelo) IN ('08', '8B')
           AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
           AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')) d
  JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = d.id_nota_fiscal
  JOIN norva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete = s.sequencial_nota_saida
  LEFT JOIN norva_fin.cidade co ON co.id_cidade = f.id_cidade_coleta
  LEFT JOIN norva_fin.cidade ce ON ce.id_cidade = f.id_cidade_entrega
) x
 ORDER BY chave_pai COLLATE "C", cod_mun_orig, cod_mun_dest, veic_id, vl_frt
