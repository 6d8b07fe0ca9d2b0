-- A small SP company group (901 and 902 share CNPJ and registration) with October 2026:
-- intrastate and interstate exits and entries, a free-trade-zone exit, a cancelled note, a
-- transport service with its CT-e, a producer's purchase, an export, Null and negative values,
-- an assessment with refund rows and a partial assessment.
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cidade, endereco, numero,
  bairro, cep, fone, fax, diretor, versao_pref, versao_front_end)
VALUES
  (901, 'Atacadista Bandeirante & Filhos Ltda', '55.566.677/0001-83', '333.222.111.551', 'SP', 'Campinas',
   'Rua Barão de Jaguara', '900', 'Centro', '13015-001', '(19) 3232-1000', '(19) 3232-1001', 'Helena Prado', '0200', '4.1'),
  (902, 'Atacadista Bandeirante & Filhos Ltda - CD', '55.566.677/0001-83', '333.222.111.551', 'SP', 'Campinas',
   'Rua Barão de Jaguara', '902', 'Centro', '13015-001', NULL, NULL, NULL, '0210', '4.1');

INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno, efd_gia, dief) VALUES
  (901, 'Ressarcimento - substituição tributária', '2.18', NULL, 'C', 0, 1, 0),
  (902, 'Outros créditos - transferência de saldo', '2.99', 'Art. 61 do RICMS/SP, crédito recebido em transferência', 'C', 0, 1, 0),
  (903, 'Estorno - saídas isentas', '3', NULL, 'D', 1, 1, 0),
  (904, 'Crédito usado só na DIEF', '7.05', NULL, 'C', 0, 1, 1);

INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, saldo_credor_periodo_anterior, data_fechamento, utiliza_data_averbacao_1100)
VALUES (9001, 901, 'P', '2026-10-01', '2026-10-31', 1234.567, '2026-11-05', 0),
       (9002, 901, 'S', '2026-10-01', '2026-10-31', NULL, '2026-11-05', 0);
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor) VALUES
  (90001, 9001, 901, 150.00), (90002, 9001, 902, 75.50), (90003, 9002, 903, 10.00),
  (90004, 9001, 901, 20.00), (90005, 9001, 904, 30.00), (90006, 9001, 902, 0);
INSERT INTO norva_fis.ressarcimento (id_ressarcimento, id_apuracao_icms_item, tipo_tabela, ie, nota_fiscal, valor, codigo_autorizacao,
  data_inicial, data_final) VALUES
  (901, 90001, 'Q25', '110.042.490.114', 1002, 60.00, NULL, NULL, NULL),
  (902, 90001, 'Q25', '0012.345', 1003, 40.00, NULL, NULL, NULL),
  (903, 90001, 'Q26', '110.042.490.114', 1003, 50.00, NULL, '2026-08-01', '2026-09-30'),
  (904, 90004, 'Q25', '110.042.490.114', 1001, 20.00, NULL, NULL, NULL),
  (905, 90001, 'Q27', '110.042.490.114', 4521, 12.50, NULL, NULL, NULL);

INSERT INTO norva_fis.cte (id_cte, sequencial_nota_saida, numero, serie, data_emissao) VALUES (901, 5005, 77, '1', '2026-10-20');
INSERT INTO norva_ven.invoice (id_invoice, numero_re, numero_declaracao_exp, data_bl, data_averbacao_sd)
VALUES (901, '12/3456789-001SP', '2261234567', '2026-10-25', '2026-11-03');
INSERT INTO norva_ven.container (id_container, id_invoice, sequencial_pedido, numero_re, situacao) VALUES (901, 901, 70, NULL, 'A');
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao, data_emissao)
VALUES (5003, 901, '1003', 70, 'A', '2026-10-12');

INSERT INTO norva_fis.carga_nota_saida_icms (codigo_empresa, id_nota_fiscal, sequencial_nota, documento, serie, especie, modelo,
  data_emissao, situacao_nfe, cod_sit, isenta_valor_contabil, cfop, uf, uf_empresa, cpf_cnpj, rg_inscricao, tipo_entidade,
  nome_municipio, codigo_gia, codigo_domicilio_tributario, valor_total, valor_contabil, base_calculo_icms, valor_icms,
  valor_icms_isentas, valor_icms_outras, valor_icms_st, aliquota_icms, vlr_ipi_item)
