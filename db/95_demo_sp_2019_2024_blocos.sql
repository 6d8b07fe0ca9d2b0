-- EFD demo of layouts 013 to 018, blocks E, G, H, K and 1: the closed months of company 1 of June
-- 2019 (013) to June 2024 (018) grow, each with the same story: a presumed credit and a credit
-- reversal with their process and document, the payment of ST towards Minas Gerais and of
-- DIFAL/FCP towards Rio de Janeiro with an adjustment each, IPI on a sale
-- (the company assesses as an industry), a cold room bought under CIAP beside an older one, the
-- stock of rice and beans (part of it in a third party's warehouse), a production order of rice
-- and beans mix with its requisition, two reclassifications (a transformation and a shipment), a processing by a partner, an
-- indirect export of beans, a producer's entry, card sales and a contingency range.
CREATE TEMP TABLE mes_demo_014 AS
SELECT m::timestamp(0) mes, o, (SELECT id_apuracao_icms FROM norva_fis.apuracao_icms
                                 WHERE codigo_empresa = 1 AND tipo = 'P' AND data_inicial = m) apuracao
  FROM (VALUES (TIMESTAMP '2019-06-01', 0), (TIMESTAMP '2020-06-01', 50), (TIMESTAMP '2021-06-01', 10000),
               (TIMESTAMP '2022-06-01', 10200), (TIMESTAMP '2023-06-01', 10400), (TIMESTAMP '2024-06-01', 10600)) x(m, o);

INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio, endereco,
  numero, bairro, cep, codigo_pais) VALUES
  (99901, 'João Pereira da Silva - Sítio Boa Esperança', NULL, '168.995.350-09', 'SP', 'F', NULL, 3550308, 'Estrada do Cafezal',
   'km 4', 'Zona Rural', '04101-000', 1058),
  (99902, 'Armazéns Gerais Paulistas Ltda', '23.456.789/0001-95', NULL, 'SP', 'J', '123.456.785.004', 3550308, 'Avenida do Estado',
   '5500', 'Cambuci', '04101-000', 1058),
  (99903, 'Cartões Paulistas S.A.', '34.567.890/0001-30', NULL, 'SP', 'J', 'ISENTO', 3550308, 'Avenida Faria Lima', '3000',
   'Itaim Bibi', '04101-000', 1058),
  (99904, 'Alimentos del Plata S.A.', NULL, NULL, 'EX', 'E', NULL, NULL, 'Avenida Corrientes', '1850', 'San Nicolás', NULL, 639)
ON CONFLICT DO NOTHING;

-- the assessments (their totals come from the documents when the demo closes them): block K
-- complete by month, the municipalities' share, industrial activity with its classification
-- (0002; the detail screen asks for it in the months of 014): transformation, the rice and
-- beans mix being a new product
UPDATE norva_fis.apuracao_icms a SET atividade_preponderante = 0, efd_clas_estab_ind = '00',
       gera_bloco_k = 1, bloco_k_completo = 0, tipo_doc_bloco_k = 0, gera_bloco_1400 = 1
  FROM mes_demo_014 d WHERE a.id_apuracao_icms = d.apuracao;
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia, codigo_ajuste, codigo_subitem) VALUES
  (99901, 'Crédito presumido - cesta básica', 'C', 0, 0, 1, 'SP020729', '007.29'),
  (99902, 'Estorno de crédito - mercadoria perecida', 'C', 1, 0, 1, 'SP010309', '003.09'),
  (99903, 'Outros créditos ST - devolução', 'C', 0, 0, 1, NULL, NULL), (99904, 'Ajuste DIFAL - crédito de devolução', 'C', 0, 0, 1, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.modelo_documento_efd VALUES (55, '55', 'Nota Fiscal Eletrônica') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste, origem, automatico)
SELECT 99000 + d.o + n, d.apuracao, h, v, c, 'M', 0
  FROM mes_demo_014 d, (VALUES (1, 99901, 18.90, 'SP020729'), (2, 99902, 300.00, 'SP010309')) x(n, h, v, c);
INSERT INTO norva_fis.historico_icms_inf_adicionais (id_hist_icms_adicionais, id_apuracao_icms_item, documento_arrecadacao,
  numero_processo, origem_processo, descricao, descricao_complementar)
