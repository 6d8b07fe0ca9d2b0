-- March of 2009, 2010 and 2011 of a small trading company (701) for blocks 0 and C of the first
-- layouts: an NF-e taken with ST and a text that refers to an NF-e issued, an import on model 01, a
-- model 01 sale with titles and vehicle, an NF-e issued and one cancelled, model 02 invoices by day
-- and one by one, an electricity bill taken and one issued, in 2011 an ECF day and a disabled
-- number; a second company (702) of another group without fiscal-year settings.
INSERT INTO norva_fin.cidade VALUES (3550308, 'São Paulo', 'SP', 3550308) ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('01310-100', 3550308, 'Avenida Paulista') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, inscricao_municipal, uf,
  codigo_municipio, cidade, endereco, numero, bairro, cep, telefone, fax, email, tipo_pessoa, perfil_efd)
VALUES (701, 'Empório Paulista de Secos e Molhados Ltda', 'Empório Paulista', '11.444.777/0001-61', '110.042.490.114', '7012',
        'SP', 3550308, 'São Paulo', 'Avenida Paulista', '1000', 'Bela Vista', '01310-100', '(11) 3251-1000', '(11) 3251-1001',
        'fiscal@emporio.example', 'J', 'A'),
       (702, 'Mercearia Bela Vista Ltda', 'Bela Vista', '04.252.011/0001-10', '111.111.110.110', NULL,
        'SP', 3550308, 'São Paulo', 'Rua Augusta', '55', 'Consolação', '01310-100', NULL, NULL, NULL, 'J', 'B');
INSERT INTO norva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_crc, contador_cpf,
  cnpj_escritorio_contabil, end_escritorio_contabil, num_escritorio_contabil, bairro_escritorio_contabil, cep_escritorio_contabil,
  fone_escritorio_contabil, email_escritorio_contabil)
SELECT 701, make_timestamp(y, 1, 1, 0, 0, 0), make_timestamp(y, 12, 31, 0, 0, 0), 'Joana  Prado', '1SP765432/O-1', '529.982.247-25',
       '33.444.555/0001-81', 'Rua Treze de Maio', '80', 'Bela Vista', '01310-100', '(11) 3262-0000', 'joana@prado.example'
  FROM generate_series(2009, 2011) y;
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (97101, 'Atacadista Bandeirante Ltda', '45.997.418/0001-53', NULL, 'SP', 'J', '110.042.490.114', 3550308, 'Rua do Gasômetro',
        '410', 'Brás', '01310-100', 1058),
       (97102, 'Marcos Vinícius Souza', NULL, '111.444.777-35', 'SP', 'F', NULL, 3550308, 'Rua Vergueiro', '10', 'Paraíso',
        '01310-100', 1058),
       (97103, 'Companhia Paulista de Energia', '61.695.227/0001-93', NULL, 'SP', 'J', 'ISENTO', 3550308, 'Rua Bela Cintra', '900',
        'Consolação', '01310-100', 1058);
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, id_classificacao_item_nfe) VALUES
  (9711, 'Azeite extra virgem 500 ml', 'UN', '15091000', NULL), (9712, 'Café torrado 500 g', 'PCT', '09012100', NULL),
  (9713, 'Energia elétrica', 'KWH', '27160000', 97601);
INSERT INTO norva_fis.classificacao_item_nfe VALUES (97601, '0601', 'Energia elétrica - consumo') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('1403', 'Compra para comercialização com ST'), ('3102', 'Compra para comercialização (importação)'),
  ('5102', 'Venda de mercadoria adquirida de terceiros'), ('1253', 'Compra de energia elétrica'),
  ('5258', 'Venda de energia elétrica a não contribuinte'), ('5929', 'Lançamento de operação registrada em ECF'),
  ('1101', 'Compra para industrialização ou produção rural'), ('1401', 'Compra para industrialização com ST'),
  ('5403', 'Venda de mercadoria sujeita a ST como contribuinte substituto')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_fin.especie_titulo (id_especie_titulo, codigo_especie, descricao) VALUES (97, 'DUP', 'Duplicata mercantil')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.modelo_documento_efd VALUES (97, '2D', 'Cupom fiscal emitido por ECF') ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, modelo, numero_serie, serie_nota, id_modelo_documento_efd)
