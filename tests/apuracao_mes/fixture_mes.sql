-- One company-month (October 2026, company 61 in SP) with every kind of document and item the
-- assessment meets: entries, exits, a cancelled note, a note cancelled by its EFD situation only,
-- an ECF and a CF-e SAT coupon, a CT-e without items whose ICMS sits in its tax line, ICMS-ST for
-- MG with a returned sale, DIFAL/FCP of a consumer in RJ, IPI, a partial assessment and
-- adjustment items of each kind. September is closed with
-- credits to carry; November is open.
INSERT INTO norva.config_norva (ativa_log_auditoria, permite_alt_periodo_apuracao, validar_inscricao_estadual)
SELECT 0, 'N', 1 WHERE NOT EXISTS (SELECT 1 FROM norva.config_norva);
UPDATE norva.config_norva SET numero_pagina_livro_entrada = 500, pagina_inicial_livro_entrada = 2;

INSERT INTO norva_fin.cidade VALUES (3550308, 'São Paulo', 'SP', 3550308), (3304557, 'Rio de Janeiro', 'RJ', 3304557),
  (3106200, 'Belo Horizonte', 'MG', 3106200) ON CONFLICT DO NOTHING;
-- the GIA's municipality code of the capital (the DIPAM of the company's own freight)
UPDATE norva_fin.cidade SET codigo_gia = 1004 WHERE id_cidade = 3550308;
INSERT INTO norva_fin.cep VALUES ('01310-100', 3550308, 'Avenida Paulista'), ('20040-002', 3304557, 'Avenida Rio Branco'),
  ('30130-010', 3106200, 'Avenida Afonso Pena') ON CONFLICT DO NOTHING;

INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd, versao_pref, gerar_registro_c197)
VALUES (61, 'Laticínios Vale Verde Ltda', 'Vale Verde', '45.723.174/0001-10', '114.725.839.601', 'SP', 3550308, 'São Paulo',
        'Avenida Paulista', '900', 'Bela Vista', '01310-100', '(11) 3000-2000', 'fiscal@valeverde.example', 'J', 'A', '0210', 0);

INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais, contribuinte_icms)
VALUES (6101, 'Mercado Paulista Ltda', '73.112.233/0001-50', NULL, 'SP', 'J', '110042490114', 3550308, 'Avenida Paulista',
        '10', 'Bela Vista', '01310-100', 1058, 1),
       (6102, 'Maria Consumidora', NULL, '529.982.247-25', 'RJ', 'F', NULL, 3304557, 'Avenida Rio Branco', '5', 'Centro',
        '20040-002', 1058, 0),
       (6103, 'Distribuidora Mineira Ltda', '12.845.678/0001-54', NULL, 'MG', 'J', '0623079040081', 3106200,
        'Avenida Afonso Pena', '20', 'Centro', '30130-010', 1058, 1);

INSERT INTO norva_mat.natureza_operacao (cfop, descricao, devolucao) VALUES
  ('5102', 'Venda de mercadoria adquirida', 0), ('6102', 'Venda de mercadoria adquirida', 0),
  ('6108', 'Venda a não contribuinte', 0), ('1102', 'Compra para comercialização', 0),
  ('2102', 'Compra para comercialização', 0), ('2411', 'Devolução de venda com ST', 1),
  ('6352', 'Prestação de serviço de transporte a estabelecimento industrial', 0)
ON CONFLICT (cfop) DO UPDATE SET devolucao = excluded.devolucao;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES (6201, 'Queijo minas frescal', 'KG', '04069090');

-- history codes: each kind of line, all sent to the EFD and the GIA
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno,
  extra_apuracao, codigo_ajuste, efd_gia, dief) VALUES
  (601, 'Outros débitos', '002.99', 'Art. 1 RICMS', 'D', 0, 0, 'SP000299', 1, 0),
  (602, 'Estorno de crédito', '003.99', 'Art. 67 RICMS', 'C', 1, 0, 'SP010399', 1, 0),
  (603, 'Outros créditos', '007.99', 'Art. 2 RICMS', 'C', 0, 0, 'SP020799', 1, 0),
  (604, 'Estorno de débito', '008.99', 'Art. 3 RICMS', 'D', 1, 0, 'SP030899', 1, 0),
  (605, 'Dedução', '014.99', 'Lei 6.374/89', 'E', 0, 0, 'SP040999', 1, 0),
  (606, 'Outros créditos ST', '007.98', 'Art. 4 RICMS', 'C', 0, 0, 'SP120799', 1, 0),
  (607, 'Débito extra-apuração', '005.99', 'Art. 5 RICMS', 'D', 0, 1, 'SP050999', 1, 0);
