-- Ten fields, no ownership and the fixed account 246.
SELECT /*PRG# EFDH010*/ 'H010' reg, h.cod_item, h.unid, h.qtd, h.vl_unit, h.vl_item, '0' ind_prop, ' ' cod_part,
       ' ' txt_compl, '246' cod_cta,
       '1' chave_pai
  FROM norva_fis.efd_h010(:data_base, :codigo_empresa, :custo, :sequencial_tabela_preco, :ultimo_processamento, :situacao,
                          :empresa, :data_inicial, :data_final) h
 WHERE :gera_bloco_h = 1
 ORDER BY h.cod_item COLLATE "C"