VALUES (97501, 701, '007', 'ECF-IF MP-2100 TH FI', 'BE051110100011200777', 'E07', 97);
INSERT INTO norva_fis.tipo_totalizador_ecf VALUES (97, 'T18,00', 'Tributado 18%', 1), (98, 'F1', 'Substituição tributária', 0)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.reducao_z VALUES (97601, 97501, 701, '2011-03-21', 1, 410, 2301, 95800.00, 62.00);
INSERT INTO norva_fis.reducao_z_item VALUES (97601, 97, 50.00), (97601, 98, 12.00);
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper)
VALUES (97001, 701, '1', 4190, 4190, '2011-03-26 10:00', '1');

INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd,
  importacao, situacao) VALUES
  (97001, 701, 0, '55', '1', '82009', '35090345997418000153550010000820091000970019', '2009-03-04', '2009-03-05', 97101, '00', 1, 1, 0, 210.33, 'Pedido 2009-31 com ST', 'C100', 0, 'C'),
  (97002, 701, 0, '01', '1', '609', NULL, '2009-03-06', '2009-03-07', 97101, '00', 0, 0, 2, 1000.00, NULL, 'C100', 1, 'C'),
  (97003, 701, 1, '01', '1', '709', NULL, '2009-03-10', '2009-03-10', 97101, '00', 0, 1, 0, 300.00, NULL, 'C100', 0, 'F'),
  (97004, 701, 1, '55', '1', '4009', '35090311444777000161550010000040091000970048', '2009-03-12', '2009-03-12', 97101, '00', 0, 0, 0, 90.00, NULL, 'C100', 0, 'F'),
  (97005, 701, 1, '55', '1', '4109', '35090311444777000161550010000041091000970051', '2009-03-13', '2009-03-13', 97101, '02', 0, 0, 0, 45.00, NULL, 'C100', 0, 'C'),
  (97006, 701, 1, '02', 'D1', '301', NULL, '2009-03-15', '2009-03-15', 97102, '00', 0, 0, 9, 30.00, NULL, 'C300', 0, 'F'),
  (97007, 701, 1, '02', 'D1', '302', NULL, '2009-03-15', '2009-03-15', 97102, '02', 0, 0, 9, 15.00, NULL, 'C300', 0, 'F'),
  (97008, 701, 1, '02', 'D1', '303', NULL, '2009-03-15', '2009-03-15', 97102, '00', 0, 0, 9, 45.00, NULL, 'C300', 0, 'F'),
  (97009, 701, 1, '02', 'D2', '519', NULL, '2009-03-18', '2009-03-18', 97102, '00', 0, 0, 9, 60.00, 'Entrega em domicílio', 'C350', 0, 'F'),
  (97010, 701, 0, '06', '1', '101009', NULL, '2009-03-02', '2009-03-03', 97103, '00', 1, 0, 9, 510.00, 'Instalação 71002233', 'C500', 0, 'C'),
  (97011, 701, 1, '06', '1', '29', NULL, '2009-03-28', '2009-03-28', 97102, '00', 0, 0, 9, 85.00, NULL, 'C500', 0, 'F'),
  (97101, 701, 0, '55', '1', '82010', '35100345997418000153550010000820101000971018', '2010-03-04', '2010-03-05', 97101, '00', 1, 1, 0, 210.33, 'Pedido 2010-31 com ST', 'C100', 0, 'C'),
  (97102, 701, 0, '01', '1', '610', NULL, '2010-03-06', '2010-03-07', 97101, '00', 0, 0, 2, 1000.00, NULL, 'C100', 1, 'C'),
  (97103, 701, 1, '01', '1', '710', NULL, '2010-03-10', '2010-03-10', 97101, '00', 0, 1, 0, 300.00, NULL, 'C100', 0, 'F'),
  (97104, 701, 1, '55', '1', '4010', '35100311444777000161550010000040101000971047', '2010-03-12', '2010-03-12', 97101, '00', 0, 0, 0, 90.00, NULL, 'C100', 0, 'F'),
  (97105, 701, 1, '55', '1', '4110', '35100311444777000161550010000041101000971050', '2010-03-13', '2010-03-13', 97101, '02', 0, 0, 0, 45.00, NULL, 'C100', 0, 'C'),
  (97106, 701, 1, '02', 'D1', '301', NULL, '2010-03-15', '2010-03-15', 97102, '00', 0, 0, 9, 30.00, NULL, 'C300', 0, 'F'),
  (97107, 701, 1, '02', 'D1', '302', NULL, '2010-03-15', '2010-03-15', 97102, '02', 0, 0, 9, 15.00, NULL, 'C300', 0, 'F'),
  (97108, 701, 1, '02', 'D1', '303', NULL, '2010-03-15', '2010-03-15', 97102, '00', 0, 0, 9, 45.00, NULL, 'C300', 0, 'F'),
  (97109, 701, 1, '02', 'D2', '520', NULL, '2010-03-18', '2010-03-18', 97102, '00', 0, 0, 9, 60.00, 'Entrega em domicílio', 'C350', 0, 'F'),
  (97110, 701, 0, '06', '1', '101010', NULL, '2010-03-02', '2010-03-03', 97103, '00', 1, 0, 9, 510.00, 'Instalação 71002233', 'C500', 0, 'C'),
  (97111, 701, 1, '06', '1', '30', NULL, '2010-03-28', '2010-03-28', 97102, '00', 0, 0, 9, 85.00, NULL, 'C500', 0, 'F'),
  (97201, 701, 0, '55', '1', '82011', '35110345997418000153550010000820111000972013', '2011-03-04', '2011-03-05', 97101, '00', 1, 1, 0, 210.33, 'Pedido 2011-31 com ST', 'C100', 0, 'C'),
  (97202, 701, 0, '01', '1', '611', NULL, '2011-03-06', '2011-03-07', 97101, '00', 0, 0, 2, 1000.00, NULL, 'C100', 1, 'C'),
  (97203, 701, 1, '01', '1', '711', NULL, '2011-03-10', '2011-03-10', 97101, '00', 0, 1, 0, 300.00, NULL, 'C100', 0, 'F'),
  (97204, 701, 1, '55', '1', '4011', '35110311444777000161550010000040111000972042', '2011-03-12', '2011-03-12', 97101, '00', 0, 0, 0, 90.00, NULL, 'C100', 0, 'F'),
  (97205, 701, 1, '55', '1', '4111', '35110311444777000161550010000041111000972056', '2011-03-13', '2011-03-13', 97101, '02', 0, 0, 0, 45.00, NULL, 'C100', 0, 'C'),
  (97206, 701, 1, '02', 'D1', '301', NULL, '2011-03-15', '2011-03-15', 97102, '00', 0, 0, 9, 30.00, NULL, 'C300', 0, 'F'),
  (97207, 701, 1, '02', 'D1', '302', NULL, '2011-03-15', '2011-03-15', 97102, '02', 0, 0, 9, 15.00, NULL, 'C300', 0, 'F'),
  (97208, 701, 1, '02', 'D1', '303', NULL, '2011-03-15', '2011-03-15', 97102, '00', 0, 0, 9, 45.00, NULL, 'C300', 0, 'F'),
  (97209, 701, 1, '02', 'D2', '521', NULL, '2011-03-18', '2011-03-18', 97102, '00', 0, 0, 9, 60.00, 'Entrega em domicílio', 'C350', 0, 'F'),
  (97210, 701, 0, '06', '1', '101011', NULL, '2011-03-02', '2011-03-03', 97103, '00', 1, 0, 9, 510.00, 'Instalação 71002233', 'C500', 0, 'C'),
  (97211, 701, 1, '06', '1', '31', NULL, '2011-03-28', '2011-03-28', 97102, '00', 0, 0, 9, 85.00, NULL, 'C500', 0, 'F'),
  (97212, 701, 1, '2D', 'E07', '2298', NULL, '2011-03-21', '2011-03-21', NULL, '00', 0, 0, 9, 50.00, NULL, 'C400', 0, 'F'),
  (97213, 701, 1, '2D', 'E07', '2300', NULL, '2011-03-21', '2011-03-21', NULL, '00', 0, 0, 9, 12.00, NULL, 'C400', 0, 'F'),
  (97291, 701, 1, '02', 'D1', '390', NULL, '2011-06-10', '2011-06-10', 97102, '00', 0, 0, 9, 15.00, NULL, 'C300', 0, 'F'),
  (97214, 701, 1, '55', '1', '4295', '35110311444777000161550010000042951000972140', '2011-03-22', '2011-03-22', 97101, '00', 0, 0, 9, 25.00, 'Referente ao cupom fiscal 2299', 'C100', 0, 'F');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, aliquota_icms_st, valor_icms_st,
  cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins,
  tipo_di, numero_di, numero_acdraw, reducao_base_icms) VALUES
  (97501, 97001, 1, 9711, 10, 200.00, '1403', '010', 210.33, 200.00, 18, 36.00, 257.40, 18, 10.33, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6, NULL, NULL, NULL, 0),
  (97502, 97002, 1, 9711, 50, 1000.00, '3102', '100', 1000.00, 1000.00, 18, 180.00, 0, 0, 0, '49', '50', 16.50, '50', 76.00, 1000.00, 1.65, 1000.00, 7.6, 0, '099765432', 0, 0),
  (97503, 97003, 1, 9712, 20, 300.00, '5102', '020', 300.00, 270.00, 18, 48.60, 0, 0, 0, '99', '01', 4.95, '01', 22.80, 300.00, 1.65, 300.00, 7.6, NULL, NULL, NULL, 10),
  (97504, 97004, 1, 9712, 6, 90.00, '5102', '000', 90.00, 90.00, 18, 16.20, 0, 0, 0, '99', '01', 1.48, '01', 6.84, 90.00, 1.65, 90.00, 7.6, NULL, NULL, NULL, 0),
  (97505, 97005, 1, 9712, 3, 45.00, '5102', '000', 45.00, 45.00, 18, 8.10, 0, 0, 0, '99', '01', 0.74, '01', 3.42, 45.00, 1.65, 45.00, 7.6, NULL, NULL, NULL, 0),
  (97506, 97006, 1, 9712, 2, 30.00, '5102', '000', 30.00, 30.00, 18, 5.40, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97507, 97007, 1, 9712, 1, 15.00, '5102', '000', 15.00, 15.00, 18, 2.70, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97508, 97008, 1, 9712, 3, 45.00, '5102', '000', 45.00, 45.00, 18, 8.10, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97509, 97009, 1, 9712, 4, 60.00, '5102', '000', 60.00, 60.00, 18, 10.80, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97510, 97010, 1, 9713, 600, 510.00, '1253', '000', 510.00, 510.00, 18, 91.80, 0, 0, 0, '49', '50', 8.42, '50', 38.76, 510.00, 1.65, 510.00, 7.6, NULL, NULL, NULL, 0),
  (97511, 97011, 1, 9713, 100, 85.00, '5258', '000', 85.00, 85.00, 18, 15.30, 0, 0, 0, '99', '01', 1.40, '01', 6.46, 85.00, 1.65, 85.00, 7.6, NULL, NULL, NULL, 0),
  (97601, 97101, 1, 9711, 10, 200.00, '1403', '010', 210.33, 200.00, 18, 36.00, 257.40, 18, 10.33, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6, NULL, NULL, NULL, 0),
  (97602, 97102, 1, 9711, 50, 1000.00, '3102', '100', 1000.00, 1000.00, 18, 180.00, 0, 0, 0, '49', '50', 16.50, '50', 76.00, 1000.00, 1.65, 1000.00, 7.6, 0, '0910765432', 0, 0),
  (97603, 97103, 1, 9712, 20, 300.00, '5102', '020', 300.00, 270.00, 18, 48.60, 0, 0, 0, '99', '01', 4.95, '01', 22.80, 300.00, 1.65, 300.00, 7.6, NULL, NULL, NULL, 10),
  (97604, 97104, 1, 9712, 6, 90.00, '5102', '000', 90.00, 90.00, 18, 16.20, 0, 0, 0, '99', '01', 1.48, '01', 6.84, 90.00, 1.65, 90.00, 7.6, NULL, NULL, NULL, 0),
  (97605, 97105, 1, 9712, 3, 45.00, '5102', '000', 45.00, 45.00, 18, 8.10, 0, 0, 0, '99', '01', 0.74, '01', 3.42, 45.00, 1.65, 45.00, 7.6, NULL, NULL, NULL, 0),
  (97606, 97106, 1, 9712, 2, 30.00, '5102', '000', 30.00, 30.00, 18, 5.40, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97607, 97107, 1, 9712, 1, 15.00, '5102', '000', 15.00, 15.00, 18, 2.70, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97608, 97108, 1, 9712, 3, 45.00, '5102', '000', 45.00, 45.00, 18, 8.10, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97609, 97109, 1, 9712, 4, 60.00, '5102', '000', 60.00, 60.00, 18, 10.80, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97610, 97110, 1, 9713, 600, 510.00, '1253', '000', 510.00, 510.00, 18, 91.80, 0, 0, 0, '49', '50', 8.42, '50', 38.76, 510.00, 1.65, 510.00, 7.6, NULL, NULL, NULL, 0),
  (97611, 97111, 1, 9713, 100, 85.00, '5258', '000', 85.00, 85.00, 18, 15.30, 0, 0, 0, '99', '01', 1.40, '01', 6.46, 85.00, 1.65, 85.00, 7.6, NULL, NULL, NULL, 0),
  (97701, 97201, 1, 9711, 10, 200.00, '1403', '010', 210.33, 200.00, 18, 36.00, 257.40, 18, 10.33, '49', '50', 3.30, '50', 15.20, 200.00, 1.65, 200.00, 7.6, NULL, NULL, NULL, 0),
  (97702, 97202, 1, 9711, 50, 1000.00, '3102', '100', 1000.00, 1000.00, 18, 180.00, 0, 0, 0, '49', '50', 16.50, '50', 76.00, 1000.00, 1.65, 1000.00, 7.6, 0, '0911765432', 0, 0),
  (97703, 97203, 1, 9712, 20, 300.00, '5102', '020', 300.00, 270.00, 18, 48.60, 0, 0, 0, '99', '01', 4.95, '01', 22.80, 300.00, 1.65, 300.00, 7.6, NULL, NULL, NULL, 10),
  (97704, 97204, 1, 9712, 6, 90.00, '5102', '000', 90.00, 90.00, 18, 16.20, 0, 0, 0, '99', '01', 1.48, '01', 6.84, 90.00, 1.65, 90.00, 7.6, NULL, NULL, NULL, 0),
  (97705, 97205, 1, 9712, 3, 45.00, '5102', '000', 45.00, 45.00, 18, 8.10, 0, 0, 0, '99', '01', 0.74, '01', 3.42, 45.00, 1.65, 45.00, 7.6, NULL, NULL, NULL, 0),
  (97706, 97206, 1, 9712, 2, 30.00, '5102', '000', 30.00, 30.00, 18, 5.40, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97707, 97207, 1, 9712, 1, 15.00, '5102', '000', 15.00, 15.00, 18, 2.70, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97708, 97208, 1, 9712, 3, 45.00, '5102', '000', 45.00, 45.00, 18, 8.10, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97709, 97209, 1, 9712, 4, 60.00, '5102', '000', 60.00, 60.00, 18, 10.80, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97710, 97210, 1, 9713, 600, 510.00, '1253', '000', 510.00, 510.00, 18, 91.80, 0, 0, 0, '49', '50', 8.42, '50', 38.76, 510.00, 1.65, 510.00, 7.6, NULL, NULL, NULL, 0),
  (97711, 97211, 1, 9713, 100, 85.00, '5258', '000', 85.00, 85.00, 18, 15.30, 0, 0, 0, '99', '01', 1.40, '01', 6.46, 85.00, 1.65, 85.00, 7.6, NULL, NULL, NULL, 0),
  (97712, 97212, 1, 9712, 5, 50.00, '5102', '000', 50.00, 50.00, 18, 9.00, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97713, 97213, 1, 9712, 1, 12.00, '5102', '000', 12.00, 12.00, 18, 2.16, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97791, 97291, 1, 9712, 1, 15.00, '5102', '000', 15.00, 15.00, 18, 2.70, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (97714, 97214, 1, 9712, 2, 25.00, '5929', '000', 25.00, 0, 0, 0, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade,
  data_emissao, data_saida) VALUES
  (97901, 701, 97003, '709', '1', 97101, '2009-03-10', '2009-03-10'),
  (98001, 701, 97103, '710', '1', 97101, '2010-03-10', '2010-03-10'),
  (98101, 701, 97203, '711', '1', 97101, '2011-03-10', '2011-03-10'),
  (98112, 701, 97212, '2298', 'E07', NULL, '2011-03-21', '2011-03-21'),
  (98113, 701, 97213, '2300', 'E07', NULL, '2011-03-21', '2011-03-21'),
  (98114, 701, 97214, '4295', '1', 97101, '2011-03-22', '2011-03-22');
UPDATE norva_mat.nota_saida SET sequencial_pdv = 97501 WHERE id_nota_fiscal IN (97212, 97213);
UPDATE norva_mat.nota_saida SET sequencial_pdv = 97501, numero_cupom_fiscal = '2299', data_emissao_cupom_fiscal = '2011-03-22'
 WHERE id_nota_fiscal = 97214;
INSERT INTO norva_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal_referenciada) VALUES (97001, 97004), (97101, 97104), (97201, 97204);
UPDATE norva_nfe.nota_fiscal SET placa = 'FRT2C19', uf_placa = 'SP', quantidade_volumes = 20, peso_bruto = 10.500, peso_liquido = 10.000
 WHERE id_nota_fiscal IN (97003, 97103, 97203);
