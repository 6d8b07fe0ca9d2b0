-- EFD demo, blocks E, G, H, K and 1: company 3 (furniture industry in Santa Catarina), October
-- 2026. Assessment items with their documents, ST towards Paraná, DIFAL and FCP of Paraná, IPI;
-- two CIAP machines; stock of boards and tables; a production order of tables from boards with
-- its requisitions; an indirect export; card sales; a contingency range.
INSERT INTO norva_fin.cidade VALUES (4106902, 'Curitiba', 'PR', 4106902), (4209102, 'Joinville', 'SC', 4209102) ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('80010-000', 4106902, 'Rua XV de Novembro'), ('89201-000', 4209102, 'Rua do Príncipe')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio, endereco,
  numero, bairro, cep, codigo_pais) VALUES
  (8501, 'Madeireira Joinville Ltda', '33.445.566/0001-86', NULL, 'SC', 'J', '254.418.503', 4209102, 'Rua do Príncipe', '800',
   'Centro', '89201-000', 1058),
  (8502, 'Pagamentos Sul Cartões S.A.', '77.665.544/0001-05', NULL, 'PR', 'J', 'ISENTO', 4106902, 'Rua XV de Novembro', '1500',
   'Centro', '80010-000', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2501', 'Entrada com fim específico de exportação'),
  ('7101', 'Venda de produção do estabelecimento para o exterior'), ('1551', 'Compra de bem para o ativo imobilizado'),
  ('5101', 'Venda de produção do estabelecimento')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.tipo_item_efd VALUES (1, '00', 'Mercadoria para revenda'), (2, '01', 'Matéria-prima'), (3, '04', 'Produto acabado'),
  (4, '07', 'Material de uso e consumo'), (5, '08', 'Ativo imobilizado') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (1, 'Móveis e chapas', 1) ON CONFLICT DO NOTHING;
UPDATE norva_mat.material SET tipo_material = 'M', codigo_familia = 1, id_tipo_item_efd = 2, custo_mercado = 230.00 WHERE codigo_material = 13;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, codigo_familia, id_tipo_item_efd, custo_mercado) VALUES
  (14, 'Mesa de jantar em MDF', 'UN', '94036000', 'P', 1, 3, NULL), (15, 'Cola branca 5kg', 'BD', '35069190', 'M', 1, 2, 48.00),
  (16, 'Serra esquadrejadeira', 'UN', '84659100', 'M', NULL, 5, NULL) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo)
VALUES (9501, 'MESA-180', 'Mesa de jantar 180 cm', 14, 'UN', 1, 95), (9502, 'CHAPA-MDF', 'Chapa MDF 18mm', 13, 'UN', 1, NULL)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.grupo_materia_prima VALUES (95, 9502) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada) VALUES
  (31, 3, 'Almoxarifado central', 0, NULL), (32, 3, 'Depósito em Joinville (terceiro)', 1, 8501) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.estoque VALUES (13, 31), (14, 31), (14, 32), (15, 31) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.movimento_estoque VALUES
  (9501, 13, 31, '2026-10-15', 'E', 10, 245.00), (9502, 13, 31, '2026-10-18', 'S', 6, NULL),
  (9503, 14, 31, '2026-10-22', 'E', 3, 610.00), (9504, 14, 31, '2026-10-20', 'S', 3, NULL),
  (9505, 14, 32, '2026-10-23', 'E', 2, 610.00), (9506, 15, 31, '2026-10-02', 'E', 4, 47.50), (9507, 15, 31, '2026-10-19', 'S', 1, NULL),
  (9508, 14, 31, '2026-10-19', 'E', 3, 610.00)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.custo_produto VALUES (9501, '2026-10-01', 598.40) ON CONFLICT DO NOTHING;

-- the October assessment: block K with production by order, the municipalities' share
UPDATE norva_fis.apuracao_icms SET gera_bloco_k = 1, bloco_k_completo = 0, tipo_doc_bloco_k = 2, gera_bloco_1400 = 1,
       data_vencimento_recolher = '2026-11-10'
 WHERE codigo_empresa = 3 AND data_inicial = '2026-10-01';
