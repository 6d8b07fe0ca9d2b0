-- Block K of April {ANO} (company 601, assessment 9602) from the meat and stock sources: a
-- slaughter of two carcasses, a quarter cut from one of them, liver posted by hand on the
-- slaughter's day; a note item received as a composed product in two stock movements, a swap of
-- live cattle in a settlement, a shipped batch of another product than the one the order took.
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, id_tipo_item_efd) VALUES
  (971, 'Meia carcaça bovina', 'KG', '02012020', 'P', 9602), (972, 'Traseiro bovino', 'KG', '02012090', 'P', 9602),
  (973, 'Boi vivo', 'CAB', '01022990', 'M', 9601), (974, 'Fígado bovino', 'KG', '02062200', 'P', 9602),
  (975, 'Feijão em fardo', 'FD', '07133319', 'P', 9601), (976, 'Vaca viva', 'CAB', '01022990', 'M', 9601);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal,
  movimentacao_producao, id_grupo) VALUES
  (9711, 'MEIA-CARC', 'Meia carcaça bovina', 971, 'KG', 1, NULL, NULL), (9721, 'TRASEIRO', 'Traseiro bovino', 972, 'KG', 1, NULL, 9660),
  (9731, 'BOI-VIVO', 'Boi vivo', 973, 'CAB', 1, NULL, NULL), (9741, 'FIGADO', 'Fígado bovino', 974, 'KG', 1, 'M', 9680),
  (9751, '975', 'Feijão em fardo', 975, 'FD', 1, NULL, NULL);
INSERT INTO norva_pcp.grupo_materia_prima VALUES (9680, 9731);
INSERT INTO norva_pec.especie_gado VALUES (961, 'Bovino', 9711, 973);
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
  (9602, 'Abate', 601, 'A'), (9603, 'Desossa', 601, 'D');
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, operacao, origem, producao_conjunta, data_programacao, data_encerramento)
VALUES (9605, 9602, 'P', 'M', 0, '{ANO}-04-14 06:00', '{ANO}-04-14 18:00'), (9608, 9603, 'P', 'P', 0, '{ANO}-04-15 06:00', '{ANO}-04-15 18:00'),
       (9609, 9603, 'P', 'M', 0, '{ANO}-04-14 08:00', '{ANO}-04-14 18:00');
INSERT INTO norva_pec.ordem_compra_gado (id_ordem_compra_gado, data_ordem, codigo_empresa, id_linha_producao) VALUES (9606, '{ANO}-04-10', 601, 9602);
-- closed batch of two carcasses; an open batch of the same day stays out
INSERT INTO norva_pec.lote_abate VALUES (9607, 9606, '{ANO}-04-14', '{ANO}-04-14 17:00', 'ABATE'), (9610, 9606, '{ANO}-04-14', NULL, NULL);
INSERT INTO norva_pec.carcaca_pesagem VALUES (96071, 9607, 961, 130, 125), (96072, 9607, 961, 140, 135), (96101, 9610, 961, 150, 150);
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade) VALUES (96081, 9608, 9721, 'PRD', '{ANO}-04-15 10:00', 9601, 120, 1);
INSERT INTO norva_pcp.quarteio VALUES (96082, 96071, 96081);
INSERT INTO norva_pcp.item_tabela_pcp VALUES (96091, 9609, 9741, 0);
INSERT INTO norva_ven.conta_corrente_produto (id_conta_corrente_produto, id_item_tabela_pcp, sequencial_produto, codigo_almoxarifado,
  data_saldo, operacao, quantidade, quantidade2) VALUES (96092, 96091, 9741, 9601, '{ANO}-04-14 15:00', 'E', 12, 1);
-- the bales of beans of note 7080 came in as mixes, in two movements
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd) VALUES
  (6029, 601, 0, '55', '1', '7080', pg_temp.chave_acesso('41{AA}044455667700018655001000007080100006029'), '{ANO}-04-08', '{ANO}-04-09', 7601, '00', 1, 0, 0, 50.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (6129, 6029, 1, 975, 1, 50.00, 0, '1102', '041', 50.00, 0, 0, 0, '49', '98', 0, '98', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (6029, 6029, 601, '7080', '1', 7601, '{ANO}-04-08', '{ANO}-04-09');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade) VALUES (6129, 6029, 975, 1);
INSERT INTO norva_mat.item_entrada_composto VALUES (96100, 6129, 9631);
INSERT INTO norva_mat.conta_corrente_estoque (id_conta_corrente_estoque, codigo_material, codigo_almoxarifado, data_movimento, operacao,
  quantidade, id_item_entrada_composto, id_acerto, id_lote_abate_preco) VALUES
  (96102, 963, 9601, '{ANO}-04-09 09:00', 'E', 4, 96100, NULL, NULL), (96103, 963, 9601, '{ANO}-04-09 10:00', 'E', 6, 96100, NULL, NULL),
  -- three head of live cattle become cows in a settlement's adjustment
  (96111, 973, 9601, '{ANO}-04-20 08:00', 'S', 3, NULL, 9611, 9612), (96112, 976, 9601, '{ANO}-04-20 08:00', 'E', 3, NULL, 9611, 9612);
-- an order item took bales from the stock and shipped a batch of mixes
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade) VALUES (96122, 9603, 9631, 'EXP', '{ANO}-04-23 10:00', 9601, 25, 10);
INSERT INTO norva_ven.item_pedido_lote VALUES (96123, 96121, 96122);
INSERT INTO norva_ven.conta_corrente_produto (id_conta_corrente_produto, sequencial_produto, codigo_almoxarifado, data_saldo, operacao,
  quantidade, quantidade2, id_item_pedido) VALUES (96124, 9751, 9601, '{ANO}-04-24 11:00', 'S', 5, 5, 96121);