INSERT INTO norva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, id_especie_titulo, numero_titulo, data_vencimento, valor)
VALUES
  (97001, 701, 97, '709/1', '2009-03-25', 150.00),
  (97002, 701, 97, '709/2', '2009-04-24', 150.00),
  (97101, 701, 97, '710/1', '2010-03-25', 150.00),
  (97102, 701, 97, '710/2', '2010-04-24', 150.00),
  (97201, 701, 97, '711/1', '2011-03-25', 150.00),
  (97202, 701, 97, '711/2', '2011-04-24', 150.00);
INSERT INTO norva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) VALUES (97001, 97901), (97002, 97901), (97101, 98001), (97102, 98001), (97201, 98101), (97202, 98101);
INSERT INTO norva_fis.tributacao_saida (sequencial_nota, tipo_imposto, base_calculo, imposto_debitado) VALUES (97901, 11, 0, 0), (98001, 11, 0, 0), (98101, 11, 0, 0);
-- the cash sale of 702, another company
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao, data_saida_entrada,
  id_entidade, cod_sit, ind_emit, valor_total, registro_efd) VALUES (97290, 702, 1, '55', '1', '88', '2011-03-09', '2011-03-09', 97102, '00', 0, 10.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms, valor_contabil)
VALUES (97790, 97290, 1, 9712, 1, 10.00, '5102', '000', 10.00);
-- the model 01 imports as entry notes with two payable installments each
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES
  (97801, 701, 97002, '609', '1', 97101, '2009-03-06', '2009-03-07'),
  (97802, 701, 97102, '610', '1', 97101, '2010-03-06', '2010-03-07'),
  (97803, 701, 97202, '611', '1', 97101, '2011-03-06', '2011-03-07');