VALUES
  (901, 1, 5001, '1001', '1', 'NFE', '55', '2026-10-05', 'A', '00', 0, 5102, 'SP', 'SP', '12.312.312/0001-10', '110.042.490.114', 'J',
   'Campinas', 100, NULL, 1000.00, 1000.00, 1000.00, 180.00, 0, 0, 0, 18, 0),
  (901, 2, 5002, '1002', '1', 'NFE', '55', '2026-10-08', 'A', '00', 0, 6109, 'AM', 'SP', '04.123.456/0001-08', '041234567', 'J',
   'Manaus', NULL, 255, 500.00, 500.00, 0, 0, 500.00, 0, 0, 0, 0),
  (901, 3, 5003, '1003', '1', 'NFE', '55', '2026-10-12', 'A', '00', 0, 6102, 'RJ', 'SP', '45.645.645/0001-10', '12345678', 'J',
   'Rio de Janeiro', NULL, NULL, 2050.00, 2000.00, 2000.00, 240.00, 0, NULL, 50.00, 12, 35.00),
  (901, 3, 5003, '1003', '1', 'NFE', '55', '2026-10-12', 'A', '00', 0, 6102, 'RJ', 'SP', '45.645.645/0001-10', '12345678', 'J',
   'Rio de Janeiro', NULL, NULL, 2050.00, NULL, NULL, NULL, NULL, NULL, NULL, 12, NULL),
  (901, 4, 5004, '1004', '1', 'NFE', '55', '2026-10-15', 'C', '02', 0, 5102, 'SP', 'SP', '12.312.312/0001-10', NULL, 'J',
   'Campinas', 100, NULL, 999.00, 999.00, 999.00, 179.82, 0, 0, 0, 18, 0),
  (901, 5, 5005, '1005', '1', 'NFE', '55', '2026-10-20', 'A', '00', 0, 5353, 'SP', 'SP', '98.798.798/0001-63', NULL, 'J',
   'Sorocaba', 200, NULL, 350.00, 350.00, 350.00, 42.00, 0, 0, 0, 12, 0),
  (902, 6, 5006, '2001', '1', 'NFE', '55', '2026-10-21', 'A', '00', 0, 5102, 'SP', 'SP', '12.312.312/0001-10', NULL, 'J',
   'Campinas', 100, NULL, 100.00, 100.00, 100.00, 18.00, 0, 0, 0, 18, 0),
  (901, 7, 5007, '1007', '1', 'NFE', '55', '2026-10-22', 'A', '00', 0, 5927, 'SP', 'SP', NULL, NULL, NULL,
   'Campinas', 100, NULL, 80.00, 80.00, 0, 0, 0, 80.00, 0, 0, 0);

INSERT INTO norva_fis.carga_nota_entrada_icms (codigo_empresa, id_nota_fiscal, sequencial_nota, documento, serie, especie, modelo,
  data_saida_entrada, data_emissao, situacao_nfe, cod_sit, cfop, uf, uf_empresa, cpf_cnpj, rg_inscricao, tipo_entidade,
  nome_municipio, codigo_gia, codigo_gia_dest, origem, valor_total, valor_contabil, base_calculo_icms, valor_icms,
  valor_icms_isentas, valor_icms_outras, valor_icms_st, aliquota_icms, valor_icms_outras_gia, valor_ipi_outras_gia,
  valor_icms_st_substituido)