SELECT 99010 + d.o, 99001 + d.o, NULL, 'RE 5678/2018', '1', 'Regime especial - cesta básica', 'Crédito presumido do mês'
  FROM mes_demo_014 d;
INSERT INTO norva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item, modelo, serie, subserie, numero_documento,
  emissao, chave_acesso, id_entidade_emitente)
SELECT 99020 + d.o, 99002 + d.o, 55, '1', NULL, n.documento::numeric, n.data_emissao, n.chave_acesso, n.id_entidade
  FROM mes_demo_014 d
  JOIN LATERAL (SELECT * FROM norva_nfe.nota_fiscal n
                 WHERE n.codigo_empresa = 1 AND n.tipo_documento = 0 AND n.modelo = '55' AND n.data_emissao >= d.mes
                   AND n.data_emissao < d.mes + interval '1 month' AND n.valor_total >= 300
                 ORDER BY n.id_nota_fiscal LIMIT 1) n ON true;
INSERT INTO norva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material, valor_ajuste)
SELECT 99021 + d.o, 99020 + d.o, 11, 300.00 FROM mes_demo_014 d;
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_devedor, imposto_recolher,
  id_tabela_obrigacao_icms, data_vencimento_recolher, codigo_receita_efd)
SELECT 99030 + d.o, d.apuracao, 'MG', 0, 0, 0, 3, d.mes + interval '1 month 8 days', '100099' FROM mes_demo_014 d;
INSERT INTO norva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, valor,
  observacao, codigo_ajuste)
SELECT 99031 + d.o, 99030 + d.o, d.apuracao, 99903, 5.00, 'Devolução de venda com ST', 'MG120001' FROM mes_demo_014 d;
INSERT INTO norva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal, valor_saida_fcp,
  saldo_devedor, imposto_recolher, data_vencimento_recolher, codigo_receita_efd)
SELECT 99040 + d.o + n, d.apuracao, 'RJ', o2, 0, 0, 0, 0, d.mes + interval '1 month 8 days', r
  FROM mes_demo_014 d, (VALUES (1, 'D', '100102'), (2, 'F', '100129')) x(n, o2, r);
INSERT INTO norva_fis.apuracao_difal_item (id_apuracao_difal_item, id_apuracao_difal, id_historico_icms, valor, observacao, codigo_ajuste)
SELECT 99045 + d.o, 99041 + d.o, 99904, 1.00, 'Devolução de venda a não contribuinte', 'RJ220001' FROM mes_demo_014 d;
UPDATE norva_nfe.item_nota SET cst_ipi = '50', base_calculo_ipi = 390.00, aliquota_ipi = 5, vlr_ipi_item = 19.50
 WHERE id_item_nota IN (98503, 98513);

-- CIAP: a cold room bought in the month (its ICMS of 4.320,00 credited in 48 parts through the
-- CIAP, not on the note) and the older scale
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao, codigo_empresa, ativa)
VALUES (99190, '1.2.3.05', 'Instalações e equipamentos de armazenagem', '1.2.3.05', '01', '2018-01-02', 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.categoria VALUES (99091, 'Equipamentos de armazenagem', 99190) ON CONFLICT DO NOTHING;
INSERT INTO norva_ger.objeto_custo VALUES ('ARMAZEM', 'Armazém central', 1, '2018-01-02') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material) VALUES
  (99091, 'Câmara fria modular 20m3', 'UN', '84186990', 'M'), (99092, 'Balança rodoviária 60t', 'UN', '84238200', 'M') ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