INSERT INTO norva_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada, id_especie_titulo, numero_titulo,
  data_vencimento, valor)
SELECT n.sequencial_nota_entrada * 10 + p, 701, n.sequencial_nota_entrada, 97, n.nota_entrada || '/' || p,
       n.data_emissao + (30 * p) * interval '1 day', 500.00
  FROM norva_mat.nota_entrada n CROSS JOIN generate_series(2, 1, -1) p
 WHERE n.sequencial_nota_entrada BETWEEN 97801 AND 97803;
-- a producer's note for cattle each March: the head of cattle has no material and no NCM
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, data_emissao,
  data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
SELECT 97095 + 100 * a, 701, 0, '04', '1', (5501 + a)::text, make_date(2009 + a, 3, 16), make_date(2009 + a, 3, 16), 97101, '00', 1, 1, 9,
       2500.00, 'C100'
  FROM generate_series(0, 2) a;
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, descricao, codigo_produto, unidade, quantidade,
  valor_unitario, valor_item, cfop, cst_icms, valor_contabil)
SELECT id_nota_fiscal + 700, id_nota_fiscal, 1, NULL, 'Boi gordo para abate', 'BOI-GORDO', 'CB', 10, 250, 2500.00, '1101', '090', 2500.00
  FROM norva_nfe.nota_fiscal WHERE id_nota_fiscal IN (97095, 97195, 97295);
