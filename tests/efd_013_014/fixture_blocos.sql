-- April of {ANO} of company 601 for blocks E to 1 of layouts 014 and 013: two adjustments, each with
-- its own process or document, a FEEF debit; ST and DIFAL of Paraná; IPI on a sale; an asset
-- under CIAP; stock of beans in an own and a third party's warehouse; an order made by a
-- partner whose return note two orders name; an export declaration; a producer's entry; card
-- sales; a contingency range.
INSERT INTO norva_fis.tabela_obrigacao_icms VALUES (9601, '000', 'ICMS a recolher'), (9602, '002', 'ICMS ST pelas saídas');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador, valor_saida, valor_entrada, saldo_devedor, imposto_recolher,
  id_tabela_obrigacao_icms, codigo_receita_efd, data_vencimento_recolher, gera_bloco_k, bloco_k_completo, tipo_doc_bloco_k,
  gera_bloco_1400)
VALUES (9602, 601, 'P', {ANO}, 4, '{ANO}-04-01', '{ANO}-04-30', 0, 'Rita Contadora', '529.982.247-25', 'SP654321', 74.16, 600.00, 0.00,
        0.00, 9601, '046-2', '{ANO}-05-20', 1, 0, 2, 1);
-- the documents' debits: 36,00 of the sale 520, 2,16 of the contingency sale 30, 36,00 of the CT-e
-- 44; credits: 600,00 of the forklift; with 40,00 of other debits and 12,00 of other credits,
-- 497,84 carried over
UPDATE norva_fis.apuracao_icms SET saldo_credor_transportar = 497.84 WHERE id_apuracao_icms = 9602;
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (9601, 'Outros débitos', 'D', 0, 0, 1), (9602, 'Outros créditos', 'C', 0, 0, 1), (9603, 'FEEF', 'D', 0, 0, 1);
INSERT INTO norva_fis.modelo_documento_efd VALUES (9601, '55', 'NF-e'), (9602, '01', 'Nota Fiscal modelo 1');
-- the debit (history 9601) comes first in the file, the credits after it; the process belongs to
-- the debit, the document to the first credit; the FEEF item and the second credit have neither
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste, origem,
  observacao, automatico, data_vencimento) VALUES
  (96021, 9602, 9601, 40.00, 'SP000301', 'M', NULL, 0, NULL), (96022, 9602, 9602, 10.00, 'SP020701', 'M', NULL, 0, NULL),
  (96023, 9602, 9603, 6.00, 'SP050001', 'F', 'FEEF de abril', 0, NULL), (96024, 9602, 9602, 2.00, 'SP020702', 'M', NULL, 0, NULL);
INSERT INTO norva_fis.historico_icms_inf_adicionais (id_hist_icms_adicionais, id_apuracao_icms_item, documento_arrecadacao,
  numero_processo, origem_processo, descricao, descricao_complementar) VALUES (96021, 96021, NULL, 'PA 123/2020', '1', 'Processo do estorno', 'Abril');
INSERT INTO norva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item, modelo, serie, subserie, numero_documento,
  emissao, chave_acesso, id_entidade_emitente) VALUES (96022, 96022, 9602, '3', '2', '4455', '{ANO}-04-08', NULL, 7602);
INSERT INTO norva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material, valor_ajuste) VALUES (96022, 96022, 962, 10.00);
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_devedor, imposto_recolher,
  id_tabela_obrigacao_icms, data_vencimento_recolher, codigo_receita_efd) VALUES (9602, 9602, 'PR', 9.00, 8.00, 8.00, 9602, '{ANO}-05-09', '100099');
INSERT INTO norva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, valor,
  observacao, codigo_ajuste) VALUES (9602, 9602, 9602, 9602, 1.00, NULL, 'PR120001');
INSERT INTO norva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal, valor_saida_fcp, saldo_devedor,
  imposto_recolher, data_vencimento_recolher, codigo_receita_efd) VALUES (9602, 9602, 'PR', 'D', 4.20, 0, 3.70, 3.70, '{ANO}-05-09', '100102');
