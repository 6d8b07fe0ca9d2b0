-- Layout 010: the goods that came back from processing by others: the items of the entry notes
-- of the orders on processing lines closed in the period, per closing day, order and item (each
-- product of the material, or the material itself), for finished and semi-finished goods.
SELECT /*PRG# EFDK250*/ 'K250' reg, to_char(r.dia, 'DDMMYYYY') dt_prod, substr(r.cod_item, 1, 60) cod_item,
       norva_fis.efd_quantidade(sum(r.qtd)) qtd, '1' chave_pai, r.id_tabela_pcp, r.cod_item codigo_produto, sum(r.qtd) quantidade,
       (to_char(r.dia, 'YYYYMMDD') || lpad(r.id_tabela_pcp::text, 10, '0') || r.cod_item) COLLATE "C" chave
  FROM (SELECT date_trunc('day', t.data_encerramento) dia, t.id_tabela_pcp,
               coalesce(p.codigo_produto::text, 'M' || m.codigo_material::text) cod_item, coalesce(ie.quantidade, 0) qtd
          FROM norva_pcp.tabela_pcp t
          JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao AND l.tipo_processo = 'B'
           AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(:codigo_empresa))
          JOIN norva_pcp.tabela_pcp_ret_beneficiamento rb ON rb.id_tabela_pcp = t.id_tabela_pcp
          JOIN norva_mat.item_entrada ie ON ie.sequencial_nota_entrada = rb.sequencial_nota_entrada
          JOIN norva_mat.material m ON m.codigo_material = ie.codigo_material
          JOIN norva_fis.tipo_item_efd ti ON ti.id_tipo_item_efd = m.id_tipo_item_efd AND ti.codigo_tipo_efd IN ('03', '04')
          LEFT JOIN norva_ven.produto p ON p.codigo_material = m.codigo_material
         WHERE date_trunc('day', t.data_encerramento) BETWEEN :data_inicial AND :data_final
           AND (SELECT coalesce(bloco_k_completo, 0) FROM norva_fis.apuracao_icms WHERE id_apuracao_icms = :id_apuracao_icms) = 0) r
 GROUP BY r.dia, r.id_tabela_pcp, r.cod_item
 ORDER BY chave