-- The natures of the operations this month's tests use.
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2101', 'Compra para industrialização')
  ON CONFLICT (cfop) DO NOTHING;
-- Each March a sale with ST to Rio de Janeiro, where the company is registered as substitute
-- (0015): 20 UN of olive oil at 25,00, ICMS 12% 60,00 and ST on 700,00 at 18% less the own ICMS,
-- 66,00; the note's total 566,00.
INSERT INTO norva_fin.cidade VALUES (3304557, 'Rio de Janeiro', 'RJ', 3304557) ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('20040-002', 3304557, 'Avenida Rio Branco') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (97104, 'Distribuidora Fluminense de Alimentos Ltda', '23.456.789/0001-95', NULL, 'RJ', 'J', '85.123.45-9', 3304557,
        'Avenida Rio Branco', '156', 'Centro', '20040-002', 1058);
INSERT INTO norva_fis.substituto_tributario (codigo_empresa, uf, inscricao_estadual) VALUES (701, 'RJ', '85987658');
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('6403', 'Venda de mercadoria sujeita a ST como contribuinte substituto')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd, situacao)
VALUES (97030, 701, 1, '55', '1', '4609', '35090311444777000161550010000046091000970300', '2009-03-18', '2009-03-18', 97104, '00', 0, 0, 9, 566.00, 'C100', 'F'),
       (97130, 701, 1, '55', '1', '4610', '35100311444777000161550010000046101000971309', '2010-03-18', '2010-03-18', 97104, '00', 0, 0, 9, 566.00, 'C100', 'F'),
       (97230, 701, 1, '55', '1', '4611', '35110311444777000161550010000046111000972304', '2011-03-18', '2011-03-18', 97104, '00', 0, 0, 9, 566.00, 'C100', 'F');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop, cst_icms,
  valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, aliquota_icms_st, valor_icms_st, cst_ipi, cst_pis,
  valor_pis, cst_cofins, valor_cofins)
