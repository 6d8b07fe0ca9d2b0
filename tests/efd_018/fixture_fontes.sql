-- Documents whose fields come from sources beyond the basic ones: an interstate sale to a
-- non-contributor with two items (C101 once, the note's sums; IPI of an item without a rate),
-- a CT-e, a telephone bill and an electricity bill taken with a reduced base and a text each.
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd,
  observacoes)
VALUES
  (3501, 501, 1, '55', '2', '3501', '35240112345678000195550020000035011000035014', '2024-01-15', '2024-01-15', 7001, '00', 0, 0, 9,
   157.50, 'C100', NULL),
  (3502, 501, 0, '57', '4', '3502', '41240176543210000198570040000035021000035025', '2024-01-10', '2024-01-11', 7001, '00', 1, 0, 1,
   100.00, 'D100', 'Frete com base reduzida'),
  (3503, 501, 0, '22', '1', '3503', NULL, '2024-01-12', '2024-01-13', 7001, '00', 1, 0, 9, 100.00, 'D500',
   'Conta telefônica de janeiro'),
  (3504, 501, 0, '06', '1', '3504', NULL, '2024-01-14', '2024-01-15', 7001, '00', 1, 0, 9, 120.00, 'C500',
   'Energia com base reduzida');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item, cst_pis,
  valor_pis, cst_cofins, valor_cofins, aliquota_interna_uf_destino, valor_icms_inter_uf_destino, valor_icms_inter_uf_rem,
  valor_fcp_uf_destino, valor_reducao_base_calculo)
VALUES
  (35011, 3501, 1, 911, 1, 100.00, '6108', '000', 105.00, 100.00, 12, 12.00, '50', 100.00, 5, 5.00, '01', 1.65, '01', 7.60,
   19.5, 7.50, 0, 2.00, NULL),
  (35012, 3501, 2, 912, 1, 50.00, '6108', '000', 52.50, 50.00, 12, 6.00, '99', 0, 0, 2.50, '01', 0.83, '01', 3.80,
   19.5, 3.75, 0, 1.00, NULL),
  (35021, 3502, 1, NULL, 1, 100.00, '2353', '020', 100.00, 80.00, 12, 9.60, NULL, 0, 0, 0, '50', 0, '50', 0, 0, 0, 0, 0, 20.00),
  (35031, 3503, 1, NULL, 1, 100.00, '1303', '020', 100.00, 60.00, 25, 15.00, NULL, 0, 0, 0, '50', 0, '50', 0, 0, 0, 0, 0, 40.00),
  (35041, 3504, 1, 915, 100, 120.00, '1253', '020', 120.00, 90.00, 18, 16.20, NULL, 0, 0, 0, '50', 0, '50', 0, 0, 0, 0, 0, 30.00);
-- the CT-e's route, from the supplier's Curitiba to the company's São Paulo
UPDATE norva_nfe.nota_fiscal SET municipio_origem_frete = 4106902, municipio_destino_frete = 3550308 WHERE id_nota_fiscal = 3502;
-- an entry item without a material: the product code it carries
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (3505, 501, 0, '55', '1', '3505', '41240176543210000198550010000035051000035055', '2024-01-16', '2024-01-17', 7001, '00', 1, 0, 9,
        80.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, codigo_produto, descricao, unidade,
  quantidade, valor_item, cfop, cst_icms, valor_contabil, cst_pis, cst_cofins)
VALUES (35051, 3505, 1, NULL, 'MANUT-01', 'Serviço de manutenção', 'UN', 1, 80.00, '1102', '090', 80.00, '98', '98');
-- entries whose items do not add up to the document: from a producer (the products' total the note
-- states), of supplies that do add up, and of a special regime with a relieved CST 090 item (the
-- items' accounting value is the document's)
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd, origem,
  total_produtos, possui_regime_especial)
VALUES (3507, 501, 0, '55', '1', '3507', '41240176543210000198550010000035071000035076', '2024-01-16', '2024-01-17', 7001, '00', 1, 0, 9,
        100.00, 'C100', 'FE', 90.00, 0),
       (3508, 501, 0, '55', '1', '3508', '41240176543210000198550010000035081000035081', '2024-01-16', '2024-01-17', 7001, '00', 1, 0, 9,
        60.00, 'C100', 'ES', 50.00, 0),
       (3509, 501, 0, '55', '1', '3509', '41240176543210000198550010000035091000035097', '2024-01-16', '2024-01-17', 7001, '00', 1, 0, 9,
        100.00, 'C100', NULL, NULL, 1);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, cst_pis, cst_cofins, valor_desoneracao_icms)
VALUES (35071, 3507, 1, 912, 9, 95.00, '1102', '090', 95.00, '98', '98', 0),
       (35081, 3508, 1, 912, 6, 60.00, '1102', '090', 60.00, '98', '98', 0),
       (35091, 3509, 1, 912, 10, 100.00, '1102', '090', 110.00, '98', '98', 10.00);
-- the rate differences on a base of their own; a freight of soy issued, with its FUNDERSUL (D197)
UPDATE norva_nfe.item_nota SET base_calculo_icms_diferencial = 150.00 WHERE id_item_nota = 2002;
UPDATE norva_nfe.item_nota SET base_calculo_icms_diferencial = 70.00 WHERE id_item_nota = 2202;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (3510, 501, 1, '57', '1', '3510', NULL, '2024-01-19', '2024-01-19', 7001, '00', 0, 0, 0, 300.00, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_pis, cst_cofins)
VALUES (35101, 3510, 1, 917, 100, 300.00, '6352', '000', 300.00, 300.00, 12, 36.00, '01', '01');
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES (35101, 3510, 'Frete de soja');
