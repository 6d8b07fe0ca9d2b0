-- EFD demo of company 1 in October 2026 and June 2024 (layout 018): an entry of model 01 paid in
-- two duplicates (C140/C141), a cattle purchase settled with the producer's notes and a price
-- complement (C113), and (2026) the CT-e issued counted for the municipalities' share (1400). The
-- keys left empty are worked out by the last demo file.
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio, endereco,
  numero, bairro, cep, codigo_pais) VALUES
  (9901, 'João Pereira - Fazenda Boa Vista', NULL, '111.444.777-35', 'SP', 'F', NULL, 3550308, 'Estrada Municipal', 'km 12',
   'Zona Rural', '04101-000', 1058);
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES (9901, 'Boi gordo para abate', 'UN', '01022990')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.natureza_operacao (cfop, descricao, operacao) VALUES ('1101', 'Compra para industrialização', 'E'),
  ('5101', 'Venda de produção do estabelecimento', 'S') ON CONFLICT (cfop) DO UPDATE SET operacao = excluded.operacao;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes) VALUES
  (99001, 1, 0, '01', '1', '5521', NULL, '2026-10-10', '2026-10-11', 8001, '00', 1, 1, 9, 800.00, NULL),
  (99002, 1, 0, '55', '1', '1601', '35261011222333000181550010000016011000990026', '2026-10-20', '2026-10-20', 9901, '00', 0, 1, 9,
   32000.00, 'Compra de gado - acerto 6101'),
  (99003, 1, 0, '55', '1', '1602', '35261011222333000181550010000016021000990031', '2026-10-27', '2026-10-27', 9901, '00', 0, 1, 9,
   500.00, 'Complemento de preço - acerto 6101'),
  (97051, 1, 0, '01', '1', '5524', NULL, '2024-06-10', '2024-06-11', 8001, '00', 1, 1, 9, 800.00, NULL),
  (97052, 1, 0, '55', '1', '2401', NULL, '2024-06-20', '2024-06-20', 9901, '00', 0, 1, 9, 32000.00, 'Compra de gado - acerto 6201'),
  (97053, 1, 0, '55', '1', '2402', NULL, '2024-06-27', '2024-06-27', 9901, '00', 0, 1, 9, 500.00, 'Complemento de preço - acerto 6201');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins) VALUES
  (99101, 99001, 1, 12, 50, 800.00, '1102', '000', 800.00, 800.00, 12, 96.00, '49', '50', 13.20, '50', 60.80),
  (99102, 99002, 1, 9901, 10, 32000.00, '1101', '090', 32000.00, 0, 0, 0, '49', '98', 0, '98', 0),
  (99103, 99003, 1, 9901, 10, 500.00, '1101', '090', 500.00, 0, 0, 0, '49', '98', 0, '98', 0),
  (97551, 97051, 1, 12, 50, 800.00, '1102', '000', 800.00, 800.00, 12, 96.00, '49', '50', 13.20, '50', 60.80),
  (97552, 97052, 1, 9901, 10, 32000.00, '1101', '090', 32000.00, 0, 0, 0, '49', '98', 0, '98', 0),
  (97553, 97053, 1, 9901, 10, 500.00, '1101', '090', 500.00, 0, 0, 0, '49', '98', 0, '98', 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada, cfop) VALUES
  (99001, 1, 99001, '5521', '1', 8001, '2026-10-10', '2026-10-11', '1102'),
  (99002, 1, 99002, '1601', '1', 9901, '2026-10-20', '2026-10-20', '1101'),
  (99003, 1, 99003, '1602', '1', 9901, '2026-10-27', '2026-10-27', '1101'),
  (97051, 1, 97051, '5524', '1', 8001, '2024-06-10', '2024-06-11', '1102'),
  (97052, 1, 97052, '2401', '1', 9901, '2024-06-20', '2024-06-20', '1101'),
  (97053, 1, 97053, '2402', '1', 9901, '2024-06-27', '2024-06-27', '1101');
