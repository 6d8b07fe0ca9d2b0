-- EFD ICMS/IPI block K of layouts 3.0.3 and 3.0.1: the reclassifications of K220 outside
-- production; loaded after the product ledger of the block K sources.

-- Block K reclassifications outside production: entry items received as a composed product (the
-- stock ledger of the composed items), raw-material swaps of cattle settlements (an adjustment of
-- the stock ledger tied to a slaughter batch price: the material out, the material in) and shipped
-- batches of one product taken from the stock of another (the order item's product ledger).
CREATE TABLE IF NOT EXISTS norva_mat.item_entrada_composto (
  id_item_entrada_composto numeric(12) PRIMARY KEY,
  id_item_nota             numeric(12) NOT NULL,
  sequencial_produto       numeric(10) NOT NULL
);
CREATE TABLE IF NOT EXISTS norva_mat.conta_corrente_estoque (
  id_conta_corrente_estoque numeric(12) PRIMARY KEY,
  codigo_material           numeric(10) NOT NULL,
  codigo_almoxarifado       numeric(6) NOT NULL,
  data_movimento            timestamp(0) NOT NULL,
  operacao                  varchar(1) NOT NULL,
  quantidade                numeric(15,3),
  id_item_entrada_composto  numeric(12),
  id_acerto                 numeric(10),
  id_lote_abate_preco       numeric(10)
);
CREATE TABLE IF NOT EXISTS norva_ven.item_pedido_lote (
  id_item_pedido_lote numeric(12) PRIMARY KEY,
  id_item_pedido      numeric(12) NOT NULL,
  id_lote_entrada     numeric(12) NOT NULL
);
ALTER TABLE norva_ven.conta_corrente_produto ADD COLUMN IF NOT EXISTS id_item_pedido numeric(12);

-- One row per movement: its source ("NF", "MP GADO", "Expedição"), the movement, day, origin and
-- destination items (a material without product as "M" and its code) and the quantity.
CREATE OR REPLACE FUNCTION norva_fis.efd_reclassificacoes(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (origem_dados text, movimento numeric, dia timestamp, ori text, dest text, material_ori numeric, material_dest numeric,
               tipo_material text, qtd numeric)
LANGUAGE sql STABLE AS $$
  SELECT 'NF', cc.id_conta_corrente_estoque, date_trunc('day', n.data_emissao), o.codigo_produto::text, d.codigo_produto::text,
         o.codigo_material, d.codigo_material, 'P', cc.quantidade
    FROM norva_mat.nota_entrada n
    JOIN norva_mat.item_entrada ie ON ie.sequencial_nota_entrada = n.sequencial_nota_entrada
    JOIN norva_mat.item_entrada_composto c ON c.id_item_nota = ie.id_item_nota
    JOIN norva_mat.conta_corrente_estoque cc ON cc.id_item_entrada_composto = c.id_item_entrada_composto
    JOIN norva_ven.produto o ON o.codigo_material = ie.codigo_material AND coalesce(o.principal, 1) = 1
    JOIN norva_ven.produto d ON d.sequencial_produto = c.sequencial_produto
   WHERE n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
     AND n.data_saida_entrada >= p_inicio AND n.data_saida_entrada < p_fim + interval '1 day'
  UNION ALL
  SELECT 'MP GADO', e.id_conta_corrente_estoque, date_trunc('day', e.data_movimento), 'M' || s.codigo_material::text,
         'M' || e.codigo_material::text, s.codigo_material, e.codigo_material, 'M', e.quantidade
    FROM norva_mat.conta_corrente_estoque e
    JOIN norva_mat.conta_corrente_estoque s ON s.id_acerto = e.id_acerto AND s.operacao = 'S' AND s.id_lote_abate_preco IS NOT NULL
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
   WHERE e.operacao = 'E' AND e.id_lote_abate_preco IS NOT NULL
     AND e.data_movimento >= p_inicio AND e.data_movimento < p_fim + interval '1 day'
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
  UNION ALL
  SELECT 'Expedição', cc.id_conta_corrente_produto, date_trunc('day', cc.data_saldo), o.codigo_produto::text, d.codigo_produto::text,
         o.codigo_material, d.codigo_material, 'P', le.peso
    FROM norva_ven.conta_corrente_produto cc
    JOIN norva_ven.item_pedido_lote ipl ON ipl.id_item_pedido = cc.id_item_pedido
    JOIN norva_pcp.lote_entrada le ON le.id_lote_entrada = ipl.id_lote_entrada
    JOIN norva_ven.produto o ON o.sequencial_produto = le.sequencial_produto
    JOIN norva_ven.produto d ON d.sequencial_produto = cc.sequencial_produto
    JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = cc.codigo_almoxarifado
   WHERE cc.data_saldo >= p_inicio AND cc.data_saldo < p_fim + interval '1 day'
     AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
$$;