VALUES
  (901, 11, 6001, '501', '1', 'NFE', '55', '2026-10-03', '2026-10-02', 'A', '00', 2102, 'MG', 'SP', '77.889.900/0001-66', '0623079040081', 'J',
   'Uberlândia', NULL, NULL, NULL, 800.00, 800.00, 800.00, 96.00, 0, 12.34, 0, 12, 10.00, 4.00, 0),
  (901, 12, 6002, '502', '1', 'NFE', '55', '2026-10-09', '2026-10-09', 'A', '00', 1102, 'SP', 'SP', '123.456.789-09', NULL, 'F',
   'Campinas', 100, 100, 'FE', 300.00, 300.00, 0, 0, 300.00, 0, 0, 0, 0, 0, 0),
  (901, 13, 6003, '503', '1', 'CTE', '57', '2026-10-10', '2026-10-10', 'A', '00', 1352, 'SP', 'SP', '33.221.100/0001-05', NULL, 'J',
   'Campinas', 100, NULL, NULL, 120.00, 120.00, 120.00, 14.40, 0, 0, 0, 12, 0, 0, 0);

-- A company in Mato Grosso do Sul with its October 2026.
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cidade, endereco, numero,
  bairro, cep, fone, versao_pref, versao_front_end)
VALUES (903, 'Frigorífico Pantanal Ltda', '98.798.798/0001-63', '28.123.456-6', 'MS', 'Campo Grande',
        'Avenida Afonso Pena', '1500', 'Centro', '79002-070', '(67) 3321-5000', '0200', '4.1');
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, tipo, estorno, efd_gia, dief) VALUES
  (905, 'Crédito presumido', '7.01', 'C', 0, 1, 0),
  (906, 'Estorno de débito', '8.01', 'D', 1, 1, 0),
  (907, 'Outros créditos - incentivo', '12.3', 'C', 0, 1, 0);
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, valor_saida,
  valor_entrada, total_debito, total_credito, saldo_devedor, imposto_recolher, saldo_credor_transportar, deducao, data_fechamento)
VALUES (9031, 903, 'P', '2026-10-01', '2026-10-31', 660.00, 120.00, 660.00, 215.00, 445.00, 445.00, 0, 0, '2026-11-05');
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor) VALUES
  (90311, 9031, 905, 80.00), (90312, 9031, 906, 15.00), (90313, 9031, 907, 20.00);
INSERT INTO norva_fis.carga_nota_saida_icms (codigo_empresa, id_nota_fiscal, documento, serie, especie, data_emissao, situacao_nfe,
  isenta_valor_contabil, cfop, uf, uf_empresa, cpf_cnpj, valor_total, valor_contabil, base_calculo_icms, valor_icms,
  valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st, aliquota_icms)
VALUES
  (903, 31, '3001', '1', 'NFE', '2026-10-04', 'A', 0, 5101, 'MS', 'MS', '12.312.312/0001-10', 2500.00, 2500.00, 2500.00, 425.00, 0, 0, 0, 0, 17),
  (903, 32, '3002', '1', 'NFE', '2026-10-06', 'A', 0, 6101, 'SP', 'MS', '45.645.645/0001-10', 1950.00, 1950.00, 1950.00, 234.00, 0, 0, 300.00, 45.00, 12),
  (903, 33, '3003', '1', 'NFE', '2026-10-07', 'A', 0, 5101, 'MS', 'MS', '12.312.312/0001-10', 100.00, 100.00, 100.00, 17.00, 0, 0, 0, 0, 17);
INSERT INTO norva_fis.carga_nota_entrada_icms (codigo_empresa, id_nota_fiscal, documento, serie, especie, data_saida_entrada,
  situacao_nfe, cfop, uf, uf_empresa, cpf_cnpj, valor_total, valor_contabil, base_calculo_icms, valor_icms,
  valor_icms_isentas, valor_icms_outras, aliquota_icms, base_calculo_icms_diferencial, valor_icms_diferencial, aliquota_icms_diferencial)
VALUES
  (903, 34, '801', '1', 'NFE', '2026-10-10', 'A', 2551, 'SP', 'MS', '77.889.900/0001-66', 1000.00, 1000.00, 1000.00, 70.00, 0, 0, 7, 1000.00, 100.00, 10),
  (903, 35, '802', '1', 'NFE', '2026-10-12', 'A', 2102, 'GO', 'MS', '33.221.100/0001-05', 500.00, 500.00, 500.00, 60.00, 0, NULL, 12, NULL, NULL, NULL);