SELECT 99100 + d.o, 1, 0, '55', '1', (84000 + d.o)::text,
       norva_nfe.chave_acesso('35', d.mes + interval '2 days', '45.997.418/0001-53', '55', 1, 84000 + d.o, 99100 + d.o),
       d.mes + interval '2 days', d.mes + interval '3 days', 8001, '00', 1, 1, 0, 24000.00, 'C100'
  FROM mes_demo_014 d;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT 99100 + d.o, 99100 + d.o, 1, 99091, 1, 24000.00, '1551', '090', 24000.00, 0, 0, 0, '49', '98', 0, '98', 0
  FROM mes_demo_014 d;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1551', 'Compra de bem para o ativo imobilizado'),
  ('1501', 'Entrada com fim específico de exportação'), ('7501', 'Exportação de mercadorias recebidas com fim específico de exportação'),
  ('1101', 'Compra para industrialização'), ('1902', 'Retorno de mercadoria remetida para industrialização por encomenda')
ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada)
SELECT 99100 + d.o, 99100 + d.o, 1, (84000 + d.o)::text, '1', 8001, d.mes + interval '2 days', d.mes + interval '3 days' FROM mes_demo_014 d;
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, sequencial_item_entrada)
SELECT 99100 + d.o, 99100 + d.o, 99091, 1, 99100 + d.o FROM mes_demo_014 d;
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap,
  sequencial_item_entrada, id_categoria, codigo_objeto_custo, observacao_local, vida_util)
SELECT 99100 + d.o, 'CAM-' || to_char(d.mes, 'YYYY'), 1, 'Câmara fria modular', d.mes + interval '3 days', 4320.00, 24000.00,
       99100 + d.o, 99091, 'ARMAZEM', 'Armazém central, doca 2', 10
  FROM mes_demo_014 d;
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap,
  sequencial_item_entrada, id_categoria, codigo_objeto_custo, observacao_local, vida_util)
VALUES (99199, 'BAL-0001', 1, 'Balança rodoviária', '2018-03-12', 1440.00, 12000.00, NULL, 99091, 'ARMAZEM', 'Pátio de carga', 10);
INSERT INTO norva_fis.conta_corrente_ciap (id_conta_corrente_ciap, id_bem, numero_parcela, valor, data_referencia, ativo)
SELECT 99100 + d.o, 99100 + d.o, 1, 90.00, last_day(d.mes), 1 FROM mes_demo_014 d
UNION ALL
SELECT 99101 + d.o, 99199, p.parcela, 30.00, last_day(d.mes), 1
  FROM mes_demo_014 d CROSS JOIN LATERAL (SELECT ((extract(year FROM d.mes) - 2018) * 12 + extract(month FROM d.mes) - 3 + 1)::int parcela) p
 WHERE p.parcela <= 48;

-- stock, production and the partner: rice (11) and beans (12) bought, the mix (93) produced;
-- beans also in a general warehouse of a third party
INSERT INTO norva_fis.tipo_item_efd VALUES (1, '00', 'Mercadoria para revenda'), (2, '01', 'Matéria-prima'), (3, '04', 'Produto acabado')
ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (99091, 'Alimentos', 1) ON CONFLICT DO NOTHING;
UPDATE norva_mat.material SET codigo_familia = 99091, id_tipo_item_efd = 2, tipo_material = 'M' WHERE codigo_material IN (11, 12);
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, codigo_familia, id_tipo_item_efd) VALUES
  (99093, 'Mistura arroz e feijão 2kg', 'PCT', '19049000', 'P', 99091, 3), (99094, 'Mistura arroz e feijão 1kg', 'PCT', '19049000', 'P', 99091, 3)
ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo)
VALUES (99901, 'MIX-2KG', 'Mistura arroz e feijão 2kg', 99093, 'PCT', 1, 99099), (99902, 'MIX-1KG', 'Mistura arroz e feijão 1kg', 99094, 'PCT', 1, 99099)
ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada) VALUES
  (99091, 1, 'Armazém central', 0, NULL), (99092, 1, 'Armazém geral (terceiro)', 1, 99902) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.estoque VALUES (11, 99091), (12, 99091), (12, 99092), (99093, 99091) ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.movimento_estoque
SELECT 99100 + d.o + n, mat, alm, d.mes + dia * interval '1 day', op, q, v
  FROM mes_demo_014 d, (VALUES (1, 11, 99091, 3, 'E', 50, 25.00), (2, 11, 99091, 9, 'S', 10, NULL), (3, 12, 99091, 3, 'E', 40, 5.00),
                               (4, 12, 99091, 14, 'S', 12, NULL), (5, 12, 99092, 5, 'E', 30, 5.00), (6, 11, 99091, 12, 'S', 5, NULL),
                               (7, 12, 99091, 12, 'S', 4, NULL), (8, 99093, 99091, 13, 'E', 8, NULL)) x(n, mat, alm, dia, op, q, v);