UPDATE norva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 3;
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (9501, 'Crédito presumido - indústria moveleira', 'C', 0, 0, 1), (9502, 'Estorno de crédito - perda de matéria-prima', 'C', 1, 0, 1)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.modelo_documento_efd VALUES (55, '55', 'Nota Fiscal Eletrônica') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste, origem, automatico)
SELECT 95000 + n, a.id_apuracao_icms, h, v, c, 'M', 0
  FROM norva_fis.apuracao_icms a,
       (VALUES (1, 9501, 18.90, 'SC020001'), (2, 9502, 12.00, 'SC010005')) x(n, h, v, c)
 WHERE a.codigo_empresa = 3 AND a.data_inicial = '2026-10-01'
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.historico_icms_inf_adicionais (id_hist_icms_adicionais, id_apuracao_icms_item, documento_arrecadacao, numero_processo, origem_processo, descricao, descricao_complementar) VALUES (95011, 95001, '', 'TTD 1234/2025', '1', 'Tratamento tributário diferenciado',
  'Crédito presumido de outubro') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item, modelo, serie, subserie, numero_documento, emissao, chave_acesso, id_entidade_emitente) VALUES (95021, 95002, 55, '1', NULL, '78121', '2026-10-14',
  '35261045997418000153550010000781211000610051', 8001) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material, valor_ajuste) VALUES (95022, 95021, 13, 12.00) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_devedor, imposto_recolher,
  id_tabela_obrigacao_icms, data_vencimento_recolher, codigo_receita_efd)
SELECT 9501, id_apuracao_icms, 'PR', 0, 0, 0, 3, '2026-11-09', '100099' FROM norva_fis.apuracao_icms
 WHERE codigo_empresa = 3 AND data_inicial = '2026-10-01' ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal, valor_saida_fcp,
  saldo_devedor, imposto_recolher, data_vencimento_recolher, codigo_receita_efd)
SELECT 9500 + n, id_apuracao_icms, 'PR', o, d, f, d + f, d + f, '2026-11-09', r FROM norva_fis.apuracao_icms,
       (VALUES (1, 'D', 0, 0, '100102'), (2, 'F', 0, 0, '100129')) x(n, o, d, f, r)
 WHERE codigo_empresa = 3 AND data_inicial = '2026-10-01' ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, valor_saida, valor_entrada, saldo_credor_periodo_anterior,
  saldo_credor_transportar, imposto_recolher)
SELECT id_apuracao_icms, 3, 0, 0, 0, 0, 0 FROM norva_fis.apuracao_icms WHERE codigo_empresa = 3 AND data_inicial = '2026-10-01'
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.apuracao_ipi_item (id_apuracao_ipi_item, id_apuracao_ipi, id_historico_ipi, valor, observacao, codigo_ajuste)
SELECT 9501, id_apuracao_icms, 3, 15.00, 'Crédito de IPI de devolução de venda', '001' FROM norva_fis.apuracao_icms
 WHERE codigo_empresa = 3 AND data_inicial = '2026-10-01' ON CONFLICT DO NOTHING;
UPDATE norva_nfe.item_nota SET base_calculo_ipi = 1890.00, aliquota_ipi = 10, vlr_ipi_item = 189.00, valor_contabil = 2079.00
 WHERE id_item_nota = 62008;