INSERT INTO norva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) VALUES
  (611, 'Outros débitos IPI', 'D', 0), (613, 'Dedução IPI', 'E', 0);
INSERT INTO norva_fis.tabela_obrigacao_icms VALUES (6401, '000', 'ICMS a recolher'), (6402, '002', 'ICMS ST'),
  (6403, '006', 'DIFAL');

-- September closed (credits to carry), October open with a partial of its first half, November open
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador, saldo_credor_transportar,
  data_apuracao, usuario_apuracao, data_fechamento, usuario_fechamento)
VALUES (6101, 61, 'P', 2026, 9, '2026-09-01', '2026-09-30', 0, 'Ana Contadora', '529.982.247-25', '1SP123456/O-0', 100.00,
        '2026-10-04 10:00:00', 'FISCAL', '2026-10-05 16:00:00', 'FISCAL'),
       (6102, 61, 'P', 2026, 10, '2026-10-01', '2026-10-31', 0, 'Ana Contadora', '529.982.247-25', '1SP123456/O-0', NULL,
        NULL, NULL, NULL, NULL),
       (6103, 61, 'P', 2026, 10, '2026-10-01', '2026-10-15', 0, 'Ana Contadora', '529.982.247-25', '1SP123456/O-0', NULL,
        NULL, NULL, NULL, NULL),
       (6104, 61, 'P', 2026, 11, '2026-11-01', '2026-11-30', 0, 'Ana Contadora', '529.982.247-25', '1SP123456/O-0', NULL,
        NULL, NULL, NULL, NULL);
INSERT INTO norva_fis.relacionamento_apuracao_icms VALUES (6501, 6103, 6102);
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final, saldo_credor_transportar,
  data_fechamento, usuario_fechamento)
VALUES (6101, 61, '2026-09-01', '2026-09-30', 5.00, '2026-10-05 16:00:00', 'FISCAL');

-- October's items: one of each kind typed on the main assessment (a debit outside the assessment too), other credits on the partial,
-- IPI other debits and a deduction larger than the IPI balance, other credits of MG's ST
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, origem,
  codigo_ajuste, automatico) VALUES
  (6701, 6102, 601, 30.00, 'M', 'SP000299', 0), (6702, 6102, 602, 12.00, 'M', 'SP010399', 0),
  (6703, 6102, 603, 25.00, 'M', 'SP020799', 0), (6704, 6102, 604, 8.00, 'M', 'SP030899', 0),
  (6705, 6102, 605, 20.00, 'M', 'SP040999', 0), (6707, 6102, 607, 5.00, 'M', 'SP050999', 0),
  (6706, 6103, 603, 7.00, 'M', 'SP020799', 0);
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) VALUES (6102, 61);
-- the deduction takes the code of other IPI credits (099): the EFD file reports it among them
INSERT INTO norva_fis.apuracao_ipi_item (id_apuracao_ipi_item, id_apuracao_ipi, id_historico_ipi, valor, codigo_ajuste) VALUES
  (6711, 6102, 611, 10.00, NULL), (6712, 6102, 613, 30.00, '099');
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida) VALUES (6601, 6102, 'MG', 0);
INSERT INTO norva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms, id_historico_icms,
  valor, codigo_ajuste) VALUES (6721, 6601, 6102, 606, 10.00, 'SP120799');