INSERT INTO norva_fis.apuracao_difal_item (id_apuracao_difal_item, id_apuracao_difal, id_historico_icms, valor, observacao, codigo_ajuste)
VALUES (9602, 9602, 9602, 0.50, NULL, 'PR220001');
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, valor_saida, valor_entrada, saldo_credor_periodo_anterior,
  saldo_credor_transportar, imposto_recolher) VALUES (9602, 601, 10.00, 0, 0, 0, 8.00);
-- an IPI presumed credit of 2,00: 10,00 - 2,00 to pay
INSERT INTO norva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) VALUES (9602, 'Crédito presumido de IPI', 'C', 0);
INSERT INTO norva_fis.apuracao_ipi_item (id_apuracao_ipi_item, id_apuracao_ipi, id_historico_ipi, valor, observacao, codigo_ajuste)
VALUES (9602, 9602, 9602, 2.00, 'Crédito presumido', '001');
-- a sale with IPI; an asset bought; the beans bought for an export and exported; a producer's rice
INSERT INTO norva_fis.pais (id_pais, nome, codigo_siscomex, codigo_bacen) VALUES (9601, 'Uruguai', '845', '08451');
INSERT INTO norva_ven.entidade (id_entidade, nome, cpf, uf, tipo_pessoa, codigo_municipio, endereco, numero, bairro, codigo_pais)
VALUES (7604, 'Importadora Montevideo S.A.', NULL, 'EX', 'E', NULL, 'Avenida 18 de Julio', '900', 'Centro', 845),
       (7605, 'José Lima - Sítio Santa Rita', '168.995.350-09', 'SP', 'F', 3550308, 'Estrada Velha', 'km 2', 'Zona Rural', 1058);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_total,
  registro_efd, sub_operacao_categoria, codigo_forma_emissao, id_parametro_contingencia) VALUES
  (6011, 601, 1, '55', '2', '520', pg_temp.chave_acesso('35{AA}041234567800019555002000000520100006011'), '{ANO}-04-06', '{ANO}-04-06', 7602, '00', 'A', 0, 0, 9,
   210.00, 'C100', 'ven', 1, NULL),
  (6012, 601, 0, '55', '1', '7050', pg_temp.chave_acesso('41{AA}044455667700018655001000007050100006012'), '{ANO}-04-02', '{ANO}-04-03', 7601, '00', 'A', 1, 1, 0,
   5000.00, 'C100', NULL, 1, NULL),
  (6013, 601, 0, '55', '1', '7051', pg_temp.chave_acesso('41{AA}044455667700018655001000007051100006013'), '{ANO}-04-09', '{ANO}-04-10', 7601, '00', 'A', 1, 1, 0,
   80.00, 'C100', NULL, 1, NULL),
  (6014, 601, 1, '55', '2', '521', pg_temp.chave_acesso('35{AA}041234567800019555002000000521100006014'), '{ANO}-04-15', '{ANO}-04-15', 7604, '00', 'A', 0, 0, 0,
   80.00, 'C100', 'exp', 1, NULL),
  (6015, 601, 0, '55', '2', '522', pg_temp.chave_acesso('35{AA}041234567800019555002000000522100006015'), '{ANO}-04-16', '{ANO}-04-16', 7605, '00', 'A', 0, 0, 0,
   50.00, 'C100', NULL, 1, NULL),
  (6016, 601, 1, '55', '8', '30', pg_temp.chave_acesso('35{AA}041234567800019555008000000030200006016'), '{ANO}-04-27', '{ANO}-04-27', 7602, '00', 'A', 0, 0, 9,
   12.00, 'C100', 'ven', 2, 9601),
  (6017, 601, 1, '55', '8', '31', pg_temp.chave_acesso('35{AA}041234567800019555008000000031200006017'), '{ANO}-04-27', '{ANO}-04-27', 7602, '02', 'C', 0, 0, 9,
   12.00, 'C100', 'ven', 2, 9601);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item,
  cst_pis, valor_pis, cst_cofins, valor_cofins) VALUES
  (6111, 6011, 1, 961, 5, 200.00, 0, '5102', '000', 210.00, 200.00, 18, 36.00, '50', 200.00, 5, 10.00, '01', 3.30, '01', 15.20),
  (6112, 6012, 1, 965, 1, 5000.00, 0, '1551', '000', 5000.00, 5000.00, 12, 600.00, '49', 0, 0, 0, '98', 0, '98', 0),
  (6113, 6013, 1, 962, 16, 80.00, 0, '1501', '041', 80.00, 0, 0, 0, '49', 0, 0, 0, '98', 0, '98', 0),
  (6114, 6014, 1, 962, 16, 80.00, 0, '7501', '041', 80.00, 0, 0, 0, '49', 0, 0, 0, '98', 0, '98', 0),
  (6115, 6015, 1, 961, 2, 50.00, 0, '1101', '090', 50.00, 0, 0, 0, '49', 0, 0, 0, '98', 0, '98', 0),
  (6116, 6016, 1, 961, 1, 12.00, 0, '5102', '000', 12.00, 12.00, 18, 2.16, '99', 0, 0, 0, '01', 0.20, '01', 0.91),
  (6117, 6017, 1, 961, 1, 12.00, 0, '5102', '000', 12.00, 12.00, 18, 2.16, '99', 0, 0, 0, '01', 0.20, '01', 0.91);
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material) VALUES (965, 'Empilhadeira elétrica', 'UN', '84271011', 'M');
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria, origem, codigo_municipio) VALUES
  (6012, 6012, 601, '7050', '1', 7601, '{ANO}-04-02', '{ANO}-04-03', NULL, NULL, NULL),
  (6013, 6013, 601, '7051', '1', 7601, '{ANO}-04-09', '{ANO}-04-10', NULL, NULL, NULL),
  (6015, 6015, 601, '522', '2', 7605, '{ANO}-04-16', '{ANO}-04-16', 9601, 'FE', 3550308);
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, sequencial_item_entrada) VALUES
  (6112, 6012, 965, 1, 6112), (6113, 6013, 962, 16, NULL), (6115, 6015, 961, 2, NULL);
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao) VALUES (9601, 'Produtor rural');
INSERT INTO norva_fis.parametro_dipam VALUES (601, 9601, 'SPDIPAM01');
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap,
  sequencial_item_entrada) VALUES (9601, 'EMP-01', 601, 'Empilhadeira', '{ANO}-04-03', 600.00, 5000.00, 6112);
