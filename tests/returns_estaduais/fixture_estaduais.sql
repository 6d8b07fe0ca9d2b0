-- A small Bahia company group for October 2026: 931 and 932 share CNPJ and registration and
-- declare; 933 is a branch of 931. Exits and entries in the state, to other regions and abroad,
-- a producer's entry, cancelled and denied notes with ST, a note outside the month by its book
-- date, an exempt-from-total note, Null and negative values, and the assessment of 931.
INSERT INTO norva_fin.cidade (id_cidade, descricao, uf, codigo_gia, codigo_municipio_ibge) VALUES
  (9301, 'Salvador', 'BA', 3849, 2927408), (9302, 'Barreiras', 'BA', NULL, 2903201);
INSERT INTO norva_fin.cep (cep, codigo_cidade) VALUES ('40010-000', 9301), ('47800-000', 9302);

INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, cidade, endereco,
  numero, bairro, cep, cnae, codigo_inspetoria)
VALUES
  (931, 'Comercial Recôncavo de Alimentos Ltda', 'Recôncavo', '13.937.065/0001-00', '44.211.300', 'BA', 'Salvador',
   'Av. Estados Unidos', '50', 'Comércio', '40010-000', '4639-7/01', '05'),
  (932, 'Comercial Recôncavo de Alimentos Ltda - Oeste', 'Recôncavo Oeste', '13.937.065/0001-00', '44.211.300', 'BA',
   'Barreiras', 'Rua Capitão Manoel Miranda', '15', 'Centro', '47800-000', '4711302', '12'),
  (933, 'Comercial Recôncavo de Alimentos Ltda - Depósito', NULL, '13.937.065/0001-00', '44.211.300', 'BA', 'Salvador',
   'Rua da Polônia', '2', 'Comércio', '40010-000', '4639701', '05');
INSERT INTO norva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (931, 933, 0);
INSERT INTO norva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_crc,
  contador_cpf, end_escritorio_contabil, bairro_escritorio_contabil, num_escritorio_contabil, fone_escritorio_contabil,
  cep_escritorio_contabil)
VALUES (931, '2026-01-01', '2026-12-01', 'Marta Lemos Guimarães', 'BA01234', '529.982.247-25', 'Av. Sete de Setembro',
        'Dois de Julho', '1200', '(71) 3321-4455', '40010-000'),
       (931, '2025-01-01', '2025-12-31', 'Contador Antigo', 'BA09999', '111.444.777-35', NULL, NULL, NULL, NULL, NULL);
INSERT INTO norva_pec.parametros (codigo_empresa, imprime_imposto_livros) VALUES (931, 0);

INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno) VALUES
  (931, 'Crédito presumido', '2.1', 'Art. 270 do RICMS/BA', 'C', 0),
  (932, 'Outros débitos', '0.9', 'Art. 305 do RICMS/BA', 'D', 0),
  (933, 'Estorno de crédito', '3', NULL, 'C', 1);
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, valor_saida, valor_entrada,
  estorno_credito, estorno_debito, saldo_credor_periodo_anterior, deducao, total_debito, total_credito, saldo_devedor,
  imposto_recolher, saldo_credor_transportar, data_fechamento)
VALUES (9301, 931, 'P', '2026-10-01', '2026-10-31', 3950.00, 4000.00, 5.00, NULL, 100.25, -12.34, 560.00, 520.00, 40.00,
        40.00, 0, '2026-11-05');
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor) VALUES
  (93001, 9301, 931, 30.00), (93002, 9301, 932, 12.50), (93003, 9301, 933, 7.00), (93004, 9301, 931, 0.75);

INSERT INTO norva_fis.carga_nota_saida_icms (codigo_empresa, id_nota_fiscal, documento, serie, modelo, data_emissao, situacao_nfe,
  situacao, cod_sit, isenta_valor_contabil, cfop, uf, uf_empresa, inscricao_empresa, valor_contabil, base_calculo_icms,
  base_calculo, valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st, aliquota_icms, total_item)