UPDATE norva_nfe.nota_fiscal SET valor_total = 2079.00 WHERE id_nota_fiscal = 61006;
-- the October sales towards Paraná: tables with ST to a shop, and two tables to a consumer
-- (DIFAL and FCP of Paraná, IPI in the ICMS base); the state rows above take their sums
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, contribuinte_icms, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais) VALUES
  (8503, 'Marcos Vinícius Andrade', NULL, '284.617.395-82', 'PR', 'F', NULL, 0, 4106902, 'Rua Marechal Deodoro', '450', 'Centro',
   '80010-000', 1058) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('6401', 'Venda de produção do estabelecimento em operação com produto sujeito ao regime de substituição tributária, na condição de contribuinte substituto'),
  ('6107', 'Venda de produção do estabelecimento, destinada a não contribuinte') ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, cfop, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, sub_operacao_categoria) VALUES
  (95151, 3, 1, '55', '3', '911', '2026-10-13', '2026-10-13', 604, '6401', '00', 0, 0, 0, 754.32, 'ven'),
  (95152, 3, 1, '55', '3', '912', '2026-10-21', '2026-10-21', 8503, '6107', '00', 0, 0, 0, 1342.00, 'ven') ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, aliquota_icms_st, valor_icms_st, cst_ipi,
  base_calculo_ipi, aliquota_ipi, vlr_ipi_item, aliquota_interna_uf_destino, aliquota_interestadual, valor_icms_inter_uf_destino,
  valor_fcp_uf_destino, cst_pis, valor_pis, cst_cofins, valor_cofins) VALUES
  (95161, 95151, 1, 14, 1, 600.00, '6401', '010', 754.32, 600.00, 12, 72.00, 924.00, 18, 94.32, '50', 600.00, 10, 60.00, 0, 0, 0, 0,
   '01', 9.90, '01', 45.60),
  (95162, 95152, 1, 14, 2, 1220.00, '6107', '000', 1342.00, 1342.00, 12, 161.04, 0, 0, 0, '50', 1220.00, 10, 122.00, 19, 12, 93.94, 26.84,
   '01', 20.13, '01', 92.72) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade, data_emissao, cfop)
VALUES (95151, 3, 95151, '911', '3', 604, '2026-10-13', '6401'), (95152, 3, 95152, '912', '3', 8503, '2026-10-21', '6107')
ON CONFLICT DO NOTHING;

-- CIAP: the saw bought in October and the older edge bander
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao, codigo_empresa, ativa)
VALUES (1201, '1.2.3.02', 'Máquinas e equipamentos industriais', '1.2.3.02', '01', '2019-01-02', 3, 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.categoria VALUES (31, 'Máquinas industriais', 1201) ON CONFLICT DO NOTHING;
INSERT INTO norva_ger.objeto_custo VALUES ('MARCENARIA', 'Marcenaria', 1, '2019-01-02') ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, sub_operacao_categoria)
VALUES (95101, 3, 0, '55', '1', '4410', '42261033445566000186550010000044101000951014', '2026-10-03', '2026-10-05', 8501, '00', 1, 0, 0, 18000.00, NULL),
       (95102, 3, 0, '55', '1', '5120', '42261033445566000186550010000051201000951029', '2026-10-07', '2026-10-08', 8501, '00', 1, 0, 0, 1220.00, NULL),
       (95103, 3, 1, '55', '3', '901', '42261022333444000105550030000009011000951030', '2026-10-26', '2026-10-26', 8501, '00', 0, 0, 0, 1220.00, 'exp')
ON CONFLICT DO NOTHING;
UPDATE norva_nfe.nota_fiscal SET sub_operacao_categoria = 'ven' WHERE id_nota_fiscal = 61006;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
VALUES (95111, 95101, 1, 16, 1, 18000.00, '1551', '000', 18000.00, 18000.00, 12, 2160.00, '49', '98', 0, '98', 0),
       (95112, 95102, 1, 14, 2, 1220.00, '2501', '041', 1220.00, 0, 0, 0, '49', '98', 0, '98', 0),
       (95113, 95103, 1, 14, 2, 1220.00, '7101', '041', 1220.00, 0, 0, 0, '52', '08', 0, '08', 0)
ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (95121, 95101, 3, '4410', '1', 8501, '2026-10-03', '2026-10-05'),
  (95122, 95102, 3, '5120', '1', 8501, '2026-10-07', '2026-10-08') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, sequencial_item_entrada)