SELECT id_nota_fiscal + 700, id_nota_fiscal, 1, 9711, 20, 500.00, '6403', '010', 566.00, 500.00, 12, 60.00, 700.00, 18, 66.00, '99', '01', 0,
       '01', 0
  FROM norva_nfe.nota_fiscal WHERE id_nota_fiscal IN (97030, 97130, 97230);
-- The import on model 01 comes in boxes of 12 (0220): 5 CX of olive oil.
INSERT INTO norva_mat.conversao_unidade (codigo_material, unidade, fator_conversao) VALUES (9711, 'CX', 12);
UPDATE norva_nfe.item_nota SET unidade = 'CX', quantidade = 5 WHERE id_item_nota IN (97502, 97602, 97702);
-- The stock (block H): 40 UN of olive oil bought in February 2009 at 15,00, 600,00 at every March's
-- end, on the stock account 246 (0500 of 004).
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (97701, 'Mercearia', 1);
UPDATE norva_mat.material SET tipo_material = 'M', codigo_familia = 97701 WHERE codigo_material = 9711;
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros) VALUES (97701, 701, 'Loja', 0);
INSERT INTO norva_mat.estoque VALUES (9711, 97701);
INSERT INTO norva_mat.movimento_estoque VALUES (97701, 9711, 97701, '2009-02-10', 'E', 40, 15.00);
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao, codigo_empresa, ativa)
VALUES (97801, '246', 'Estoque de mercadorias', '246', '01', '2009-01-02', 701, 1);
-- The closed assessment of each March, as its documents give it: debits 48,60 + 16,20 (NF-e) +
-- 13,50 (model 02 summary) + 10,80 (model 02) + 60,00 (the sale to Rio de Janeiro), with 15,30 of
-- the energy issued from 2010 (profile A) and 9,00 + 2,16 of the ECF day in 2011; credits 36,00 +
-- 180,00 + 91,80; the credit left carried forward.
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final, uf, valor_saida,
  valor_entrada, estorno_credito, estorno_debito, saldo_credor_periodo_anterior, deducao, total_debito, total_credito, saldo_devedor,
  imposto_recolher, saldo_credor_transportar, data_fechamento)