-- A company in Mato Grosso whose name holds an ampersand, with stock of earlier months.
INSERT INTO norva_fin.cidade (id_cidade, descricao, uf, codigo_gia) VALUES (5103403, 'Cuiabá', 'MT', 8907);
INSERT INTO norva_fin.cep (cep, codigo_cidade) VALUES ('78005-000', 5103403);
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cidade, cep, fone,
  versao_pref, versao_front_end, tipo_contribuinte, escrita_contabil_regular, data_jucemat, data_sefaz, cnae)
VALUES (904, 'Agropecuária Cerrado & Cia <Ltda>', '45.645.645/0001-10', '00.130.000.01-9', 'MT', 'Cuiabá', '78005-000',
        '(65) 3624-7000', '0200', '2.0.5', '1', 'S', '2010-03-15', '2010-04-01', '0111-3/01');
INSERT INTO norva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_crc)
VALUES (904, '2026-01-01', '2026-12-31', 'Paulo Contábil', 'MT-012345/O-7');
INSERT INTO norva_mat.material (codigo_material, descricao, codigo_familia, tipo_material) VALUES
  (4001, 'Milho em grão', 40, 'M'), (4002, 'Adubo NPK', 41, 'M');
INSERT INTO norva_fis.classificacao_material_gia (id_classificacao, codigo_empresa, codigo_familia, tipo) VALUES
  (1, NULL, 40, 'ME'), (2, 904, 41, 'MC');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final, valor_saida,
  valor_entrada, saldo_devedor, data_fechamento)
VALUES (9041, 904, 'P', '2026-10-01', '2026-10-31', 300.00, 96.00, 204.00, '2026-11-05');
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor) VALUES
  (90411, 9041, 905, 12.00);
INSERT INTO norva_fis.carga_nota_entrada_icms (codigo_empresa, id_nota_fiscal, documento, data_saida_entrada, situacao_nfe,
  cfop, uf, codigo_material, valor_contabil, base_calculo_icms, valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_ipi)
VALUES
  (904, 41, '901', '2026-09-10', 'A', 1102, 'MT', 4001, 1000.00, 1000.00, 120.00, 0, 0, 0),
  (904, 42, '902', '2026-10-05', 'A', 2101, 'GO', 4001, 800.00, 800.00, 96.00, 0, 0, 0),
  (904, 43, '903', '2026-10-06', 'A', 1556, 'MT', 4002, 150.00, 0, 0, 0, 150.00, 0);
INSERT INTO norva_fis.carga_nota_saida_icms (codigo_empresa, id_nota_fiscal, documento, data_emissao, situacao_nfe,
  isenta_valor_contabil, cfop, uf, codigo_material, valor_contabil, base_calculo_icms, valor_icms, valor_icms_isentas, valor_icms_outras)
VALUES
  (904, 44, '5001', '2026-10-20', 'A', 0, 6101, 'SP', 4001, 2500.00, 2500.00, 300.00, 0, 0);

-- Sintegra flags of the group's documents: items with products, an ST sale, a transport
-- service (record 70/71, one without its note's sequence), a person without CPF/CNPJ, an
-- item without CFOP, GRF entries and an entry category that asks for them.
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao, registro_88_grf, livro_fiscal) VALUES (901, 'Compra GRF', 1, 1);
INSERT INTO norva_fis.carga_nota_saida_icms (codigo_empresa, id_nota_fiscal, sequencial_nota, documento, serie, especie, modelo,
  data_emissao, situacao_nfe, isenta_valor_contabil, cfop, uf, uf_empresa, cpf_cnpj, tipo_entidade, valor_contabil, total_item,
  quantidade, codigo_produto, registro_54, tipo_registro_54)
VALUES (901, 8, 5008, '1008', '1', 'NFE', '55', '2026-10-23', 'A', 0, NULL, 'SP', 'SP', '12.312.312/0001-10', 'J', 0, 15.00, 1, 'P9', 1, 'I');
UPDATE norva_fis.carga_nota_saida_icms SET registro_50 = 1, registro_51 = 1, incide_ipi = CASE WHEN vlr_ipi_item > 0 THEN 1 ELSE 0 END,
       registro_54 = 1, tipo_registro_54 = 'I', registro_75 = 1, tipo_registro_75 = 'I', codigo_produto = 'P' || id_nota_fiscal,
       descricao = 'Arroz agulhinha tipo 1' || E'\r\n' || '   fardo 30 kg ', unidade_medida = 'FD', codigo_ncm = '10063021',
       quantidade = 12.5, total_item = valor_contabil, valor_desconto = 0, cst_icms = '000'
 WHERE codigo_empresa IN (901, 902) AND cfop IS NOT NULL;