INSERT INTO norva_pcp.familia VALUES (99091, 'Misturas', 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
  (99091, 'Empacotamento', 1, 'M'), (99092, 'Empacotamento terceirizado', 1, 'B') ON CONFLICT DO NOTHING;
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta,
  data_programacao, data_encerramento)
SELECT 99100 + d.o + n, l, 99091, op, ori, 0, d.mes + ini * interval '1 day' + interval '7 hours', d.mes + fim * interval '1 day' + interval '17 hours'
  FROM mes_demo_014 d, (VALUES (1, 99091, 'P', 'M', 11, 13), (2, 99092, 'P', 'B', 15, 22), (3, 99091, 'C', 'M', 20, 20)) x(n, l, op, ori, ini, fim);
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade, id_parametro_lote)
SELECT 99100 + d.o, 99101 + d.o, 99901, 'PRD', d.mes + interval '13 days 10 hours', 99091, 16, 8, NULL::numeric FROM mes_demo_014 d
UNION ALL
SELECT 99101 + d.o, 99103 + d.o, 99902, 'PRD', d.mes + interval '20 days 15 hours', 99091, 2, 2, NULL FROM mes_demo_014 d;
INSERT INTO norva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzida)
SELECT 99100 + d.o, 99102 + d.o, 99901, 20 FROM mes_demo_014 d
UNION ALL
SELECT 99101 + d.o, 99103 + d.o, 99901, 2 FROM mes_demo_014 d;
INSERT INTO norva_mat.requisicao SELECT 99101 + d.o, 99101 + d.o, 99901, 99091 FROM mes_demo_014 d ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.item_requisicao
SELECT 99100 + d.o + n, 99101 + d.o, mat, q, d.mes + interval '12 days 9 hours'
  FROM mes_demo_014 d, (VALUES (1, 11, 5), (2, 12, 4)) x(n, mat, q);
-- what the partner sent back: beans and rice of the company, by two return notes of the order
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
SELECT 99110 + d.o + n, 1, 0, '55', '1', (85000 + d.o + n)::text,
       norva_nfe.chave_acesso('35', d.mes + interval '21 days', '23.456.789/0001-95', '55', 1, 85000 + d.o + n, 99110 + d.o + n),
       d.mes + interval '21 days', d.mes + interval '22 days', 99902, '00', 1, 0, 0, v, 'C100'
  FROM mes_demo_014 d, (VALUES (0, 100.00), (1, 20.00)) x(n, v);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT 99110 + d.o + n, 99110 + d.o + n, 1, mat, q, v, '1902', '041', v, 0, 0, 0, '49', '98', 0, '98', 0
  FROM mes_demo_014 d, (VALUES (0, 11, 4, 100.00), (1, 12, 4, 20.00)) x(n, mat, q, v);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada)
SELECT 99110 + d.o + n, 99110 + d.o + n, 1, (85000 + d.o + n)::text, '1', 99902, d.mes + interval '21 days', d.mes + interval '22 days'
  FROM mes_demo_014 d, (VALUES (0), (1)) x(n);
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, aplicacao_direta)
SELECT 99110 + d.o + n, 99110 + d.o + n, mat, q, 0 FROM mes_demo_014 d, (VALUES (0, 11, 4), (1, 12, 4)) x(n, mat, q);
INSERT INTO norva_pcp.tabela_pcp_ret_beneficiamento
SELECT 99102 + d.o, 99110 + d.o + n, 'A' FROM mes_demo_014 d, (VALUES (0), (1)) x(n);
-- a package of 2 kg turned into one of 1 kg
INSERT INTO norva_pcp.transformacao_produto
SELECT 99100 + d.o, 99901, 99902, d.mes + interval '25 days 15 hours' FROM mes_demo_014 d;
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade, id_parametro_lote, id_transformacao_produto)
SELECT 99102 + d.o, 99101 + d.o, 99902, 'TRF', d.mes + interval '25 days 15 hours', 99091, 2, 1, NULL::numeric, 99100 + d.o FROM mes_demo_014 d;
-- an order item took 2 kg packages from the stock and shipped a batch of 1 kg packages
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade, id_parametro_lote)
SELECT 99105 + d.o, 99101 + d.o, 99902, 'EXP', d.mes + interval '26 days 9 hours', 99091, 6, 6, NULL::numeric FROM mes_demo_014 d;
INSERT INTO norva_ven.item_pedido_lote SELECT 99105 + d.o, 99105 + d.o, 99105 + d.o FROM mes_demo_014 d;
INSERT INTO norva_ven.conta_corrente_produto (id_conta_corrente_produto, sequencial_produto, codigo_almoxarifado, data_saldo, operacao,
  quantidade, quantidade2, id_item_pedido)