-- October's documents
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, situacao_nfe, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total) VALUES
  (6801, 61, 1, '55', '1', '1001', '35261045723174000110550010000010011000010018', '2026-10-05', '2026-10-05', 6101, 'A', '00', 0, 0, 9, 0, 0, 1050.00),
  (6802, 61, 1, '55', '1', '1002', '35261045723174000110550010000010021000010023', '2026-10-10', '2026-10-10', 6103, 'A', '00', 0, 0, 9, 0, 0, 2150.00),
  (6803, 61, 1, '55', '1', '1003', '35261045723174000110550010000010031000010039', '2026-10-15 14:30', '2026-10-15', 6102, 'A', '00', 0, 0, 9, 0, 0, 500.00),
  (6804, 61, 1, '55', '1', '1004', '35261045723174000110550010000010041000010044', '2026-10-20', '2026-10-20', 6101, 'C', '02', 0, 0, 9, 0, 0, 330.00),
  (6805, 61, 1, '55', '1', '1005', '35261045723174000110550010000010051000010050', '2026-10-21', '2026-10-21', 6101, 'A', '03', 0, 0, 9, 0, 0, 200.00),
  (6806, 61, 1, '2D', '1', '501', NULL, '2026-10-22', '2026-10-22', NULL, 'A', '00', 0, 0, 9, 0, 0, 100.00),
  (6807, 61, 1, '59', '1', '77', '35261045723174000110599000040190000770068078', '2026-10-31 18:45', '2026-10-31', NULL, 'A', '00', 0, 0, 9, 0, 0, 50.00),
  (6811, 61, 0, '55', '1', '45001', '31261012845678000154550010000450011000450012', '2026-10-02', '2026-10-03', 6103, 'A', '00', 1, 1, 0, 0, 0, 880.00),
  (6812, 61, 0, '55', '1', '1099', '35261045723174000110550010000010991000010994', '2026-10-12', '2026-10-13', 6103, 'A', '00', 0, 1, 9, 0, 0, 239.00),
  (6813, 61, 0, '55', '1', '3001', '35261073112233000150550010000030011000030017', '2026-10-25', '2026-10-26', 6101, 'A', '00', 1, 1, 0, 0, 0, 500.00);
-- the ECF coupon is a register C400 document, not a C100 one: its equipment issues series 1 and
-- closed the day with a Z reduction (COO 501, 100,00 at 18%); the SAT coupon is a C800 one, from
-- its SAT equipment 900004019, its key made of that serial and its number 77 (CF-e key: state,
-- year and month, CNPJ, model 59, SAT serial in 9 digits, number in 6, a code in 6, check digit)
UPDATE norva_nfe.nota_fiscal SET registro_efd = 'C400' WHERE id_nota_fiscal = 6806;
UPDATE norva_nfe.nota_fiscal SET registro_efd = 'C800' WHERE id_nota_fiscal = 6807;
INSERT INTO norva_fis.modelo_documento_efd VALUES (6861, '2D', 'Cupom fiscal emitido por ECF') ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, modelo, numero_serie, serie_nota, id_modelo_documento_efd,
  sat_numero_serie_equipamento)
VALUES (6851, 61, '001', 'ECF-IF MP-4000 TH FI', 'BE091010100011234567', '1', 6861, NULL),
       (6852, 61, '002', 'SAT', NULL, 'S01', NULL, '900004019');