-- the duplicates of the entries 5521 and 5524
INSERT INTO norva_fin.especie_titulo VALUES (1, 'DUP', 'Duplicata mercantil') ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, data_vencimento, valor, id_especie_titulo, numero_titulo)
VALUES (99001, 1, '2026-11-10', 400.00, 1, '5521-1'), (99002, 1, '2026-12-10', 400.00, 1, '5521-2'),
       (97051, 1, '2024-07-10', 400.00, 1, '5524-1'), (97052, 1, '2024-08-09', 400.00, 1, '5524-2');
INSERT INTO norva_mat.vencimentos_nota VALUES (99001, 99001, 99001, '2026-11-10', 400.00), (99002, 99001, 99002, '2026-12-10', 400.00),
  (97051, 97051, 97051, '2024-07-10', 400.00), (97052, 97051, 97052, '2024-08-09', 400.00);
-- the settlement of the cattle purchase: the producer's paper note and NF-e, a receipt that is no
-- document, and the complement of the price
INSERT INTO norva_pec.propriedade_rural (id_propriedade_rural, nome, inscricao_produtor, cep, id_entidade)
VALUES (9911, 'Fazenda Boa Vista', '110000120308', '04101-000', 9901);
INSERT INTO norva_pec.ordem_compra_gado (id_ordem_compra_gado, data_ordem, codigo_empresa) VALUES (9901, '2026-10-15', 1),
  (97050, '2024-06-15', 1);
INSERT INTO norva_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural,
  numero_nota_fiscal_produtor, serie, data_emissao, chave_acesso, modelo_documento_fiscal, cfop) VALUES
  (9901, 9901, 9911, '881', '1', '2026-10-19', NULL, 4, '5101'),
  (9902, 9901, 9911, '882', '890', '2026-10-19', '35261000011144477735558900000008821000008824', 5, '5101'),
  (9903, 9901, 9911, '883', '1', '2026-10-19', NULL, 7, '5101'),
  (97061, 97050, 9911, '871', '1', '2024-06-19', NULL, 4, '5101'),
  (97062, 97050, 9911, '872', '890', '2024-06-19', norva_nfe.chave_acesso('35', '2024-06-19', '111.444.777-35', '55', 890, 872, 872), 5, '5101'),
  (97063, 97050, 9911, '873', '1', '2024-06-19', NULL, 7, '5101');
INSERT INTO norva_pec.acerto VALUES (6101, 9901, 99002), (6201, 97050, 97052);
INSERT INTO norva_pec.acerto_nota_fiscal VALUES (6101, 99002, 'J', NULL), (6101, 99003, 'C', 1), (6201, 97052, 'J', NULL),
  (6201, 97053, 'C', 1);
-- the CT-e 3301 of company 1, its sale category with the DIPAM code of transport services
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao,
  codigo_categoria) VALUES (99001, 1, 61101, '3301', '1', '2026-10-07', 9901);
INSERT INTO norva_fis.parametro_dipam VALUES (1, 9901, 'SPDIPAM23') ON CONFLICT DO NOTHING;

-- What 0200 writes of an item beyond the documents: the CEST from 2017 on (rice and beans of the
-- basic food list; the MDF sheet with the "no CEST" code, written empty), the main product's bar
-- code (a valid EAN-13), the table's internal ICMS rate and the item genre.
UPDATE norva.config_norva SET inicio_vigencia_codigo_cest = TIMESTAMP '2017-01-01';
UPDATE norva_mat.material SET cest = '1703100' WHERE codigo_material = 11;
UPDATE norva_mat.material SET cest = '1703200' WHERE codigo_material = 12;
UPDATE norva_mat.material SET cest = '9999999', aliquota_icms = 17 WHERE codigo_material = 13;
UPDATE norva_ven.produto SET codigo_barra = '7891234567895' WHERE codigo_produto = 'CHAPA-MDF';
INSERT INTO norva_fis.genero_item (id_genero_item, codigo_genero, descricao) VALUES
  (44, '44', 'Madeira, carvão vegetal e obras de madeira');
UPDATE norva_mat.material SET id_genero_item = 44 WHERE codigo_material = 13;