INSERT INTO norva_fis.conta_corrente_ciap VALUES (9601, 9601, 1, 12.50, '{ANO}-04-30', 1);
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9601, 9601);
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, tipo_declaracao_exp, numero_declaracao_exp, data_declaracao_exp, numero_re,
  numero_bl, data_bl, data_averbacao_sd) VALUES (9601, 9601, 1, '2004123456', '{ANO}-04-14', '20/1234567-001', 'BL-9601', '{ANO}-04-15', '{ANO}-04-17');
INSERT INTO norva_ven.pedido VALUES (9601, 'F');
INSERT INTO norva_ven.container VALUES (9601, 9601, 9601, 1, 7601);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao, sequencial_pedido)
VALUES (6014, 6014, 601, '521', '2', '{ANO}-04-15', 9601);
INSERT INTO norva_ven.container_export_indireta VALUES (9601, 6013);
-- contingency NF-e 30 to 35 of series 8 (31 cancelled, 33 voided); card sales
INSERT INTO norva_ven.parametros_nfe_contingencia VALUES (9601, 601, '8', 30, 35, '352004000099999');
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper)
VALUES (9604, 601, '8', 33, 33, '{ANO}-04-28 10:00', NULL);
INSERT INTO norva_pdv.cupom (id_cupom, codigo_empresa, data_emissao, situacao, tipo_emissao_nfce, id_categoria_pedido)
VALUES (96021, 601, '{ANO}-04-11 10:00:00', 'A', 1, NULL);
INSERT INTO norva_pdv.cupom_recebimento VALUES (960211, 96021, 9601, 25.00);
-- stock of beans at the end of April: 10 in the own warehouse, 6 at the general warehouse of 7601
INSERT INTO norva_fis.tipo_item_efd VALUES (9601, '01', 'Matéria-prima'), (9602, '04', 'Produto acabado');
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (9601, 'Cereais', 1);
UPDATE norva_mat.material SET codigo_familia = 9601, id_tipo_item_efd = 9601, custo_mercado = 4.00 WHERE codigo_material IN (961, 962);
UPDATE norva_mat.material SET id_tipo_item_efd = 9602 WHERE codigo_material = 963;
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada) VALUES
  (9601, 601, 'Depósito', 0, NULL), (9602, 601, 'Armazém geral', 1, 7601);