VALUES (97001, 701, 'P', 2009, 3, '2009-03-01', '2009-03-31', 'SP', 149.10, 307.80, 0, 0, 0, 0, 149.10, 307.80, 0, 0, 158.70, '2009-04-05'),
       (97002, 701, 'P', 2010, 3, '2010-03-01', '2010-03-31', 'SP', 164.40, 307.80, 0, 0, 0, 0, 164.40, 307.80, 0, 0, 143.40, '2010-04-05'),
       (97003, 701, 'P', 2011, 3, '2011-03-01', '2011-03-31', 'SP', 175.56, 307.80, 0, 0, 0, 0, 175.56, 307.80, 0, 0, 132.24, '2011-04-05');
-- The ST retained on each March's sale to Rio de Janeiro, 66,00, assessed for that state and due
-- on the 9th of the next month (E210 and E250).
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, valor_entrada,
  saldo_credor_periodo_anterior, codigo_receita_efd, data_vencimento_recolher, total_debito, total_credito, saldo_devedor,
  imposto_recolher, saldo_credor_transportar, deducao)
SELECT id_apuracao_icms, id_apuracao_icms, 'RJ', 66.00, 0, 0, '100099', data_final + interval '9 days', 66.00, 0, 66.00, 66.00, 0, 0
  FROM norva_fis.apuracao_icms WHERE id_apuracao_icms BETWEEN 97001 AND 97003;