SELECT 99105 + d.o, 99901, 99091, d.mes + interval '26 days 11 hours', 'S', 6, 3, 99105 + d.o FROM mes_demo_014 d;

-- block 1: the indirect export of beans bought from the distributor; a producer's rice; card
-- sales at the shop; a contingency range of series 7 with one note cancelled
INSERT INTO norva_fis.pais (id_pais, nome, codigo_siscomex, codigo_bacen) VALUES (63, 'Argentina', '063', '06394') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino) SELECT 99100 + d.o, 63 FROM mes_demo_014 d;
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, tipo_declaracao_exp, numero_declaracao_exp, data_declaracao_exp, numero_re,
  numero_bl, data_bl, data_averbacao_sd)
SELECT 99100 + d.o, 99100 + d.o, 0, to_char(d.mes, 'YY') || '0' || (5541230 + d.o)::text, d.mes + interval '17 days',
       to_char(d.mes, 'YY') || '/' || (1234560 + d.o)::text || '-001', 'BL-SSZ-' || (4400 + d.o)::text, d.mes + interval '18 days',
       d.mes + interval '19 days'
  FROM mes_demo_014 d;
INSERT INTO norva_ven.pedido SELECT 99100 + d.o, 'F' FROM mes_demo_014 d;
INSERT INTO norva_ven.container SELECT 99100 + d.o, 99100 + d.o, 99100 + d.o, 1, 8001 FROM mes_demo_014 d;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
SELECT 99120 + d.o + n, 1, tp, '55', '1', doc, norva_nfe.chave_acesso('35', d.mes + dia * interval '1 day', cnpj, '55', 1, doc::numeric, 99120 + d.o + n),
       d.mes + dia * interval '1 day', d.mes + (dia + 1) * interval '1 day', ent, '00', emit, 0, 0, v, 'C100'
  FROM mes_demo_014 d, LATERAL (VALUES (0, 0, (86000 + d.o)::text, 6, '45.997.418/0001-53', 8001, 1, 150.00),
                               (1, 1, (3700 + d.o)::text, 16, '11.222.333/0001-81', 99904, 0, 150.00),
                               (2, 0, (3200 + d.o)::text, 7, '11.222.333/0001-81', 99901, 0, 250.00)) x(n, tp, doc, dia, cnpj, ent, emit, v);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT 99120 + d.o + n, 99120 + d.o + n, 1, mat, q, v, cfop, cst, v, 0, 0, 0, '49', '98', 0, '98', 0
  FROM mes_demo_014 d, (VALUES (0, 12, 30, 150.00, '1501', '041'), (1, 12, 30, 150.00, '7501', '041'),
                               (2, 11, 10, 250.00, '1101', '090')) x(n, mat, q, v, cfop, cst);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, codigo_categoria, origem, codigo_municipio)
