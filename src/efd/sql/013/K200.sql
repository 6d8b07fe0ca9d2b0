-- Stock at the period's end, one line per item: the balance of each warehouse of the company
-- holding the material, taken once per warehouse; own stock when any warehouse is the company's
-- own (no participant), else the smallest possession and third party.
WITH s AS (
  SELECT CASE WHEN m.tipo_material = 'P' AND p.codigo_produto IS NOT NULL THEN p.codigo_produto::text
              ELSE 'M' || m.codigo_material::text END cod_item,
         m.codigo_material, trim(coalesce(p.codigo_unidade_medida, m.unidade)) unid,
         CASE WHEN m.tipo_material = 'P' AND p.codigo_produto IS NOT NULL THEN 'P' ELSE 'M' END tipo_material,
         p.codigo_produto, coalesce(a.terceiros, 0) ind_est, a.id_entidade_relacionada,
         norva_mat.estoque_atual_almoxarifado(m.codigo_material, a.codigo_almoxarifado, :data_final) qtd
    FROM (SELECT DISTINCT codigo_material, codigo_almoxarifado FROM norva_mat.estoque) e
    JOIN norva_mat.material m ON m.codigo_material = e.codigo_material
    JOIN norva_fis.tipo_item_efd t ON t.id_tipo_item_efd = m.id_tipo_item_efd
     AND t.codigo_tipo_efd IN ('00', '01', '02', '03', '04', '05', '06', '10')
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
    LEFT JOIN norva_ven.produto p ON p.codigo_material = m.codigo_material AND coalesce(p.principal, 1) = 1
   WHERE a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
     AND (SELECT coalesce(gera_bloco_k, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 1)
SELECT /*PRG# EFDK200*/ 'K200' reg, to_char(CAST(:data_final AS timestamp), 'DDMMYYYY') dt_est, substr(s.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(sum(s.qtd)) qtd, min(s.ind_est)::text ind_est,
       CASE WHEN min(s.ind_est) = 0 THEN ' ' ELSE min(s.id_entidade_relacionada::text COLLATE "C") END cod_part, '1' chave_pai,
       CASE WHEN min(s.ind_est) = 0 THEN 0 ELSE min(s.id_entidade_relacionada) END id_entidade, s.codigo_produto, s.codigo_material,
       s.unid codigo_unidade_medida, s.tipo_material
  FROM s
 GROUP BY s.cod_item, s.codigo_produto, s.codigo_material, s.unid, s.tipo_material
HAVING sum(s.qtd) > 0
 ORDER BY s.cod_item COLLATE "C"
