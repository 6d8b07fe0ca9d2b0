-- June 2015, block K of 2.0.14 from its other sources: bales of mixed rice received as a composed
-- product in two stock movements (K220 "NF"), a swap of paddy rice for bran in a settlement's
-- adjustment (K220 "MP GADO"), and parboiled rice processed by a third party: the paddy rice sent
-- for processing on 16 June and the bales that came back, the order closed on 25 June (K250/K255).
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, id_tipo_item_efd, codigo_familia) VALUES
  (979, 'Arroz em fardo misto', 'FD', '10063021', 'P', 1, 97);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo) VALUES
  (979, 'MISTO', 'Arroz em fardo misto', 979, 'FD', 1, NULL);
-- the bales yield 15% of the paddy rice sent
UPDATE norva_ven.produto SET rendimento_composto = 15 WHERE sequencial_produto = 974;
INSERT INTO norva_pcp.grupo (id_grupo, descricao, codigo_familia) VALUES (97, 'Arroz parboilizado', 97) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.familia_materia_prima VALUES (97, 973);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES
  (7851, 701, 0, '55', '1', '510', '41150644556677000186550010000005101000706106', '2015-06-04', '2015-06-05', 7701, '00', 1, 1, 0, 100.00, NULL, 'C100'),
  (7852, 701, 1, '55', '2', '840', '35150611444777000161550020000008401000706204', '2015-06-16', '2015-06-16', 7701, '00', 0, 0, 0, 220.00, NULL, 'C100'),
  (7853, 701, 0, '55', '1', '511', '41150644556677000186550010000005111000706308', '2015-06-25', '2015-06-25', 7701, '00', 1, 0, 0, 294.00, NULL, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (7951, 7851, 1, 979, 10, 100.00, 0, '2102', '000', 100.00, 100.00, 12, 12.00, '49', '50', 0, '50', 0, 0, 0, 0, 0, 0),
       (7952, 7852, 1, 973, 200, 220.00, 0, '6901', '050', 220.00, 0, 0, 0, '99', '49', 0, '49', 0, 0, 0, 0, 0, 0),
       (7953, 7853, 1, 974, 30, 294.00, 0, '2902', '050', 294.00, 0, 0, 0, '49', '49', 0, '49', 0, 0, 0, 0, 0, 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (7851, 7851, 701, '510', '1', 7701, '2015-06-04', '2015-06-05'),
  (7853, 7853, 701, '511', '1', 7701, '2015-06-25', '2015-06-25');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade) VALUES
  (7951, 7851, 979, 10), (7953, 7853, 974, 30);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade, data_emissao,
  data_saida, cfop) VALUES (7852, 701, 7852, '840', '2', 7701, '2015-06-16', '2015-06-16', '6901');
INSERT INTO norva_mat.item_entrada_composto VALUES (9771, 7951, 974);
INSERT INTO norva_mat.conta_corrente_estoque (id_conta_corrente_estoque, codigo_material, codigo_almoxarifado, data_movimento, operacao,
  quantidade, id_item_entrada_composto, id_acerto, id_lote_abate_preco) VALUES
  (9771, 979, 97, '2015-06-05 09:00', 'E', 4, 9771, NULL, NULL), (9772, 979, 97, '2015-06-05 10:00', 'E', 6, 9771, NULL, NULL),
  (9773, 973, 97, '2015-06-08 08:00', 'S', 50, NULL, 9701, 9701), (9774, 976, 97, '2015-06-08 08:00', 'E', 50, NULL, 9701, 9701);
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
  (979, 'Parboilização por terceiros', 701, 'B');
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao,
  data_encerramento) VALUES (979, 979, 97, 'P', 'M', 0, '2015-06-15 07:00', '2015-06-25 17:00');
INSERT INTO norva_pcp.tabela_pcp_rem_beneficiamento VALUES (979, 7852);
INSERT INTO norva_pcp.tabela_pcp_ret_beneficiamento VALUES (979, 7853, 'A');
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('2102', 'Compra para comercialização'), ('6901', 'Remessa para industrialização por encomenda'),
  ('2902', 'Retorno de mercadoria remetida para industrialização por encomenda')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- the month's assessment with the bales' entry: 12,00 more credit, carried forward
UPDATE norva_fis.apuracao_icms SET valor_entrada = valor_entrada + 12.00, total_credito = total_credito + 12.00,
  saldo_credor_transportar = saldo_credor_transportar + 12.00 WHERE id_apuracao_icms = 9705;