VALUES
  (931, 9311, '101', '1', '55', '2026-10-02', 'A', 'A', '00', 0, 5102, 'BA', 'BA', '44.211.300', 1000.00, 1000.00, 1000.00, 180.00, 0, 0, 0, 0, 18, 1000.00),
  (931, 9312, '102', '1', '55', '2026-10-05', 'A', 'A', '00', 0, 6102, 'PE', 'BA', '44.211.300', 2000.00, 2000.00, 2000.00, 240.00, 0, 0, 300.00, 54.00, 12, 2000.00),
  (932, 9313, '201', '1', '55', '2026-10-06', 'A', 'A', '00', 0, 6999, 'SP', 'BA', '44.211.300', 150.00, 0, 0, 0, 0, 150.00, 0, 0, 0, 150.00),
  (931, 9314, '103', '1', '55', '2026-10-08', 'A', 'A', '00', 0, 7949, 'EX', 'BA', '44.211.300', 800.00, 0, 0, 0, 0, 800.00, 0, 0, 0, 800.00),
  (931, 9315, '104', '1', '55', '2026-10-09', 'C', 'C', '02', 0, 5102, 'BA', 'BA', '44.211.300', 500.00, 500.00, 500.00, 90.00, 0, 0, 60.00, 10.00, 18, 500.00),
  (933, 9316, '301', '1', '55', '2026-10-12', 'A', 'A', '00', 0, 5405, 'BA', 'BA', '44.211.300', 300.00, 0, NULL, 0, 0, 300.00, 0, 0, 0, 300.00),
  (931, 9317, '105', '1', '55', '2026-10-14', 'A', 'A', '00', 1, 5949, 'BA', 'BA', '44.211.300', 70.00, 0, 0, 0, 0, 70.00, 0, 0, 0, 70.00),
  (931, 9318, '106', '1', '55', '2026-11-01', 'A', 'A', '00', 0, 5102, 'BA', 'BA', '44.211.300', 999.00, 999.00, 999.00, 0, 0, 0, 0, 0, 18, 999.00);

INSERT INTO norva_fis.carga_nota_entrada_icms (codigo_empresa, id_nota_fiscal, documento, serie, modelo, data_emissao,
  data_saida_entrada, situacao_nfe, cod_sit, isenta_valor_contabil, cfop, uf, uf_empresa, inscricao_empresa, origem,
  valor_contabil, base_calculo_icms, valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st,
  aliquota_icms, total_item, imprime_nota_devolucao)
VALUES
  (931, 9321, '5001', '1', '55', '2026-10-01', '2026-10-03', 'A', '00', 0, 2102, 'MG', 'BA', '44.211.300', NULL, 500.00, 500.00, 35.00, 0, 0, 0, 0, 7, 500.00, 0),
  (931, 9322, '5002', '1', '55', '2026-10-04', '2026-10-04', 'A', '00', 0, 1556, 'BA', 'BA', '44.211.300', NULL, 120.00, 0, 0, 0, 120.00, 0, 0, 0, 120.00, 0),
  (931, 9323, '5003', '1', '55', '2026-10-05', '2026-10-06', 'A', '00', 0, 2551, 'GO', 'BA', '44.211.300', NULL, 3000.00, 3000.00, 360.00, 0, 0, 0, 0, 12, 3000.00, 0),
  (931, 9324, '5004', '1', '55', '2026-10-07', '2026-10-07', 'A', '00', 0, 1102, 'BA', 'BA', '44.211.300', 'FE', 400.00, 400.00, 0, 50.00, 0, 0, 0, 0, 400.00, 0),
  (931, 9325, '5005', '1', '55', '2026-10-08', '2026-10-10', 'A', '00', 0, 3102, 'EX', 'BA', '44.211.300', NULL, 900.00, 900.00, 162.00, 0, 0, 0, 0, 18, 900.00, 0),
  (932, 9326, '7001', '1', '55', '2026-10-09', '2026-10-09', 'A', '00', 0, 1949, 'BA', 'BA', '44.211.300', NULL, 50.00, 0, 0, 0, -12.34, 0, 0, 0, 50.00, 0),
  (931, 9327, '5006', '1', '55', '2026-10-11', '2026-10-12', 'A', '00', 0, 2403, 'PE', 'BA', '44.211.300', NULL, 600.00, 500.00, 60.00, 0, 0, 550.00, 45.67, 12, 600.00, 0),
  (931, 9328, '5007', '1', '55', '2026-10-13', '2026-10-13', 'G', '04', 0, 1102, 'BA', 'BA', '44.211.300', NULL, 90.00, 90.00, 16.20, 0, 0, 50.00, 9.00, 18, 90.00, 0),
  (931, 9329, '5008', '1', '55', '2026-10-30', '2026-11-02', 'A', '00', 0, 1102, 'BA', 'BA', '44.211.300', NULL, 777.00, 777.00, 0, 0, 0, 0, 0, 0, 777.00, 0),
  (931, 9330, '5009', '1', '55', '2026-10-01', '2026-09-30', 'A', '00', 0, 1403, 'BA', 'BA', '44.211.300', NULL, 210.00, 210.00, 37.80, 0, 0, 0, 0, 18, 210.00, 0),
  (931, 9331, '5010', '1', '55', '2026-10-15', '2026-10-15', 'A', '00', 0, 1202, 'BA', 'BA', '44.211.300', 'FE', 80.00, 80.00, 0, 0, 0, 0, 0, 0, 80.00, 1);