UPDATE norva_fis.carga_nota_saida_icms SET tipo_entidade = 'F' WHERE documento = '1007';
UPDATE norva_fis.carga_nota_saida_icms SET registro_53 = 1, base_calculo_icms_st = 416.67 WHERE documento = '1003';
UPDATE norva_fis.carga_nota_saida_icms SET registro_70 = 1, registro_71 = 1, serie = 'D1', rg_inscricao = '798.798.798.110' WHERE documento = '1005';
UPDATE norva_fis.carga_nota_saida_icms SET registro_70 = 1, registro_71 = 1, sequencial_nota = NULL WHERE documento = '2001';
UPDATE norva_fis.carga_nota_entrada_icms SET registro_50 = 1, registro_54 = 1, tipo_registro_54 = 'I', registro_75 = 1,
       tipo_registro_75 = 'I', codigo_produto = 'M' || id_nota_fiscal, descricao = 'Insumo ' || documento, unidade_medida = 'KG',
       quantidade = 100, total_item = valor_contabil, cst_icms = '090', valor_frete = CASE WHEN documento = '501' THEN 25.00 END,
       registro_88_grf = CASE WHEN documento = '501' THEN 1 ELSE 0 END, cnpj_empresa = '55.566.677/0001-83',
       inscricao_empresa = '333.222.111.551'
 WHERE codigo_empresa = 901;

-- A voided CT-e range, and a product with stock and a stock price for the inventory records.
INSERT INTO norva_fis.inutilizacao_cte (id_inutilizacao, codigo_empresa, data_criacao, serie, numero_inicial, numero_final)
VALUES (901, 901, '2026-10-14', '1', 88, 89);
INSERT INTO norva_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) VALUES (901, '10063021');
INSERT INTO norva_mat.material (codigo_material, descricao, codigo_familia, tipo_material, id_classificacao_fiscal)
VALUES (9101, 'Arroz agulhinha tipo 1', 90, 'M', 901);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida)
VALUES (9001, '7891000100103', 'Arroz agulhinha tipo 1 fardo 30 kg', 9101, 'FD');
INSERT INTO norva_ven.parametros (codigo_empresa, tabela_preco_estoque) VALUES (901, 1);
INSERT INTO norva_ven.tabela_preco_item VALUES (1, 9001, '2026-01-01', 11.50), (1, 9001, '2026-09-01', 12.3456);
UPDATE norva_fis.carga_nota_entrada_icms SET codigo_material = 9101 WHERE codigo_empresa = 901 AND documento = '501';
UPDATE norva_fis.carga_nota_saida_icms SET codigo_material = 9101 WHERE codigo_empresa = 901 AND documento = '1001';

-- The GRF purchase's note in the materials module, its supplier and carrier.
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, uf) VALUES (9901, 'Cerealista Triângulo Ltda', '77.889.900/0001-66', 'MG');
INSERT INTO norva_mat.fornecedor (id_entidade, situacao) VALUES (9901, 'A');
INSERT INTO norva_ven.transportadora (id_transportadora, nome, cgc, uf, inscricao_estadual, placa_veiculo, uf_placa)
VALUES (9901, 'Transportes Rápido Oeste', '33.221.100/0001-05', 'SP', '110.042.490.114', 'ABC 1D23', 'SP');
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie_nota, especie, data_livro,
  data_emissao, data_saida_entrada, situacao,
  codigo_categoria, id_fornecedor, tipo_frete, id_transportadora, placa_veiculo, uf_placa, id_modalidade_transporte)
VALUES (6001, 901, '501', '1', 'NFE', '2026-10-03', '2026-10-02', '2026-10-03', 'A', 901, 9901, 'F', 9901, 'XYZ 9K88', 'MG', 1);