VALUES (95111, 95121, 16, 1, 951111), (95112, 95122, 14, 2, NULL) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap,
  sequencial_item_entrada, id_categoria, codigo_objeto_custo, observacao_local, vida_util) VALUES
  (9501, 'ESQ-0001', 3, 'Serra esquadrejadeira', '2026-10-05', 2160.00, 18000.00, 951111, 31, 'MARCENARIA', 'Marcenaria, linha 1', 10),
  (9502, 'COL-0001', 3, 'Coladeira de bordas', '2025-03-10', 960.00, 8000.00, NULL, 31, 'MARCENARIA', 'Marcenaria, linha 2', 10)
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.conta_corrente_ciap VALUES (9501, 9501, 1, 45.00, '2026-10-31', 1), (9502, 9502, 20, 20.00, '2026-10-31', 1)
ON CONFLICT DO NOTHING;

-- production: order 9501 of October, 3 tables from 6 boards (deboning stands for cutting here)
INSERT INTO norva_pcp.familia VALUES (1, 'Móveis', 2) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (31, 'Marcenaria', 3, 'M') ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.parametro_lote VALUES (31, 'P', 1, 0) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao, data_encerramento) VALUES (9501, 31, 1, 'P', 'M', 0, '2026-10-16 07:00', '2026-10-20 17:00') ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.lote_entrada VALUES (9501, 9501, 9501, 'PRD', '2026-10-19 16:00', 31, 96, 3, 31) ON CONFLICT DO NOTHING;
INSERT INTO norva_pec.pesagem_desossa VALUES (9501, 9501, 9502, NULL, '2026-10-17 08:00', 6) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.requisicao VALUES (9501, 9501, 9501, 31) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.item_requisicao VALUES (9501, 9501, 15, 1, '2026-10-17 09:00') ON CONFLICT DO NOTHING;
UPDATE norva_ven.produto SET codigo_unidade_medida = 'UN' WHERE sequencial_produto = 9501;

-- block 1: the indirect export of two tables bought from Joinville; card sales at the shop;
-- contingency NF-e 905 to 907 of series 3 (906 cancelled)
INSERT INTO norva_fis.pais (id_pais, nome, codigo_siscomex, codigo_bacen) VALUES (249, 'Estados Unidos', '249', '24901') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9501, 249) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, tipo_declaracao_exp, numero_declaracao_exp, data_declaracao_exp, numero_re,
  numero_bl, data_bl, data_averbacao_sd) VALUES (9501, 9501, 0, '2600456789', '2026-10-26', '26/0456789-001', 'BL-ITJ-7788',
  '2026-10-28', '2026-10-30') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.pedido VALUES (9501, 'F') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.container VALUES (9501, 9501, 9501, 1, 8501) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao, sequencial_pedido)
VALUES (95131, 95103, 3, '901', '3', '2026-10-26', 9501) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.container_export_indireta VALUES (9501, 95122) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria, origem, codigo_municipio) VALUES
  (95123, 61005, 3, '78121', '1', 8001, '2026-10-14', '2026-10-15', 95, 'ES', 4205407) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao) VALUES (95, 'Compra de chapas') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.parametro_dipam VALUES (3, 95, 'SC000095') ON CONFLICT DO NOTHING;
INSERT INTO norva_pdv.cartao_operadora VALUES (1, 'Pagamentos Sul', 8502) ON CONFLICT DO NOTHING;
INSERT INTO norva_pdv.cartao_tarifa VALUES (1, 1, 1.99) ON CONFLICT DO NOTHING;
INSERT INTO norva_pdv.cupom (id_cupom, codigo_empresa, data_emissao, situacao, tipo_emissao_nfce) VALUES
  (9501, 3, '2026-10-10 11:20', 'A', 1), (9502, 3, '2026-10-24 16:05', 'A', 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_pdv.cupom_recebimento VALUES (9501, 9501, 1, 389.90), (9502, 9502, 1, 1290.00) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.parametros_nfe_contingencia VALUES (9501, 3, '3', 905, 910, '426100000987654') ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_total,
  codigo_forma_emissao, id_parametro_contingencia) VALUES
  (95141, 3, 1, '55', '3', '905', '42261022333444000105550030000009052000951417', '2026-10-29', '2026-10-29', 8501, '00', 'A', 0, 0, 9, 610.00, 2, 9501),
  (95142, 3, 1, '55', '3', '906', '42261022333444000105550030000009062000951422', '2026-10-29', '2026-10-29', 8501, '02', 'C', 0, 0, 9, 610.00, 2, 9501),
  (95143, 3, 1, '55', '3', '907', '42261022333444000105550030000009072000951438', '2026-10-30', '2026-10-30', 8501, '00', 'A', 0, 0, 9, 610.00, 2, 9501)
ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT id_nota_fiscal + 100, id_nota_fiscal, 1, 14, 1, 610.00, '5101', '000', 610.00, 610.00, 12, 73.20, '53', '01', 0, '01', 0
  FROM norva_nfe.nota_fiscal WHERE id_nota_fiscal BETWEEN 95141 AND 95143 ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.inutilizacao_nfe VALUES (9501, 3, '3', 908, 908, '2026-10-30') ON CONFLICT DO NOTHING;