INSERT INTO norva_mat.estoque VALUES (962, 9601), (962, 9602);
INSERT INTO norva_mat.movimento_estoque VALUES
  (96011, 962, 9601, '{ANO}-04-10', 'E', 10, 5.00), (96012, 962, 9602, '{ANO}-04-12', 'E', 6, 5.00);
-- a partner made 20 mixes (order 9603, closed on the 22nd) and 10 more (order 9604, the same day);
-- one return note of beans names both orders
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal)
VALUES (9631, '963', 'Mistura arroz e feijão 2kg', 963, 'PCT', 1);
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (9601, 'Parceiro', 601, 'B');
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, operacao, origem, producao_conjunta, data_programacao, data_encerramento)
VALUES (9603, 9601, 'P', 'B', 0, '{ANO}-04-18 07:00', '{ANO}-04-22 16:00'), (9604, 9601, 'P', 'B', 0, '{ANO}-04-19 07:00', '{ANO}-04-22 17:00');
INSERT INTO norva_pcp.item_tabela_pcp VALUES (9603, 9603, 9631, 20), (9604, 9604, 9631, 10);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd) VALUES
  (6018, 601, 0, '55', '1', '7060', pg_temp.chave_acesso('41{AA}044455667700018655001000007060100006018'), '{ANO}-04-22', '{ANO}-04-22', 7601, '00', 1, 0, 0, 35.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (6118, 6018, 1, 962, 7, 35.00, 0, '1902', '041', 35.00, 0, 0, 0, '49', '98', 0, '98', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (6018, 6018, 601, '7060', '1', 7601, '{ANO}-04-22', '{ANO}-04-22');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, aplicacao_direta)
VALUES (6118, 6018, 962, 7, 0);
INSERT INTO norva_pcp.tabela_pcp_ret_beneficiamento VALUES (9603, 6018, 'A'), (9604, 6018, 'A');
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1551', 'Compra de bem para o ativo imobilizado'),
  ('1501', 'Entrada com fim específico de exportação'), ('7501', 'Exportação de mercadorias recebidas com fim específico de exportação'),
  ('1101', 'Compra para industrialização'), ('1902', 'Retorno de industrialização por encomenda')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
-- the configuration row (the inventory's default account, 246, declared in 0500)
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao)
VALUES (9601, '246', 'Estoques de mercadorias', '246', '01', '{ANO}-01-02');
INSERT INTO norva.config_norva (ativa_log_auditoria, validar_inscricao_estadual) SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM norva.config_norva);
-- a freight service from São Paulo (a CT-e issued)
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd) VALUES
  (6019, 601, 1, '57', '1', '44', pg_temp.chave_acesso('35{AA}041234567800019557001000000044100006019'), '{ANO}-04-23', '{ANO}-04-23', 7601, '00', 0, 0, 0, 300.00, 'D100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (6119, 6019, 1, 961, 1, 300.00, 0, '6352', '000', 300.00, 300.00, 12, 36.00, '49', '01', 0, '01', 0);
INSERT INTO norva_fis.cte (id_cte, id_nota_fiscal, chave_acesso, id_cidade_inicio_prestacao, id_cidade_fim_prestacao)
VALUES (6019, 6019, pg_temp.chave_acesso('35{AA}041234567800019557001000000044100006019'), 3550308, 4106902);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('6352', 'Prestação de serviço de transporte a estabelecimento industrial')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