INSERT INTO norva_fis.tipo_totalizador_ecf VALUES (6861, 'T18,00', 'Tributado 18%', 1);
INSERT INTO norva_fis.reducao_z VALUES (6861, 6851, 61, '2026-10-22', 1, 45, 501, 100100.00, 100.00);
INSERT INTO norva_fis.reducao_z_item VALUES (6861, 6861, 100.00);
INSERT INTO norva_pdv.cupom (id_cupom, sequencial_pdv, codigo_empresa, data_emissao) VALUES (6871, 6852, 61, '2026-10-31 18:45');
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, data_emissao, id_cupom)
VALUES (6807, 61, 6807, '77', '1', '2026-10-31 18:45', 6871);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item,
  base_calculo_icms_st, aliquota_icms_st, valor_icms_st, valor_icms_inter_uf_destino, valor_fcp_uf_destino, cst_pis, cst_cofins,
  tributacao_monofasica) VALUES
  (6901, 6801, 1, 6201, 40, 1000.00, 0, '5102', '000', 1050.00, 1000.00, 18, 180.00, '50', 1000.00, 5, 50.00, 0, 0, 0, 0, 0, '01', '01', 0),
  (6902, 6802, 1, 6201, 80, 2000.00, 0, '6102', '010', 2150.00, 2000.00, 12, 240.00, '53', 0, 0, 0, 1250.00, 12, 150.00, 0, 0, '01', '01', 0),
  (6903, 6803, 1, 6201, 20, 500.00, 0, '6108', '000', 500.00, 500.00, 12, 60.00, '53', 0, 0, 0, 0, 0, 0, 40.00, 10.00, '01', '01', 0),
  (6904, 6804, 1, 6201, 12, 315.00, 0, '5102', '000', 330.00, 300.00, 18, 54.00, '50', 300.00, 5, 15.00, 0, 0, 0, 0, 0, '01', '01', 0),
  (6905, 6805, 1, 6201, 8, 200.00, 0, '5102', '000', 200.00, 200.00, 18, 36.00, '53', 0, 0, 0, 0, 0, 0, 0, 0, '01', '01', 0),
  (6906, 6806, 1, 6201, 4, 100.00, 0, '5102', '000', 100.00, 100.00, 18, 18.00, '53', 0, 0, 0, 0, 0, 0, 0, 0, '01', '01', 0),
  (6907, 6807, 1, 6201, 2, 50.00, 0, '5102', '000', 50.00, 50.00, 18, 9.00, '53', 0, 0, 0, 0, 0, 0, 0, 0, '01', '01', 0),
  (6911, 6811, 1, 6201, 40, 800.00, 0, '2102', '000', 880.00, 800.00, 12, 96.00, '00', 800.00, 5, 40.00, 0, 0, 0, 0, 0, '50', '50', 0),
  (6912, 6812, 1, 6201, 8, 200.00, 0, '2411', '010', 239.00, 200.00, 12, 24.00, '03', 0, 0, 0, 125.00, 12, 15.00, 0, 0, '50', '50', 0),
  (6913, 6813, 1, 6201, 20, 500.00, 0, '1102', '000', 500.00, 500.00, 18, 90.00, '03', 0, 0, 0, 0, 0, 0, 0, 0, '50', '50', 0);
UPDATE norva_nfe.item_nota SET aliquota_interna_uf_destino = 20, aliquota_interestadual = 12 WHERE id_item_nota = 6903;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada, codigo_categoria) VALUES
  (6811, 61, 6811, '45001', '1', 6103, '2026-10-02', '2026-10-03', NULL),
  (6812, 61, 6812, '1099', '1', 6103, '2026-10-12', '2026-10-13', NULL),
  (6813, 61, 6813, '3001', '1', 6101, '2026-10-25', '2026-10-26', NULL);
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade)
SELECT id_item_nota, id_nota_fiscal, codigo_material, quantidade FROM norva_nfe.item_nota WHERE id_nota_fiscal IN (6811, 6812, 6813);

-- the freight of the sale to Minas Gerais on the company's own CT-e: no items, its ICMS (600,00
-- at 12%: 72,00) in its tax line
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cfop, situacao_nfe, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total,
  registro_efd, especie)
VALUES (6808, 61, 1, '57', '1', '801', '35261045723174000110570010000008011000008010', '2026-10-11', '2026-10-11', 6103, '6352',
        'A', '00', 0, 0, 0, 600.00, 'D100', 'CTE');
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade,
  data_emissao, data_saida, cfop)
VALUES (6808, 61, 6808, '801', '1', 6103, '2026-10-11', '2026-10-11', '6352');
INSERT INTO norva_fis.cte (id_cte, sequencial_nota_saida, id_nota_fiscal, chave_acesso, id_cidade_inicio_prestacao,
  id_cidade_fim_prestacao, situacao, numero, serie, data_emissao)
VALUES (6808, 6808, 6808, '35261045723174000110570010000008011000008010', 3550308, 3106200, 'A', 801, '1', '2026-10-11');
INSERT INTO norva_fis.tributacao_saida (sequencial_nota, tipo_imposto, base_calculo, imposto_debitado, codigo_tipo_tributacao,
  codigo_natureza_operacao)
VALUES (6808, 1, 600.00, 72.00, 1, 6352);

-- the accountant of the year, which the DIME declares
INSERT INTO norva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_crc,
  contador_cpf, end_escritorio_contabil, bairro_escritorio_contabil, num_escritorio_contabil, fone_escritorio_contabil,
  cep_escritorio_contabil)
VALUES (61, '2026-01-01', '2026-12-31', 'Ana Contadora', '1SP123456', '529.982.247-25', 'Avenida Paulista', 'Bela Vista',
        '900', '(11) 3000-2000', '01310-100');