-- the other production registers: a 180 cm table cut down to 160 cm, tables made by a partner
-- (alone and jointly) with the boards that came back, a table reworked, and a joint order of both sizes
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, codigo_familia, id_tipo_item_efd)
VALUES (17, 'Mesa de jantar 160 cm em MDF', 'UN', '94036000', 'P', 1, 3) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo)
VALUES (9503, 'MESA-160', 'Mesa de jantar 160 cm', 17, 'UN', 1, 95) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (32, 'Marcenaria terceirizada', 3, 'B') ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao, data_encerramento) VALUES
  (9502, 32, 1, 'P', 'B', 0, '2026-10-20 07:00', '2026-10-27 17:00'), (9503, 31, 1, 'R', 'M', 0, '2026-10-21 07:00', '2026-10-22 17:00'),
  (9504, 31, 1, 'P', 'M', 1, '2026-10-23 07:00', '2026-10-24 17:00'), (9505, 32, 1, 'P', 'B', 1, '2026-10-22 07:00', '2026-10-29 17:00')
ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.transformacao_produto VALUES (9501, 9501, 9503, '2026-10-25 15:00') ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade, id_parametro_lote, id_transformacao_produto) VALUES
  (9502, 9501, 9503, 'TRF', '2026-10-25 15:00', 31, 1, 1, 31, 9501), (9503, 9503, 9501, 'REP', '2026-10-22 10:00', 31, 1, 1, 31, NULL),
  (9504, 9504, 9501, 'PRD', '2026-10-24 10:00', 31, 1, 1, 31, NULL), (9505, 9504, 9503, 'PRD', '2026-10-24 11:00', 31, 1, 1, 31, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO norva_pec.pesagem_desossa VALUES (9502, 9504, 9502, NULL, '2026-10-23 09:00', 4) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.requisicao VALUES (9503, 9503, 9501, 31), (9504, 9504, 9501, 31) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.item_requisicao VALUES (9503, 9503, 15, 0.5, '2026-10-21 10:00'), (9504, 9504, 15, 1, '2026-10-23 10:00')
ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.item_tabela_pcp VALUES (9502, 9502, 9503, 2), (9505, 9505, 9503, 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1902', 'Retorno de mercadoria remetida para industrialização por encomenda')
ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total) VALUES
  (95104, 3, 0, '55', '1', '5201', '42261033445566000186550010000052011000951045', '2026-10-27', '2026-10-27', 8501, '00', 1, 0, 0, 980.00),
  (95105, 3, 0, '55', '1', '5202', '42261033445566000186550010000052021000951050', '2026-10-29', '2026-10-29', 8501, '00', 1, 0, 0, 490.00)
ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins) VALUES
  (95114, 95104, 1, 13, 4, 980.00, '1902', '041', 980.00, 0, 0, 0, '49', '98', 0, '98', 0),
  (95115, 95105, 1, 13, 2, 490.00, '1902', '041', 490.00, 0, 0, 0, '49', '98', 0, '98', 0)
ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (95124, 95104, 3, '5201', '1', 8501, '2026-10-27', '2026-10-27'),
  (95125, 95105, 3, '5202', '1', 8501, '2026-10-29', '2026-10-29') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, aplicacao_direta)
