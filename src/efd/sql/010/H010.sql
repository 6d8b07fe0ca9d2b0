SELECT /*PRG# EFDH010*/ 'H010' reg, h.cod_item, h.unid, h.qtd, h.vl_unit, h.vl_item, h.ind_prop::text ind_prop, h.cod_part,
       ' ' txt_compl, coalesce(CAST(:codigo_conta_contabil AS text), (SELECT max(conta_contabil_inventario_efd) FROM norva.config_norva), ' ') cod_cta,
       h.vl_item vl_item_ir, '1' chave_pai
  FROM norva_fis.efd_h010(:data_base, :codigo_empresa, :custo, :sequencial_tabela_preco, :ultimo_processamento, :situacao,
                          :empresa, :data_inicial, :data_final) h
 WHERE :gera_bloco_h = 1
 ORDER BY h.cod_item COLLATE "C", h.ind_prop, h.cod_part COLLATE "C"
