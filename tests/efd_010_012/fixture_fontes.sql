-- More of March of {ANO} for the layouts 012 to 010, over fixture.sql: a sale returned, rice received
-- as the mixture (a composed item) and rice sent to the cerealist who packs the mixture for us.
-- Rice has its product code (961) and is a raw material of the mixtures' group.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1202', 'Devolução de venda de mercadoria adquirida')
  ON CONFLICT (cfop) DO NOTHING;
INSERT INTO norva_fis.tipo_item_efd VALUES (61, '01', 'Matéria-prima') ON CONFLICT DO NOTHING;
UPDATE norva_mat.material SET id_tipo_item_efd = 61 WHERE codigo_material = 961;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal)
VALUES (9611, '961', 'Arroz agulhinha 5kg', 961, 'PCT', 1);
-- Ana Souza returns one pack of the mixture of the sale 501: our entry note 510 refers to it
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd)
VALUES (6051, 601, 0, '55', '2', '510', pg_temp.chave_acesso('35{AA}031234567800019555002000000510100000510'), '{ANO}-03-20', '{ANO}-03-20', 7602, '00', 0, 0, 9,
        20.00, 'Devolução da nota 501', 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (6151, 6051, 1, 963, 1, 20.00, 0, '1202', '000', 20.00, 20.00, 18, 3.60, '49', '98', 0, '98', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (6051, 6051, 601, '510', '2', 7602, '{ANO}-03-20', '{ANO}-03-20');
INSERT INTO norva_nfe.nota_fiscal_devolucao VALUES (6051, 6005);
-- ten packs of rice received as the mixture, in two stock movements of 4 and 6 on the entry day
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (6052, 601, 0, '55', '1', '7005', pg_temp.chave_acesso('41{AA}034455667700018655001000007005100007005'), '{ANO}-03-08', '{ANO}-03-09', 7601, '00', 1, 1, 9,
        100.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms) VALUES (6152, 6052, 1, 961, 10, 100.00, '1102', '090', 100.00, 0, 0, 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (6052, 6052, 601, '7005', '1', 7601, '{ANO}-03-08', '{ANO}-03-09');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade) VALUES (6152, 6052, 961, 10);
INSERT INTO norva_mat.item_entrada_composto VALUES (6052, 6152, 9631);
INSERT INTO norva_mat.conta_corrente_estoque (id_conta_corrente_estoque, codigo_material, codigo_almoxarifado, data_movimento,
  operacao, quantidade, id_item_entrada_composto) VALUES (60521, 961, 601, '{ANO}-03-09', 'E', 4, 6052),
  (60522, 961, 601, '{ANO}-03-09', 'E', 6, 6052);
-- the mixture packed by the cerealist: ten packs of rice sent on the 12th (note 503), ten packs of
-- the mixture back on the 25th (entry 7010); the mixture yields 95% of the rice of its group
INSERT INTO norva_pcp.grupo (id_grupo, descricao, codigo_familia) VALUES (61, 'Misturas de grãos', 61);
INSERT INTO norva_pcp.grupo_materia_prima VALUES (61, 9611);
INSERT INTO norva_pcp.familia_materia_prima VALUES (61, 961);
UPDATE norva_ven.produto SET id_grupo = 61, rendimento_padrao = 95, rendimento_composto = 0 WHERE sequencial_produto = 9631;
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (6012, 'Beneficiamento', 601, 'B');
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta,
  data_programacao, data_encerramento) VALUES (6012, 6012, 61, 'P', 'B', 0, '{ANO}-03-10 07:00', '{ANO}-03-25 16:00');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd) VALUES
  (6061, 601, 1, '55', '2', '503', pg_temp.chave_acesso('35{AA}031234567800019555002000000503100000503'), '{ANO}-03-12', '{ANO}-03-12', 7601, '00', 0, 0, 0,
   250.00, 'C100'),
  (6063, 601, 0, '55', '1', '7010', pg_temp.chave_acesso('41{AA}034455667700018655001000007010100007010'), '{ANO}-03-25', '{ANO}-03-25', 7601, '00', 1, 0, 0,
   190.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms) VALUES
  (6161, 6061, 1, 961, 10, 250.00, '5901', '050', 250.00, 0, 0, 0), (6163, 6063, 1, 963, 10, 190.00, '1902', '050', 190.00, 0, 0, 0);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao) VALUES
  (6061, 6061, 601, '503', '2', '{ANO}-03-12');
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (6063, 6063, 601, '7010', '1', 7601, '{ANO}-03-25', '{ANO}-03-25');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade) VALUES (6163, 6063, 963, 10);
INSERT INTO norva_pcp.tabela_pcp_rem_beneficiamento VALUES (6012, 6061);
INSERT INTO norva_pcp.tabela_pcp_ret_beneficiamento VALUES (6012, 6063, 'A');
-- the assessment with the return's credit (3,60): credits 101,40, 61,00 carried over (with the
-- C197 4,50)
UPDATE norva_fis.apuracao_icms SET valor_entrada = 101.40, saldo_credor_transportar = 61.00 WHERE id_apuracao_icms = 9601;