-- A refrigerated display case on the CIAP since November 2010 (ICMS 1.080,00 in 48 installments of
-- 22,50, the fifth in March 2011), of the shop's cost centre and on the equipment account: 0300,
-- 0305, 0500 and 0600 of 004.
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao, codigo_empresa, ativa)
VALUES (97802, '1.2.3.01', 'Máquinas e equipamentos', '1.2.3.01', '01', '2009-01-02', 701, 1);
INSERT INTO norva_fis.categoria (id_categoria, descricao, codigo_conta_aquisicao) VALUES (97901, 'Equipamentos da loja', 97802);
INSERT INTO norva_ger.objeto_custo (codigo_objeto_custo, descricao, ativo, data_criacao) VALUES ('LOJA', 'Loja da Avenida Paulista', 1, '2009-01-02');
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, data_baixa, valor_original_ciap, valor_base_ciap,
  id_categoria, codigo_objeto_custo, observacao_local, vida_util)
VALUES (97901, 'VITRINE-01', 701, 'Vitrine refrigerada', '2010-11-10', NULL, 1080.00, 6000.00, 97901, 'LOJA', 'Exposição de frios na loja', 10);
INSERT INTO norva_fis.conta_corrente_ciap (id_conta_corrente_ciap, id_bem, numero_parcela, valor, data_referencia, ativo)
VALUES (97901, 97901, 5, 22.50, '2011-03-31', 1);
-- The exits are sales (the category's sub-operation), so that G110's taxed exits count them.
UPDATE norva_nfe.nota_fiscal SET sub_operacao_categoria = 'ven' WHERE codigo_empresa = 701 AND tipo_documento = 1;
