SELECT /*PRG# EFDD190*/ 'D190' reg, cst cst_icms, cfop, aliq aliq_icms,
       round(sum(coalesce(valor_contabil, 0)), 2) vl_opr,
       round(sum(norva_fis.efd_base_transporte(cst, base_calculo_icms)), 2) vl_bc_icms,
       round(sum(coalesce(valor_icms, 0)), 2) vl_icms,
       round(sum(coalesce(valor_reducao_base_calculo, 0)), 2) vl_red_bc, ' ' cod_obs, chave_pai
  FROM (SELECT '0' || coalesce(right(lpad(i.cst_icms, 3, '0'), 2), '40') cst,
               coalesce(to_char(trunc(i.cfop::numeric), 'FM9999'), ' ') cfop,
               replace(to_char(coalesce(i.aliquota_icms, 0), 'FM99990.00'), '.', ',') aliq,
               i.valor_contabil, i.base_calculo_icms, i.valor_icms, i.valor_reducao_base_calculo,
               rpad(substr(i.documento, 1, 9), 9) || i.chave_nota chave_pai
          FROM efd_item i
         WHERE i.registro_efd = 'D100'
           AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
           AND i.data_periodo_maior BETWEEN :data_inicial AND :data_final
           AND i.cod_sit NOT IN ('02', '03')
           AND (trim(i.modelo) IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57') OR (trim(i.modelo) = '67' AND :modelo_67_cte = 1))) x
 GROUP BY chave_pai, cst, cfop, aliq
 ORDER BY chave_pai COLLATE "C", cst, cfop, aliq
