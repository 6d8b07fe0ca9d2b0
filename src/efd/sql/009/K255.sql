-- Layout 010: what each K250 line consumed: the raw materials of the product's group listed for
-- the group's family, as the order's remittances for processing sent them in the period, times
-- the product's yield; per day and item, the first line also taking what the returned quantity
-- leaves over the consumption (once, so that the lines add up to the K250 quantity).
WITH k AS (
/*INCLUI K250*/
),
mp AS (
  SELECT k.chave, k.id_tabela_pcp, rp.codigo_material, rp.codigo_produto::text cod_item, coalesce(mm.tipo_material, 'M')::text tipo_material,
         trim(coalesce(nullif(trim(rp.codigo_unidade_medida), ''), mm.unidade)) unidade,
         coalesce(nullif(pp.rendimento_composto, 0), pp.rendimento_padrao, 0) / 100 fator
    FROM k
    JOIN norva_ven.produto pp ON pp.codigo_produto::text = k.codigo_produto
    JOIN norva_pcp.grupo g ON g.id_grupo = pp.id_grupo
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = g.id_grupo
    JOIN norva_ven.produto rp ON rp.sequencial_produto = gm.sequencial_produto
    JOIN norva_pcp.familia_materia_prima fm ON fm.codigo_familia = g.codigo_familia AND fm.codigo_material = rp.codigo_material
    JOIN norva_mat.material mm ON mm.codigo_material = rp.codigo_material
    JOIN norva_fis.tipo_item_efd ti ON ti.id_tipo_item_efd = mm.id_tipo_item_efd
     AND ti.codigo_tipo_efd IN ('00', '01', '02', '03', '04', '05', '06', '10')),
c AS (
  SELECT mp.chave, date_trunc('day', nf.data_saida_entrada) dia, mp.cod_item, mp.tipo_material, mp.codigo_material, mp.unidade,
         sum(coalesce(it.quantidade, 0) * mp.fator) qtd
    FROM mp
    JOIN norva_pcp.tabela_pcp_rem_beneficiamento rb ON rb.id_tabela_pcp = mp.id_tabela_pcp
    JOIN norva_mat.nota_saida s ON s.sequencial_nota_saida = rb.sequencial_nota_saida
     AND s.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
    JOIN norva_nfe.nota_fiscal nf ON nf.id_nota_fiscal = s.id_nota_fiscal
     AND date_trunc('day', nf.data_saida_entrada) BETWEEN :data_inicial AND :data_final
    JOIN norva_nfe.item_nota it ON it.id_nota_fiscal = nf.id_nota_fiscal AND it.codigo_material = mp.codigo_material
   GROUP BY mp.chave, date_trunc('day', nf.data_saida_entrada), mp.cod_item, mp.tipo_material, mp.codigo_material, mp.unidade),
l AS (
  SELECT c.*, row_number() OVER (PARTITION BY c.chave ORDER BY c.dia, c.cod_item COLLATE "C") ordem,
         k.quantidade - sum(c.qtd) OVER (PARTITION BY c.chave) sobra
    FROM c JOIN k ON k.chave = c.chave)
SELECT /*PRG# EFDK255*/ 'K255' reg, to_char(l.dia, 'DDMMYYYY') dt_cons, substr(l.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(round(l.qtd + CASE WHEN l.ordem = 1 THEN l.sobra ELSE 0 END, 3)) qtd, ' ' cod_ins_subst,
       l.tipo_material, l.codigo_material, l.unidade codigo_unidade_medida, l.chave chave_pai
  FROM l
 ORDER BY l.chave, l.ordem