-- PGVAT: the participants (one with a registration that fails the check, a person, one abroad),
-- the documents' EFD columns and their items.
INSERT INTO norva.config_norva (ativa_log_auditoria, permite_alt_periodo_apuracao, validar_inscricao_estadual)
SELECT 0, 'N', 1 WHERE NOT EXISTS (SELECT 1 FROM norva.config_norva);
UPDATE norva.config_norva SET validar_inscricao_estadual = 1;
INSERT INTO norva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cnpj, cpf, inscricao_estadual, uf,
  codigo_municipio, endereco, numero, bairro, cep, codigo_pais, telefone)
VALUES
  (9351, 'F-9351', 'Frigorífico Triângulo | Carnes Ltda', 'J', '77.889.900/0001-66', NULL, '0623079040081', 'MG', 3170206,
   'Av. Rondon Pacheco', '4500', 'Tibery', '38405-142', 1058, '(34) 3211-0000'),
  (9352, 'F-9352', 'Distribuidora Capibaribe Ltda', 'J', '24.681.357/0001-90', NULL, '1234', 'PE', 2611606,
   'Rua da Aurora', '88', 'Boa Vista', '50050-000', 1058, NULL),
  (9353, 'C-9353', 'João Batista Souza', 'F', NULL, '123.456.789-09', 'ISENTO', 'BA', 2927408,
   'Rua Chile', '12', 'Centro', '40020-000', 1058, '(71) 99876-5432'),
  (9354, 'C-9354', 'Importadora Tejo Lda', 'E', NULL, NULL, NULL, 'EX', NULL, 'Rua Augusta', '200', 'Baixa', NULL, 1600, NULL),
  (9355, 'F-9355', 'Cerealista Planalto Ltda', 'J', '35.791.246/0001-08', NULL, '10.987.654-7', 'GO', 5208707,
   'Av. Anhanguera', '1500', 'Setor Central', '74043-010', 1058, '(62) 3224-1000');

UPDATE norva_fis.carga_nota_entrada_icms SET valor_total = valor_contabil, quantidade = 10, unidade_medida = 'KG',
  descricao = 'Carne bovina resfriada', codigo_material = 501, ncm = '0201.30.00',
  chave_acesso = '29261013937065000100550010000' || lpad(documento, 6, '0') || '100000000';
UPDATE norva_fis.carga_nota_entrada_icms SET id_entidade = e.id
  FROM (VALUES (9321, 9351), (9322, 9353), (9323, 9355), (9324, 9353), (9325, 9354), (9326, 9351), (9327, 9352),
               (9328, 9351), (9329, 9351), (9330, 9353), (9331, 9353)) e(nota, id)
 WHERE id_nota_fiscal = e.nota;