-- A freight bill of the transport service, taken in Sorocaba, and a bill issued as its own note.
INSERT INTO norva_fin.cidade (id_cidade, descricao, uf, codigo_gia) VALUES (3552205, 'Sorocaba', 'SP', 300);
INSERT INTO norva_pec.frete_ctrc (id_frete_ctrc, data_emissao, numero_ctrc, sequencial_nota_saida_frete, id_cidade_coleta, valor_total)
VALUES (901, '2026-10-20', NULL, 5005, 3552205, 350.00), (902, '2026-10-25', '1009', NULL, 3552205, 90.00);
INSERT INTO norva_fis.carga_nota_saida_icms (codigo_empresa, id_nota_fiscal, sequencial_nota, documento, serie, especie, modelo,
  data_emissao, situacao_nfe, isenta_valor_contabil, cfop, uf, uf_empresa, cpf_cnpj, tipo_entidade, nome_municipio, codigo_gia,
  valor_total, valor_contabil, base_calculo_icms, valor_icms, aliquota_icms)
VALUES (901, 9, 5009, '1009', '1', 'CTR', '08', '2026-10-25', 'A', 0, 5352, 'SP', 'SP', '98.798.798/0001-63', 'J', 'Sorocaba', 300,
        90.00, 90.00, 90.00, 10.80, 12);

-- A cattle purchase of the Mato Grosso do Sul company, received and weighed, with the producer's note.
INSERT INTO norva_pec.propriedade_rural (id_propriedade_rural, nome, inscricao_produtor, cep) VALUES (901, 'Fazenda Boa Vista', '283456789', '79200-000');
INSERT INTO norva_pec.ordem_compra_gado (id_ordem_compra_gado, data_ordem) VALUES (901, '2026-10-14');
INSERT INTO norva_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (901, 901);
INSERT INTO norva_pec.pesagem_gado (id_pesagem_gado, id_recebimento_gado, peso) VALUES (901, 901, 16250.000);
INSERT INTO norva_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural, numero_nota_fiscal_produtor)
VALUES (901, 901, 901, '4521');
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie_nota, especie, data_livro,
  data_emissao, data_saida_entrada, situacao, origem, id_ordem_compra_gado, id_propriedade_rural)
VALUES (6036, 903, '803', '1', 'NFE', '2026-10-15', '2026-10-15', '2026-10-15', 'A', 'F', 901, 901);
INSERT INTO norva_fis.carga_nota_entrada_icms (codigo_empresa, id_nota_fiscal, sequencial_nota, documento, serie, especie, data_saida_entrada,
  situacao_nfe, cfop, uf, uf_empresa, cpf_cnpj, tipo_entidade, valor_total, valor_contabil, base_calculo_icms, valor_icms,
  aliquota_icms, codigo_produto, descricao, unidade_medida, quantidade, total_item, registro_88st)
VALUES (903, 36, 6036, '803', '1', 'NFE', '2026-10-15', 'A', 1101, 'MS', 'MS', '529.982.247-25', 'F', 48750.00, 48750.00, 48750.00,
        5850.00, 12, '310', 'Boi gordo para abate', 'CB', 50, 48750.00, 1);

-- The documents above into the document tables.
SELECT norva_fis.carrega_documentos_icms();

-- The transport service with its CT-e was sold in an order category; the export's invoice has
-- its sales order in dollars, billed by the company.
INSERT INTO norva_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (901, 'Venda com frete CIF');
UPDATE norva_mat.nota_saida SET sequencial_categoria_pedido = 901 WHERE sequencial_nota_saida = 5005;
INSERT INTO norva_fin.indice (codigo_indice, descricao, sigla) VALUES (2, 'Dólar americano', 'USD');
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, codigo_indice, codigo_empresa_faturamento) VALUES (901, 2, 901);
UPDATE norva_ven.invoice SET id_ordem_venda = 901 WHERE id_invoice = 901;
-- The export's order is closed.
INSERT INTO norva_ven.pedido (sequencial_pedido, situacao) VALUES (70, 'F');
