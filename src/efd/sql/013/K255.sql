-- What came back from processing for the K250 product's orders closed that day: per material the
-- returned quantity, each returned entry item counted once however many orders name its note.
WITH o AS (
  SELECT DISTINCT x.id_tabela_pcp, x.dia, x.cod_item
    FROM norva_fis.efd_producao_terceiros_303(:codigo_empresa, :data_inicial, :data_final) x),
i AS (
  SELECT DISTINCT o.dia, o.cod_item produto, ie.id_item_nota, ie.codigo_material, ie.quantidade
    FROM o
    JOIN norva_pcp.tabela_pcp_ret_beneficiamento r ON r.id_tabela_pcp = o.id_tabela_pcp AND r.tipo_retorno = 'A'
    JOIN norva_mat.item_entrada ie ON ie.sequencial_nota_entrada = r.sequencial_nota_entrada AND coalesce(ie.aplicacao_direta, 0) = 0)
SELECT * FROM (
SELECT /*PRG# EFDK255*/ 'K255' reg, to_char(i.dia, 'DDMMYYYY') dt_cons,
       substr(CASE WHEN m.tipo_material = 'P' AND p.codigo_produto IS NOT NULL THEN p.codigo_produto::text
                   ELSE 'M' || m.codigo_material::text END, 1, 60) cod_item,
       norva_fis.efd_quantidade(sum(i.quantidade)) qtd, coalesce(norva_fis.efd_insumo_substituido(i.produto, m.codigo_material), ' ') cod_ins_subst,
       coalesce(m.tipo_material, 'M') tipo_material, m.codigo_material, trim(m.unidade) codigo_unidade_medida,
       to_char(i.dia, 'YYYYMMDD') || i.produto chave_pai
  FROM i
  JOIN norva_mat.material m ON m.codigo_material = i.codigo_material
  JOIN norva_fis.tipo_item_efd ti ON ti.id_tipo_item_efd = m.id_tipo_item_efd AND ti.codigo_tipo_efd IN ('00', '01', '02', '03', '04', '05', '10')
  LEFT JOIN norva_ven.produto p ON p.codigo_material = m.codigo_material AND coalesce(p.principal, 1) = 1
 GROUP BY i.dia, i.produto, m.codigo_material, m.tipo_material, p.codigo_produto, m.unidade
 
) x
 ORDER BY chave_pai COLLATE "C", cod_item COLLATE "C"
