SELECT /*PRG# EFDD130*/ * FROM (SELECT DISTINCT 'D130' reg, ' ' cod_part_consg, ' ' cod_part_red,
       CASE WHEN f.quempaga = 0 THEN '1' ELSE '2' END ind_frt_red,
       coalesce(to_char(co.codigo_municipio_ibge, 'FM0000000'), ' ') cod_mun_orig,
       coalesce(to_char(ce.codigo_municipio_ibge, 'FM0000000'), ' ') cod_mun_dest,
       coalesce(substr(trim(f.placa), 1, 7), ' ') veic_id,
       trunc(coalesce(f.valor_total, 0), 2) vl_liq_frt, trunc(coalesce(f.valor_sec_cat, 0), 2) vl_sec_cat,
       trunc(coalesce(f.valor_despesas, 0), 2) vl_desp, trunc(coalesce(f.valor_pedagio, 0), 2) vl_pedg,
       trunc(coalesce(f.valor_outros, 0), 2) vl_out, trunc(coalesce(f.valor_total, 0), 2) vl_frt,
       coalesce(f.uf_placa, ' ') uf_id,
       d.chave_pai
  FROM norva_fis.efd_fretes_documento(:codigo_empresa, :data_inicial, :data_final, ARRAY['08', '8B']) d
  JOIN norva_pec.frete_ctrc f ON f.id_frete_ctrc = d.id_frete_ctrc
  LEFT JOIN norva_fin.cidade co ON co.id_cidade = f.id_cidade_coleta
  LEFT JOIN norva_fin.cidade ce ON ce.id_cidade = f.id_cidade_entrega
) x
 ORDER BY chave_pai COLLATE "C", cod_mun_orig, cod_mun_dest, veic_id, vl_frt