VALUES (95114, 95124, 13, 4, 0), (95115, 95125, 13, 2, 0) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.tabela_pcp_ret_beneficiamento VALUES (9502, 95124, 'A'), (9505, 95125, 'A') ON CONFLICT DO NOTHING;

-- GIA CR=31 of company 3: an order whose container products carry their own registrations, and
-- an order shipped in a container of an invoice in dollars billed by company 3.
INSERT INTO norva_fin.indice (codigo_indice, descricao, sigla) VALUES (2, 'Dólar americano', 'USD') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino, codigo_indice, codigo_empresa_faturamento)
VALUES (9901, 1, 2, 3) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, numero_re, numero_declaracao_exp, numero_bl, data_bl, data_averbacao_sd)
VALUES (9901, 9901, '26/0456789-002', '2260045678', 'MSCU7654321', '2026-10-21', '2026-10-23'),
       (9902, 9901, '26/0456790-001', '2260045679', 'MSCU7654322', '2026-10-24', '2026-10-26')
ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.pedido (sequencial_pedido, situacao) VALUES (9901, 'F'), (9902, 'F'), (9903, 'F') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.container (id_container, id_invoice, sequencial_pedido, numero_re, situacao) VALUES
  (9901, 9901, 9901, NULL, 'A'), (9902, 9902, 9902, NULL, 'A'), (9903, 9901, 9903, NULL, 'A')
ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.container_produto (id_container_produto, id_container, sequencial_pedido, numero_re) VALUES
  (9901, 9901, 9901, '26/0456789-101'), (9902, 9901, 9901, '26/0456789-102')
ON CONFLICT DO NOTHING;
UPDATE norva_mat.nota_saida s SET sequencial_pedido = x.pedido, situacao = 'A'
  FROM (SELECT s2.sequencial_nota_saida, 9900 + row_number() OVER (ORDER BY s2.sequencial_nota_saida) pedido
          FROM norva_mat.nota_saida s2
         WHERE s2.codigo_empresa = 3 AND s2.data_emissao >= '2026-10-01' AND s2.data_emissao < '2026-11-01'
         ORDER BY s2.sequencial_nota_saida LIMIT 2) x
 WHERE s.sequencial_nota_saida = x.sequencial_nota_saida;

-- GIA-MT Annex I: the other states form the region of transport services taken outside the
-- state; a freight bill of company 3's first October exit, loaded in Campinas.
UPDATE norva_mat.estado SET codigo_regiao_uf = 'DE' WHERE uf NOT IN ('MT', 'EX') AND codigo_regiao_uf IS NULL;
INSERT INTO norva_pec.frete_ctrc (id_frete_ctrc, data_emissao, numero_ctrc, sequencial_nota_saida_frete, id_cidade_coleta, valor_total)
SELECT 9901, TIMESTAMP '2026-10-14', '4521', s.sequencial_nota_saida, 3509502, 860.00
  FROM norva_mat.nota_saida s
 WHERE s.codigo_empresa = 3 AND s.data_emissao >= '2026-10-01' AND s.data_emissao < '2026-11-01'
 ORDER BY s.sequencial_nota_saida LIMIT 1
ON CONFLICT DO NOTHING;

-- the year's loaded exits of company 3 carry IPI at 5% of their base: their items take that rate
-- and CST 50 (taxed exit), so the IPI assessment and the E510 lines count the same documents
UPDATE norva_nfe.item_nota i SET aliquota_ipi = 5, cst_ipi = '50'
  FROM norva_nfe.nota_fiscal n
 WHERE n.id_nota_fiscal = i.id_nota_fiscal AND n.codigo_empresa = 3 AND n.tipo_documento = 1
   AND i.vlr_ipi_item > 0 AND i.aliquota_ipi IS NULL AND i.vlr_ipi_item = round(i.base_calculo_ipi * 0.05, 2);
UPDATE norva_fis.carga_nota_saida_icms SET aliquota_ipi = 5, cst_ipi = '50'
 WHERE codigo_empresa = 3 AND vlr_ipi_item > 0 AND aliquota_ipi IS NULL AND vlr_ipi_item = round(base_calculo_ipi * 0.05, 2);
