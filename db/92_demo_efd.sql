-- EFD demo: postal codes and cities of the demo companies, two participants, four materials and
-- the October 2026 documents of companies 1 (with 2) and 3: entries, exits, a cancelled NF-e
-- and an NFC-e, so the 0150, 0190, 0200, 0400, 0450, C100, C110, C170 and C190 registers have lines.
INSERT INTO norva_fin.cidade VALUES (3550308, 'São Paulo', 'SP', 3550308), (4205407, 'Florianópolis', 'SC', 4205407)
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('04101-000', 3550308, 'Rua das Acácias'), ('88015-700', 4205407, 'Avenida Beira-Mar')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio, endereco,
  numero, bairro, cep, codigo_pais) VALUES
  (8001, 'Distribuidora Paulista de Grãos Ltda', '45.997.418/0001-53', NULL, 'SP', 'J', '110.042.490.114', 3550308,
   'Rua do Gasômetro', '410', 'Brás', '03004-000', 1058),
  (8002, 'Ana Beatriz Ferreira', NULL, '529.982.247-25', 'SP', 'F', NULL, 3550308, 'Rua Vergueiro', '2100', 'Vila Mariana',
   '04101-000', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1102', 'Compra para comercialização'),
  ('2101', 'Compra para industrialização'), ('5102', 'Venda de mercadoria adquirida de terceiros'),
  ('6101', 'Venda de produção do estabelecimento') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (11, 'Arroz tipo 1 5kg', 'FD', '10063021'), (12, 'Feijão carioca 1kg', 'PCT', '07133319'),
  (13, 'Chapa MDF 18mm', 'UN', '44111400') ON CONFLICT DO NOTHING;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes) VALUES
  (61001, 1, 0, '55', '1', '78120', '35261045997418000153550010000781201000610011', '2026-10-05', '2026-10-06', 8001, '00', 1, 0, 9, 2020.00, 'Mercadoria conforme pedido 4521'),
  (61002, 1, 1, '55', '1', '1501', '35261011222333000181550010000015011000610023', '2026-10-08', '2026-10-08', 8002, '00', 0, 0, 9, 670.00, NULL),
  (61003, 1, 1, '55', '1', '1502', '35261011222333000181550010000015021000610039', '2026-10-09', '2026-10-09', 8002, '02', 0, 0, 9, 120.00, NULL),
  (61004, 2, 1, '65', '1', '320', '35261011222333000181650010000003201000610042', '2026-10-12', '2026-10-12', 8002, '00', 0, 0, 9, 38.00, NULL),
  (61005, 3, 0, '55', '1', '78121', '35261045997418000153550010000781211000610051', '2026-10-14', '2026-10-15', 8001, '00', 1, 0, 9, 2450.00, NULL),
  (61006, 3, 1, '55', '3', '900', '42261022333444000105550030000009001000610065', '2026-10-20', '2026-10-20', 8001, '00', 0, 0, 9, 1890.00, NULL);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins) VALUES
  (62001, 61001, 1, 11, 100, 1500.00, '1102', '000', 1500.00, 1500.00, 12, 180.00, '49', '50', 24.75, '50', 114.00, 1500.00, 1.65, 1500.00, 7.6),
  (62002, 61001, 2, 12, 40, 520.00, '1102', '000', 520.00, 520.00, 12, 62.40, '49', '50', 8.58, '50', 39.52, 520.00, 1.65, 520.00, 7.6),
  (62003, 61002, 1, 11, 20, 480.00, '5102', '000', 480.00, 480.00, 18, 86.40, '50', '01', 7.92, '01', 36.48, 480.00, 1.65, 480.00, 7.6),
  (62004, 61002, 2, 12, 10, 190.00, '5102', '000', 190.00, 190.00, 18, 34.20, '50', '01', 3.14, '01', 14.44, 190.00, 1.65, 190.00, 7.6),
  (62005, 61003, 1, 11, 5, 120.00, '5102', '000', 120.00, 120.00, 18, 21.60, '50', '01', 1.98, '01', 9.12, 120.00, 1.65, 120.00, 7.6),
  (62006, 61004, 1, 12, 2, 38.00, '5102', '000', 38.00, 38.00, 18, 6.84, '50', '01', 0.63, '01', 2.89, 38.00, 1.65, 38.00, 7.6),
  (62007, 61005, 1, 13, 10, 2450.00, '2101', '000', 2450.00, 2450.00, 12, 294.00, '49', '50', 40.43, '50', 186.20, 2450.00, 1.65, 2450.00, 7.6),
  (62008, 61006, 1, 13, 3, 1890.00, '6101', '000', 1890.00, 1890.00, 12, 226.80, '50', '01', 31.19, '01', 143.64, 1890.00, 1.65, 1890.00, 7.6);
