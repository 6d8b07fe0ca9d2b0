-- One line per model, SAT equipment, day and company, the cancelled documents apart; the number
-- range compares as numbers.
SELECT /*PRG# EFDC860*/ 'C860' reg, d.modelo cod_mod, coalesce(d.nr_sat, ' ') nr_sat,
       CASE WHEN d.anulado THEN ' ' ELSE to_char(d.dia, 'DDMMYYYY') END dt_doc,
       min(d.numero)::text doc_ini, max(d.numero)::text doc_fim,
       d.modelo || '|' || coalesce(d.nr_sat, ' ') || '|' || to_char(d.dia, 'YYYYMMDD') || lpad(d.codigo_empresa::text, 6, '0')
         || CASE WHEN d.anulado THEN '1' ELSE '0' END chave
  FROM (SELECT trim(i.modelo) modelo, i.nr_sat, trunc(i.data_emissao) dia, i.codigo_empresa, i.cod_sit IN ('02', '03', '04', '05') anulado,
               nullif(norva.so_numero(substr(i.documento, 1, 9)), '')::numeric numero
          FROM norva_fis.efd_itens_c800(:codigo_empresa, :data_inicial, :data_final) i
         WHERE i.perfil IN ('B', 'C')) d
 GROUP BY d.modelo, d.nr_sat, d.dia, d.codigo_empresa, d.anulado
 ORDER BY 7