UPDATE norva_fis.carga_nota_entrada_icms SET codigo_material = 777, descricao = 'Balcão refrigerado', unidade_medida = 'UN',
  quantidade = 1, ncm = NULL WHERE id_nota_fiscal = 9323;
UPDATE norva_fis.carga_nota_entrada_icms SET codigo_produto = 'M120', descricao = 'Feijão carioca', unidade_medida = 'SC 60',
  quantidade = 2.5678, ncm = '07133399' WHERE id_nota_fiscal IN (9324, 9330);
UPDATE norva_fis.carga_nota_entrada_icms SET cod_sit = '08', registro_efd = 'C100' WHERE id_nota_fiscal = 9331;
UPDATE norva_fis.carga_nota_entrada_icms SET quantidade = 0.0004 WHERE id_nota_fiscal = 9326;

UPDATE norva_fis.carga_nota_saida_icms SET valor_total = valor_contabil, quantidade = 5, unidade_medida = 'KG',
  descricao = 'Charque bovino', codigo_produto = '3001', ncm = '02102000', valor_frete = 0,
  chave_acesso = '29261013937065000100550010000' || lpad(documento, 6, '0') || '200000000';
UPDATE norva_fis.carga_nota_saida_icms SET id_entidade = e.id
  FROM (VALUES (9311, 9353), (9312, 9352), (9313, 9351), (9314, 9354), (9315, 9351), (9316, 9353), (9317, 9353),
               (9318, 9353)) e(nota, id)
 WHERE id_nota_fiscal = e.nota;
UPDATE norva_fis.carga_nota_saida_icms SET valor_frete = 35.50, aliquota_icms = 7.5, codigo_produto = 'M3002',
  descricao = E'Linguiça\r\ntoscana | defumada' WHERE id_nota_fiscal = 9312;

-- DIME: the head company is its own establishment (its configuration covers it), the ST
-- assessment, the register-54 exits, recipients of every kind and booked entry notes with tax lines.
INSERT INTO norva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (931, 931, 0);
UPDATE norva_fis.apuracao_icms SET ano = 2026, mes = 10 WHERE id_apuracao_icms = 9301;
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_credor_periodo_anterior,
  imposto_recolher, saldo_credor_transportar)
VALUES (93011, 9301, 'BA', 54.00, 4.00, 50.00, 0);
UPDATE norva_fis.carga_nota_saida_icms SET registro_54 = 1, tipo_registro_54 = 'I', vlr_ipi_item = 20.00 WHERE id_nota_fiscal = 9312;
UPDATE norva_fis.carga_nota_saida_icms SET tipo_entidade = 'J', rg_inscricao = '032141840';
UPDATE norva_fis.carga_nota_saida_icms SET tipo_entidade = 'F', rg_inscricao = NULL WHERE id_nota_fiscal = 9311;
UPDATE norva_fis.carga_nota_saida_icms SET tipo_entidade = 'E', rg_inscricao = NULL WHERE id_nota_fiscal = 9314;
UPDATE norva_fis.carga_nota_saida_icms SET rg_inscricao = 'ISENTO' WHERE id_nota_fiscal = 9316;
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao, livro_fiscal, isenta_valor_contabil) VALUES
  (9301, 'Compra para comercialização', 1, 0), (9302, 'Remessa sem valor fiscal', 0, 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, id_fornecedor, data_livro,
  data_emissao, data_saida_entrada, codigo_categoria, situacao, valor_total)
VALUES (93401, 931, '5001', 9351, '2026-10-03', '2026-10-03', '2026-10-03', 9301, 'A', 500.00),
       (93402, 931, '5006', 9352, '2026-10-12', '2026-10-12', '2026-10-12', 9301, 'A', 600.00),
       (93403, 931, '5090', 9351, '2026-10-20', '2026-10-20', '2026-10-20', 9302, 'A', 100.00),
       (93404, 931, '5091', 9351, '2026-10-21', '2026-10-21', '2026-10-21', 9301, 'C', 100.00);