SELECT 99120 + d.o + n, 99120 + d.o + n, 1, doc, '1', ent, d.mes + dia * interval '1 day', d.mes + (dia + 1) * interval '1 day', cat, ori, mun
  FROM mes_demo_014 d, LATERAL (VALUES (0, (86000 + d.o)::text, 8001, 6, 10, NULL, NULL), (2, (3200 + d.o)::text, 99901, 7, 99091, 'FE', 3550308))
       x(n, doc, ent, dia, cat, ori, mun);
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade)
SELECT 99120 + d.o + n, 99120 + d.o + n, mat, q FROM mes_demo_014 d, (VALUES (0, 12, 30), (2, 11, 10)) x(n, mat, q);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao, sequencial_pedido)
SELECT 99121 + d.o, 99121 + d.o, 1, (3700 + d.o)::text, '1', d.mes + interval '16 days', 99100 + d.o FROM mes_demo_014 d;
INSERT INTO norva_ven.container_export_indireta SELECT 99100 + d.o, 99120 + d.o FROM mes_demo_014 d;
-- the producer's note names the city of the farm by its GIA code
UPDATE norva_nfe.nota_fiscal SET codigo_gia_dest = 100 WHERE id_nota_fiscal IN (SELECT 99122 + o FROM mes_demo_014);
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao) VALUES (99091, 'Compra de produtor rural') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.parametro_dipam VALUES (1, 99091, 'SPDIPAM11') ON CONFLICT DO NOTHING;
UPDATE norva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa IN (1, 2);
INSERT INTO norva_pdv.cartao_operadora VALUES (99099, 'Cartões Paulistas', 99903) ON CONFLICT DO NOTHING;
INSERT INTO norva_pdv.cartao_tarifa (id_cartao_tarifa, id_cartao_operadora, percentual_tarifa, tipo_cartao)
VALUES (99991, 99099, 2.49, 'C'), (99992, 99099, 1.19, 'D') ON CONFLICT DO NOTHING;
INSERT INTO norva_pdv.cupom (id_cupom, codigo_empresa, data_emissao, situacao, tipo_emissao_nfce)
SELECT 99100 + d.o + n, 1, d.mes + dia * interval '1 day' + interval '11 hours', 'A', 1
  FROM mes_demo_014 d, (VALUES (0, 8), (1, 22)) x(n, dia);
INSERT INTO norva_pdv.cupom_recebimento
SELECT 99100 + d.o + n, 99100 + d.o + n, t, v FROM mes_demo_014 d, (VALUES (0, 99991, 189.90), (1, 99992, 64.50)) x(n, t, v);
INSERT INTO norva_ven.parametros_nfe_contingencia
SELECT 99100 + d.o, 1, '7', 100 + d.o, 110 + d.o, '35' || to_char(d.mes, 'YYMM') || '000012345' FROM mes_demo_014 d;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_total,
  codigo_forma_emissao, id_parametro_contingencia, registro_efd)
SELECT 99130 + d.o + n, 1, 1, '55', '7', (100 + d.o + n)::text,
       norva_nfe.chave_acesso('35', d.mes + interval '26 days', '11.222.333/0001-81', '55', 7, 100 + d.o + n, 99130 + d.o + n),
       d.mes + interval '26 days', d.mes + interval '26 days', 8002, sit, nfe, 0, 0, 9, 39.00, 2, 99100 + d.o, 'C100'
  FROM mes_demo_014 d, (VALUES (0, '00', 'A'), (1, '02', 'C'), (2, '00', 'A')) x(n, sit, nfe);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins)
SELECT 99130 + d.o + n, 99130 + d.o + n, 1, 11, 1, 39.00, '5102', '000', 39.00, 39.00, 18, 7.02, '99', '01', 0.64, '01', 2.96
  FROM mes_demo_014 d, (VALUES (0), (1), (2)) x(n);
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper)
SELECT 99100 + d.o, 1, '7', 104 + d.o, 105 + d.o, d.mes + interval '27 days 9 hours', NULL FROM mes_demo_014 d;

-- the month's exits by kind of operation (the taxed share of CIAP); the mix's production cost
UPDATE norva_nfe.nota_fiscal SET sub_operacao_categoria = 'ven'
 WHERE id_nota_fiscal IN (98002, 98012) OR id_nota_fiscal IN (SELECT 99130 + o + n FROM mes_demo_014, (VALUES (0), (2)) x(n));
UPDATE norva_nfe.nota_fiscal SET sub_operacao_categoria = 'exp' WHERE id_nota_fiscal IN (SELECT 99121 + o FROM mes_demo_014);
INSERT INTO norva_pcp.custo_produto VALUES (99901, '2019-01-01', 7.20) ON CONFLICT DO NOTHING;