INSERT INTO norva_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,
  codigo_tipo_tributacao, base_calculo, imposto_creditado)
VALUES (1, 93401, 11, 1, 500.00, 0), (2, 93401, 2, 1, 0, 25.00), (3, 93401, 2, 1, 0, 25.00),
       (4, 93402, 1, 5, 550.00, 45.67), (5, 93403, 2, 1, 0, 9.00), (6, 93404, 2, 1, 0, 8.00);

-- DIEF: an Anexo III row, the operations under tax substitution with their natures.
INSERT INTO norva_fis.dief_anexo_iii (id_dief_anexo_iii, id_apuracao_icms, id_dief_outras_obrigacoes, valor, ressarcimento, valor_total)
VALUES (93501, 9301, 2, 100.00, 30.00, 70.00);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao, operacao_st_dief) VALUES
  ('2403', 'Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária', 1),
  ('6102', 'Venda de mercadoria adquirida ou recebida de terceiros', 1)
ON CONFLICT (cfop) DO UPDATE SET operacao_st_dief = EXCLUDED.operacao_st_dief;
UPDATE norva_fis.carga_nota_entrada_icms SET operacao_st_dief = 1, tipo_natureza = 'FE', valor_icms_st_total = 45.67,
  cpf_cnpj = '24.681.357/0001-90', tipo_entidade = 'J' WHERE id_nota_fiscal = 9327;
UPDATE norva_fis.carga_nota_saida_icms SET operacao_st_dief = 1, tipo_natureza = 'DE', valor_icms_st_total = 54.00,
  cpf_cnpj = '24.681.357/0001-90' WHERE id_nota_fiscal = 9312;

-- The documents above into the document tables.
SELECT norva_fis.carrega_documentos_icms();

-- The native notes of the documents (the books' quadros of the DIME take only these).
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, id_entidade,
  data_emissao, data_saida_entrada, situacao, cfop)
SELECT 800000 + n.id_nota_fiscal, n.codigo_empresa, n.id_nota_fiscal, n.documento, n.id_entidade, n.data_emissao,
       n.data_saida_entrada, 'A', n.cfop
  FROM norva_nfe.nota_fiscal n
 WHERE n.tipo_documento = 0 AND NOT EXISTS (SELECT 1 FROM norva_mat.nota_entrada e WHERE e.id_nota_fiscal = n.id_nota_fiscal);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade,
  data_emissao, cfop, situacao)
SELECT 800000 + n.id_nota_fiscal, n.codigo_empresa, n.id_nota_fiscal, n.documento, n.serie, n.id_entidade, n.data_emissao,
       n.cfop, 'A'
  FROM norva_nfe.nota_fiscal n
 WHERE n.tipo_documento = 1 AND NOT EXISTS (SELECT 1 FROM norva_mat.nota_saida s WHERE s.id_nota_fiscal = n.id_nota_fiscal);
-- The interstate sale's order category feeds record 54 and the books; its product item as the
-- NF-e carried it (quadro 11).
INSERT INTO norva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, registro_54, livro_fiscal, tipo_registro_54)
VALUES (9301, 'Venda interestadual', 1, 1, 'I');
UPDATE norva_mat.nota_saida SET sequencial_categoria_pedido = 9301 WHERE id_nota_fiscal = 9312;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, tipo_unidade)
VALUES (9301, 'M3002', 'Linguiça toscana defumada', NULL, 'U');
INSERT INTO norva_fin.cliente (codigo_cliente, id_entidade) VALUES (9352, 9352);
INSERT INTO norva_ven.item_saida_produto (id_item_nota, sequencial_nota_saida, codigo_produto, quantidade, valor_unitario,
  valor_ipi, aliquota_icms, valor_icms_nfe, base_calculo_icms_st)
SELECT i.id_item_nota, 809312, 9301, 5, 400.00, 20.00, 12, 240.00, 300.00 FROM norva_nfe.item_nota i WHERE i.id_nota_fiscal = 9312;
