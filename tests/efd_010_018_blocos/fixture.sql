-- The March of {ANO} of an industrial company in Mato Grosso for blocks E, G and 1: an assessment with
-- adjustment items of every kind, an ST state, DIFAL and FCP of one state, IPI; three CIAP
-- assets (one in use, one bought and one written off in the month); exits with IPI and an export.
INSERT INTO norva_fin.cidade VALUES (5103403, 'Cuiabá', 'MT', 5103403), (4106902, 'Curitiba', 'PR', 4106902) ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('78005-000', 5103403, 'Avenida Getúlio Vargas'), ('80010-000', 4106902, 'Rua XV')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (601, 'Frigorífico Cuiabá Ltda', 'Frigorífico Cuiabá', '11.223.344/0001-86', '00130000019', 'MT', 5103403, 'Cuiabá',
        'Avenida Getúlio Vargas', '500', 'Centro', '78005-000', '(65) 3300-1000', 'fiscal@frigo.example', 'J', 'A');
INSERT INTO norva_fis.tabela_obrigacao_icms VALUES (61, '000', 'ICMS a recolher (operações próprias)'),
  (62, '090', 'Outras obrigações do ICMS'), (63, '001', 'ICMS da substituição tributária pelas entradas');
-- the stored assessment is what the month's documents and items give: ICMS of the exits 129,00
-- (60 + 60 + 3 x 3, the cancelled note apart) and of the entries 252,00 (144 + 108); other debits
-- 120 + 243, the credit reversal 10, other credits 80 + 30, 50,00 carried from February: 90,00
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador, valor_saida, valor_entrada, estorno_credito,
  estorno_debito, saldo_credor_periodo_anterior, saldo_devedor, deducao, imposto_recolher, saldo_credor_transportar,
  data_vencimento_recolher, codigo_receita_efd, id_tabela_obrigacao_icms)
VALUES (9601, 601, 'P', {ANO}, 3, '{ANO}-03-01', '{ANO}-03-31', 0, 'Ana Contadora', '123.456.789-09', 'MT004455',
        129.00, 252.00, 10.00, 0, 50.00, 90.00, 0, 90.00, 0, '{ANO}-04-10', '1112', 61);
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, cpf, uf, tipo_pessoa, inscricao_estadual, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais)
VALUES (96801, 'Máquinas Paraná S.A.', '55.667.788/0001-86', NULL, 'PR', 'J', '9012345663', 4106902, 'Rua XV', '15', 'Centro',
        '80010-000', 1058),
       (96802, 'Atacado Cuiabá Ltda', '99.887.766/0001-05', NULL, 'MT', 'J', '00132456788', 5103403, 'Rua A', '1', 'Centro',
        '78005-000', 1058);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('5101', 'Venda de produção do estabelecimento'),
  ('7101', 'Venda de produção do estabelecimento para o exterior'), ('2551', 'Compra de bem para o ativo imobilizado')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm) VALUES
  (6101, 'Carne bovina desossada', 'KG', '02013000'), (6102, 'Serra de fita industrial', 'UN', '84659990')
  ON CONFLICT DO NOTHING;

-- adjustment histories and items
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (6101, 'Outros débitos', 'D', 0, 0, 1), (6102, 'Outros créditos', 'C', 0, 0, 1), (6103, 'Estorno de crédito', 'C', 1, 0, 1),
  (6104, 'FEEF', 'D', 0, 0, 1), (6105, 'Informação adicional', 'T', 0, 0, 1), (6106, 'Histórico interno', 'D', 0, 0, 0);
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, observacao,
  codigo_ajuste, origem, automatico, tipo_ajuste, data_vencimento) VALUES
  (96011, 9601, 6101, 120.00, NULL, 'MT000001', 'M', 0, NULL, NULL),
  (96012, 9601, 6102, 80.00, NULL, 'MT020002', 'M', 0, NULL, NULL),
  (96013, 9601, 6101, 243.00, NULL, 'MT000003', 'M', 0, NULL, NULL),
  (96014, 9601, 6104, 210.00, 'FEEF de março', 'MT050099', 'F', 0, NULL, NULL),
  (96015, 9601, 6102, 30.00, NULL, 'MT020010', NULL, 1, 'DI', NULL),
  (96016, 9601, 6106, 99.00, NULL, 'MT000002', 'M', 0, NULL, NULL),
  (96017, 9601, 6105, 12.00, NULL, 'MT200001', 'I', 0, NULL, NULL),
  (96018, 9601, 6103, 10.00, NULL, 'MT010001', 'M', 0, NULL, NULL);
INSERT INTO norva_fis.historico_icms_inf_adicionais (id_hist_icms_adicionais, id_apuracao_icms_item, documento_arrecadacao, numero_processo, origem_processo, descricao, descricao_complementar) VALUES
  (96021, 96012, 'DA-{ANO}-0001', '', NULL, 'Crédito de ICMS de bem do ativo', 'Parcela de março');
INSERT INTO norva_fis.modelo_documento_efd VALUES (55, '55', 'Nota Fiscal Eletrônica'), (65, '65', 'NFC-e');
INSERT INTO norva_fis.historico_icms_doc (id_historico_icms_doc, id_apuracao_icms_item, modelo, serie, subserie, numero_documento, emissao, chave_acesso, id_entidade_emitente) VALUES
  (96031, 96012, 55, '1', NULL, '7788', '{ANO}-03-04', pg_temp.chave_acesso('41{AA}035566778800018655001000007788100007788'), 96801),
  (96032, 96011, 65, '2', NULL, '12', '{ANO}-03-06', pg_temp.chave_acesso('51{AA}031122334400018665002000000012100000012'), 96802);
INSERT INTO norva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material, valor_ajuste) VALUES (96041, 96031, 6102, 50.00), (96042, 96031, 6101, 30.00),
  (96043, 96032, 6101, 120.00);

-- ICMS-ST of Goiás: 340,00 retained less the return and the other credit of 15,00 each
INSERT INTO norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf, valor_saida, saldo_credor_periodo_anterior,
  valor_devolucao_icms_st, estorno_credito, estorno_debito, saldo_devedor, deducao, imposto_recolher, saldo_credor_transportar,
  valor_icms_extra_apuracao_st, id_tabela_obrigacao_icms, data_vencimento_recolher, codigo_receita_efd)
VALUES (96051, 9601, 'GO', 340.00, 0, 15.00, 0, 0, 310.00, 0, 310.00, 0, 0, 63, '{ANO}-04-09', '100099');
INSERT INTO norva_fis.apuracao_icms_st_item VALUES (96052, 96051, 9601, 6102, 15.00, NULL, 'GO120001');
-- DIFAL and FCP of Paraná: DIFAL 75,00 less the other credit of 5,00
INSERT INTO norva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem, valor_saida_difal, valor_entrada_difal,
  valor_saida_fcp, valor_entrada_fcp, saldo_credor_periodo_anterior, estorno_credito, estorno_debito, saldo_devedor, deducao,
  imposto_recolher, saldo_credor_transportar, data_vencimento_recolher, codigo_receita_efd)
VALUES (96061, 9601, 'PR', 'D', 75.00, 0, 0, 0, 0, 0, 0, 70.00, 0, 70.00, 0, '{ANO}-04-09', '100102'),
       (96062, 9601, 'PR', 'F', 0, 0, 20.00, 0, 0, 0, 0, 20.00, 0, 20.00, 0, '{ANO}-04-09', '100129');
INSERT INTO norva_fis.apuracao_difal_item VALUES (96063, 96061, 6102, 5.00, NULL, 'PR220001');
-- IPI
INSERT INTO norva_fis.historico_ipi VALUES (6111, 'Crédito presumido de IPI', 'C', 0), (6112, 'Outros débitos de IPI', 'D', 0);
INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, valor_saida, valor_entrada, saldo_credor_periodo_anterior,
  estorno_debito, estorno_credito, saldo_credor_transportar, imposto_recolher)
VALUES (9601, 601, 100.00, 0, 0, 0, 0, 0, 88.00);
INSERT INTO norva_fis.apuracao_ipi_item VALUES (96071, 9601, 6111, 15.00, E'Crédito\r\npresumido', '001'),
  (96072, 9601, 6112, 3.00, 'Débito', '101');

-- exits of March: two sales with IPI of equal totals, an export of two items, an untaxed one
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total, sub_operacao_categoria)
VALUES
  (96101, 601, 1, '55', '1', '501', pg_temp.chave_acesso('51{AA}031122334400018655001000000501100000501'), '{ANO}-03-10', '{ANO}-03-10', 96802, '00', 0, 0, 9, 0, 0, 550.00, 'ven'),
  (96102, 601, 1, '55', '1', '502', pg_temp.chave_acesso('51{AA}031122334400018655001000000502100000502'), '{ANO}-03-11', '{ANO}-03-11', 96802, '00', 0, 0, 9, 0, 0, 550.00, 'ven'),
  (96103, 601, 1, '55', '1', '503', pg_temp.chave_acesso('51{AA}031122334400018655001000000503100000503'), '{ANO}-03-12', '{ANO}-03-12', 96802, '00', 0, 0, 9, 0, 0, 400.00, 'exp'),
  (96104, 601, 1, '55', '1', '504', pg_temp.chave_acesso('51{AA}031122334400018655001000000504100000504'), '{ANO}-03-13', '{ANO}-03-13', 96802, '00', 0, 0, 9, 0, 0, 300.00, NULL),
-- the entry of the machine in use (last year) and of the new one
  (96105, 601, 0, '55', '1', '7001', pg_temp.chave_acesso('41{AA-1}055566778800018655001000007001100007001'), '{ANO-1}-05-08', '{ANO-1}-05-10', 96801, '00', 1, 0, 0, 0, 0, 4800.00, NULL),
  (96106, 601, 0, '55', '1', '7788', pg_temp.chave_acesso('41{AA}035566778800018655001000007788100007788'), '{ANO}-03-04', '{ANO}-03-05', 96801, '00', 1, 0, 0, 0, 0, 1200.00, NULL);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item,
  cst_pis, valor_pis, cst_cofins, valor_cofins, tributacao_monofasica)
VALUES
  (96111, 96101, 1, 6101, 20, 500.00, 0, '5101', '000', 550.00, 500.00, 12, 60.00, '50', 500.00, 10, 50.00, '01', 0, '01', 0, 0),
  (96112, 96102, 1, 6101, 20, 500.00, 0, '5101', '000', 550.00, 500.00, 12, 60.00, '50', 500.00, 10, 50.00, '01', 0, '01', 0, 0),
  (96113, 96103, 1, 6101, 10, 250.00, 0, '7101', '041', 250.00, 0, 0, 0, '52', 0, 0, 0, '08', 0, '08', 0, 0),
  (96114, 96103, 2, 6101, 6, 150.00, 0, '7101', '041', 150.00, 0, 0, 0, '52', 0, 0, 0, '08', 0, '08', 0, 0),
  (96115, 96104, 1, 6101, 12, 300.00, 0, '5101', '040', 300.00, 0, 0, 0, '53', 0, 0, 0, '07', 0, '07', 0, 0),
  (96116, 96105, 1, 6102, 1, 4800.00, 0, '2551', '000', 4800.00, 4800.00, 12, 576.00, '49', 0, 0, 0, '98', 0, '98', 0, 0),
  (96117, 96106, 1, 6102, 1, 1200.00, 0, '2551', '000', 1200.00, 1200.00, 12, 144.00, '49', 0, 0, 0, '98', 0, '98', 0, 0);
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada) VALUES (96121, 96105, 601, '7001', '1', 96801, '{ANO-1}-05-08', '{ANO-1}-05-10'),
  (96122, 96106, 601, '7788', '1', 96801, '{ANO}-03-04', '{ANO}-03-05');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, sequencial_item_entrada)
VALUES (96116, 96121, 6102, 1, 961161), (96117, 96122, 6102, 1, 961171);

-- CIAP: a machine in use, one bought in March, one written off in March
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao, codigo_empresa) VALUES
  (9611, '1.2.3', 'Máquinas e equipamentos', '1.2.3', '01', '{ANO-4}-01-02', 601),
  (9612, '1.2.3.01', 'Máquinas industriais', '1.2.3.01', '01', '{ANO-4}-01-02', 601),
  (9613, '1.1.04.001', 'Estoque de produtos acabados', '1.1.04.001', '01', '{ANO-4}-01-02', 601);
INSERT INTO norva_fis.categoria VALUES (961, 'Máquinas industriais', 9612);
INSERT INTO norva_ger.objeto_custo VALUES ('CC-DESOSSA', 'Setor de desossa', 1, make_date({ANO} - 5, 6, 1));
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, data_baixa, valor_original_ciap,
  valor_base_ciap, sequencial_item_entrada, id_categoria, codigo_objeto_custo, observacao_local, vida_util) VALUES
  (9621, 'MAQ-0001', 601, 'Serra de fita industrial', '{ANO-1}-05-10', NULL, 576.00, 4800.00, 961161, 961, 'CC-DESOSSA', 'Desossa, linha 1', 10),
  (9622, 'MAQ-0002', 601, 'Serra de fita industrial nova', '{ANO}-03-05', NULL, 144.00, 1200.00, 961171, 961, 'CC-DESOSSA', NULL, 10),
  (9623, 'MAQ-0003', 601, 'Balança antiga', make_date({ANO} - 3, 1, 15), '{ANO}-03-20', 96.00, 800.00, NULL, 961, NULL, 'Expedição', 5);
INSERT INTO norva_fis.conta_corrente_ciap VALUES
  (96301, 9621, 11, 12.00, '{ANO}-03-31', 1), (96302, 9622, 1, 3.00, '{ANO}-03-31', 1), (96303, 9623, 39, 2.00, '{ANO}-03-31', 1),
  (96304, 9621, 10, 12.00, date '{ANO}-03-01' - 1, 1);

-- block 1: an indirect export (the export exit carried goods bought for it), producers' entries
-- for the municipalities' share, card sales, and a contingency range with a cancelled note and
-- a voided number
UPDATE norva_fis.apuracao_icms SET gera_bloco_1400 = 1 WHERE id_apuracao_icms = 9601;
UPDATE norva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 601;
INSERT INTO norva_fis.pais (id_pais, nome, codigo_siscomex, codigo_bacen) VALUES (9681, 'China', '160', '16004');
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9681, 9681);
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, tipo_declaracao_exp, numero_declaracao_exp, data_declaracao_exp,
  numero_re, numero_bl, data_bl, data_averbacao_sd) VALUES (9682, 9681, 0, '{AA}00123456', '{ANO}-03-12', '{AA}/0001234-001', 'BL-MT-0042', '{ANO}-03-14', '{ANO}-03-18');
INSERT INTO norva_ven.pedido VALUES (9683, 'F');
INSERT INTO norva_ven.container VALUES (9684, 9682, 9683, 1, 96801);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida, serie_nota, data_emissao, sequencial_pedido)
VALUES (96131, 96103, 601, '503', '1', '{ANO}-03-12', 9683);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total)
VALUES (96107, 601, 0, '55', '1', '7790', pg_temp.chave_acesso('41{AA}035566778800018655001000007790100007790'), '{ANO}-03-06', '{ANO}-03-07', 96801, '00', 1, 0, 0, 0, 0, 400.00),
       (96108, 601, 0, '55', '3', '88', pg_temp.chave_acesso('51{AA}039988776600010555003000000088100000088'), '{ANO}-03-15', '{ANO}-03-15', 96802, '00', 1, 0, 9, 0, 0, 900.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  tributacao_monofasica)
VALUES (96118, 96107, 1, 6101, 16, 400.00, 0, '2501', '041', 400.00, 0, 0, 0, '49', '98', 0, '98', 0, 0),
       (96119, 96108, 1, 6101, 30, 900.00, 0, '1101', '000', 900.00, 900.00, 12, 108.00, '49', '98', 0, '98', 0, 0);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('2501', 'Entrada com fim específico de exportação'),
  ('1101', 'Compra para industrialização') ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota,
  id_entidade, data_emissao, data_saida_entrada, codigo_categoria, origem, codigo_municipio)
VALUES (96123, 96107, 601, '7790', '1', 96801, '{ANO}-03-06', '{ANO}-03-07', NULL, NULL, NULL),
       (96124, 96108, 601, '88', '3', 96802, '{ANO}-03-15', '{ANO}-03-15', 9691, 'FE', 5103403);
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade)
VALUES (96118, 96123, 6101, 16), (96119, 96124, 6101, 30);
INSERT INTO norva_mat.categoria_nota_entrada (codigo_categoria, descricao) VALUES (9691, 'Compra de gado de produtor');
INSERT INTO norva_ven.container_export_indireta VALUES (9684, 96123);
INSERT INTO norva_fis.parametro_dipam VALUES (601, 9691, 'MT000101');
-- the producer's note names the GIA code of its city
UPDATE norva_nfe.nota_fiscal SET codigo_gia_dest = 9151 WHERE id_nota_fiscal = 96108;
-- card sales
INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, uf, tipo_pessoa, inscricao_estadual, codigo_municipio, endereco, numero,
  bairro, cep, codigo_pais)
VALUES (96803, 'Cartões Brasil S.A.', '11.444.777/0001-61', 'SP', 'J', 'ISENTO', 5103403, 'Rua B', '2', 'Centro', '78005-000', 1058);
INSERT INTO norva_pdv.cartao_operadora VALUES (961, 'Cartões Brasil', 96803);
INSERT INTO norva_pdv.cartao_tarifa VALUES (961, 961, 2.5);
INSERT INTO norva_pdv.cupom (id_cupom, codigo_empresa, data_emissao, situacao, tipo_emissao_nfce, id_categoria_pedido)
VALUES (96201, 601, '{ANO}-03-20 10:15:00', 'A', 1, NULL), (96202, 601, '{ANO}-03-31 23:40:00', 'A', 1, NULL),
  (96203, 601, '{ANO}-04-01 00:05:00', 'A', 1, NULL), (96204, 601, '{ANO}-03-21 09:00:00', 'C', 1, NULL);
INSERT INTO norva_pdv.cupom_recebimento VALUES (962011, 96201, 961, 35.90), (962021, 96202, 961, 12.50), (962031, 96203, 961, 99.00),
  (962041, 96204, 961, 40.00);
-- contingency: notes 1 to 3 and 5 of series 9 issued in contingency within the authorised range
-- 1 to 10, note 3 cancelled, number 4 voided
INSERT INTO norva_ven.parametros_nfe_contingencia VALUES (9691, 601, '9', 1, 10, '351240000123456');
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, situacao_nfe, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total, codigo_forma_emissao, id_parametro_contingencia)
VALUES
  (96141, 601, 1, '55', '9', '1', pg_temp.chave_acesso('51{AA}031122334400018655009000000001200000001'), '{ANO}-03-25', '{ANO}-03-25', 96802, '00', 'A', 0, 0, 9, 0, 0, 25.00, 2, 9691),
  (96142, 601, 1, '55', '9', '2', pg_temp.chave_acesso('51{AA}031122334400018655009000000002200000002'), '{ANO}-03-25', '{ANO}-03-25', 96802, '00', 'A', 0, 0, 9, 0, 0, 25.00, 2, 9691),
  (96143, 601, 1, '55', '9', '3', pg_temp.chave_acesso('51{AA}031122334400018655009000000003200000003'), '{ANO}-03-25', '{ANO}-03-25', 96802, '02', 'C', 0, 0, 9, 0, 0, 25.00, 2, 9691),
  (96145, 601, 1, '55', '9', '5', pg_temp.chave_acesso('51{AA}031122334400018655009000000005200000004'), '{ANO}-03-26', '{ANO}-03-26', 96802, '00', 'A', 0, 0, 9, 0, 0, 25.00, 2, 9691);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  tributacao_monofasica)
SELECT id_nota_fiscal * 10 + 1, id_nota_fiscal, 1, 6101, 1, 25.00, 0, '5101', '000', 25.00, 25.00, 12, 3.00, '53', '01', 0, '01', 0, 0
  FROM norva_nfe.nota_fiscal WHERE id_nota_fiscal BETWEEN 96141 AND 96145;
INSERT INTO norva_mat.inutilizacao_nfe VALUES (9692, 601, '9', 4, 4, '{ANO}-03-26');

-- block H: beef sold as the product "CARNE-01", kept in the company's cold room and in a third
-- party's; salt; packaging whose average cost is 0 (valued at market cost); a material without stock
INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (961, 'Produtos e insumos', 1), (962, 'Uso interno', 0);
UPDATE norva_mat.material SET tipo_material = 'P', codigo_familia = 961 WHERE codigo_material = 6101;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, codigo_familia, custo_mercado) VALUES
  (6103, 'Sal grosso 25kg', 'SC', '25010019', 'M', 961, 3.00), (6104, 'Embalagem plástica', 'UN', '39232190', 'M', 961, 0.45),
  (6105, 'Fita adesiva', 'UN', '39191010', 'M', 961, 2.00), (6106, 'Papel toalha', 'UN', '48182000', 'M', 962, 1.00);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal)
VALUES (96101, 'CARNE-01', 'Carne bovina desossada resfriada', 6101, 'KG', 1);
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada)
VALUES (961, 601, 'Câmara fria', 0, NULL), (962, 601, 'Câmara fria em terceiro', 1, 96801);
INSERT INTO norva_mat.estoque VALUES (6101, 961), (6101, 962), (6103, 961), (6104, 961), (6105, 961), (6106, 961);
INSERT INTO norva_mat.movimento_estoque VALUES
  (96401, 6101, 961, '{ANO}-03-05', 'E', 100, 20.00), (96402, 6101, 961, '{ANO}-03-20', 'S', 30, NULL),
  (96403, 6101, 962, '{ANO}-03-06', 'E', 10, 22.00), (96404, 6103, 961, '{ANO}-03-02', 'E', 40, 3.25),
  (96405, 6104, 961, '{ANO}-03-02', 'E', 200, 0), (96406, 6105, 961, '{ANO}-03-02', 'E', 5, 2.10),
  (96407, 6105, 961, '{ANO}-03-25', 'S', 5, NULL), (96408, 6106, 961, '{ANO}-03-02', 'E', 10, 1.00),
  (96409, 6101, 961, '{ANO}-04-02', 'E', 50, 21.00);
INSERT INTO norva_pcp.custo_produto VALUES (96101, '{ANO}-02-01', 17.90), (96101, '{ANO}-03-01', 18.50);
INSERT INTO norva_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado) VALUES (961, 12, 'Estoque {ANO}', 0);
INSERT INTO norva_ven.tabela_preco_item VALUES (961, 96101, '{ANO}-01-01', 24.00);

-- block K: beef deboned from front and hind quarters (order of 4 to 10 March, 1000 kg and a
-- leftover of 50 kg; order of 20 to 22 March, 500 kg) and ribs from half carcasses and trimmings
-- (order programmed in February, still open: 200 kg)
INSERT INTO norva_fis.tipo_item_efd VALUES (961, '04', 'Produto acabado'), (962, '01', 'Matéria-prima'), (963, '07', 'Uso e consumo');
UPDATE norva_mat.material SET id_tipo_item_efd = 961 WHERE codigo_material = 6101;
UPDATE norva_mat.material SET id_tipo_item_efd = 962 WHERE codigo_material IN (6103, 6104);
UPDATE norva_mat.material SET id_tipo_item_efd = 963 WHERE codigo_material IN (6105, 6106);
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, id_tipo_item_efd) VALUES
  (6107, 'Dianteiro bovino', 'KG', '02012020', 'P', 962), (6108, 'Traseiro bovino', 'KG', '02012020', 'P', 962),
  (6109, 'Costela bovina', 'KG', '02012090', 'P', 961), (6110, 'Meia carcaça bovina', 'KG', '02012010', 'P', 962),
  (6111, 'Recorte bovino', 'KG', '02013000', 'P', 962);
UPDATE norva_ven.produto SET id_grupo = 9601 WHERE sequencial_produto = 96101;
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, id_grupo)
VALUES (96102, 'DIANTEIRO', 'Dianteiro bovino', 6107, 'KG', 1, NULL), (96103, 'TRASEIRO', 'Traseiro bovino', 6108, 'KG', 1, NULL),
       (96104, 'COSTELA', 'Costela bovina', 6109, 'KG', 1, 9602), (96105, 'MEIA-CARC', 'Meia carcaça bovina', 6110, 'KG', 1, NULL),
       (96106, 'RECORTE', 'Recorte bovino', 6111, 'KG', 1, NULL);
INSERT INTO norva_pcp.grupo_materia_prima VALUES (9601, 96102), (9601, 96103), (9601, 96101), (9602, 96105), (9602, 96106);
INSERT INTO norva_pcp.familia VALUES (961, 'Desossa', 3);
INSERT INTO norva_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES (961, 'Desossa', 601, 'D'), (962, 'Desossa em terceiros', 601, 'B');
INSERT INTO norva_pcp.parametro_lote VALUES (961, 'P', 1, 0), (962, 'P', 1, 1);
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao, data_encerramento) VALUES
  (96501, 961, 961, 'P', 'M', 0, '{ANO}-03-04 07:00', '{ANO}-03-10 18:00'),
  (96503, 961, 961, 'P', 'M', 0, '{ANO}-03-20 07:00', '{ANO}-03-22 18:00'),
  (96502, 961, 961, 'P', 'M', 0, '{ANO}-02-27 07:00', NULL);
INSERT INTO norva_pcp.lote_entrada VALUES
  (96511, 96501, 96101, 'PRD', '{ANO}-03-05 10:00', 961, 1000, 40, 961),
  (96512, 96501, 96101, 'PRD', '{ANO}-03-06 10:00', 961, 50, 2, 962),
  (96513, 96503, 96101, 'PRD', '{ANO}-03-21 10:00', 961, 500, 20, 961),
  (96514, 96502, 96104, 'PRD', '{ANO}-03-15 10:00', 961, 200, 10, 961);
INSERT INTO norva_pec.pesagem_desossa VALUES
  (96521, 96501, 96102, NULL, '{ANO}-03-05 08:00', 300), (96522, 96501, 96103, NULL, '{ANO}-03-06 08:00', 100),
  (96523, 96501, 96101, 96512, '{ANO}-03-06 09:00', 50),
  (96524, 96502, 96105, NULL, '{ANO}-03-13 08:00', 300), (96525, 96502, 96106, NULL, '{ANO}-03-14 08:00', 100);
INSERT INTO norva_mat.requisicao VALUES (96531, 96501, 96101, 961);
INSERT INTO norva_mat.item_requisicao VALUES (96532, 96531, 6103, 5, '{ANO}-03-05 09:00');

-- the configuration row: audit on, the inventory's default account (an account of the chart)
INSERT INTO norva.config_norva (ativa_log_auditoria, validar_inscricao_estadual) SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM norva.config_norva);
UPDATE norva.config_norva SET ativa_log_auditoria = 0, conta_contabil_inventario_efd = '1.1.04.001';

-- production by others and joint production: two joint orders processed by a third party closed
-- on 25 March (one K300 day), a non-joint one closed on 28 March, each with the goods that came
-- back; a joint order of front and hind quarters cut from half carcasses on 12 to 14 March
UPDATE norva_ven.produto SET id_grupo = 9603 WHERE sequencial_produto IN (96102, 96103);
INSERT INTO norva_pcp.grupo_materia_prima VALUES (9603, 96105);
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao, data_encerramento) VALUES
  (96601, 962, 961, 'P', 'B', 1, '{ANO}-03-10 07:00', '{ANO}-03-25 17:00'),
  (96602, 962, 961, 'P', 'B', 1, '{ANO}-03-11 07:00', '{ANO}-03-25 18:00'),
  (96603, 962, 961, 'P', 'B', 0, '{ANO}-03-12 07:00', '{ANO}-03-28 17:00'),
  (96604, 961, 961, 'P', 'M', 1, '{ANO}-03-12 07:00', '{ANO}-03-14 17:00');
INSERT INTO norva_pcp.item_tabela_pcp VALUES (96611, 96601, 96102, 120), (96612, 96601, 96103, 80), (96613, 96602, 96102, 30),
  (96614, 96603, 96104, 40);
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_frete,
  valor_outras_despesas, valor_total)
VALUES (96109, 601, 0, '55', '1', '7801', pg_temp.chave_acesso('41{AA}035566778800018655001000007801100007801'), '{ANO}-03-25', '{ANO}-03-25', 96801, '00', 1, 0, 0, 0, 0, 2500.00),
       (96110, 601, 0, '55', '1', '7802', pg_temp.chave_acesso('41{AA}035566778800018655001000007802100007802'), '{ANO}-03-28', '{ANO}-03-28', 96801, '00', 1, 0, 0, 0, 0, 450.00);
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins,
  tributacao_monofasica)
VALUES (96120, 96109, 1, 6110, 250, 2500.00, 0, '1902', '041', 2500.00, 0, 0, 0, '49', '98', 0, '98', 0, 0),
       (96121, 96110, 1, 6111, 45, 450.00, 0, '1902', '041', 450.00, 0, 0, 0, '49', '98', 0, '98', 0, 0);
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('1902', 'Retorno de mercadoria remetida para industrialização por encomenda')
  ON CONFLICT (cfop) DO UPDATE SET descricao = excluded.descricao;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, id_nota_fiscal, codigo_empresa, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES (96125, 96109, 601, '7801', '1', 96801, '{ANO}-03-25', '{ANO}-03-25'),
  (96126, 96110, 601, '7802', '1', 96801, '{ANO}-03-28', '{ANO}-03-28');
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, aplicacao_direta)
VALUES (96120, 96125, 6110, 250, 0), (96121, 96126, 6111, 45, 0);
INSERT INTO norva_pcp.tabela_pcp_ret_beneficiamento VALUES (96601, 96125, 'A'), (96603, 96126, 'A');
INSERT INTO norva_pcp.lote_entrada VALUES
  (96615, 96604, 96102, 'PRD', '{ANO}-03-13 10:00', 961, 100, 4, 961), (96616, 96604, 96103, 'PRD', '{ANO}-03-13 11:00', 961, 60, 3, 961);
INSERT INTO norva_pec.pesagem_desossa VALUES (96617, 96604, 96105, NULL, '{ANO}-03-12 08:00', 180);
INSERT INTO norva_mat.requisicao VALUES (96618, 96604, 96102, 961);
INSERT INTO norva_mat.item_requisicao VALUES (96619, 96618, 6103, 2, '{ANO}-03-12 09:00');

-- reprocessing: hind quarters reworked on 18 and 19 March with bones cut for the order, and an
-- order of 27 March still open
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, tipo_material, id_tipo_item_efd) VALUES
  (6112, 'Osso bovino', 'KG', '05069000', 'P', 962);
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal)
VALUES (96107, 'OSSO', 'Osso bovino', 6112, 'KG', 1);
INSERT INTO norva_pcp.grupo_materia_prima VALUES (9603, 96107);
INSERT INTO norva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_familia, operacao, origem, producao_conjunta, data_programacao, data_encerramento) VALUES (96701, 961, 961, 'R', 'M', 0, '{ANO}-03-18 07:00', '{ANO}-03-19 17:00'),
  (96702, 961, 961, 'R', 'M', 0, '{ANO}-03-27 07:00', NULL);
INSERT INTO norva_pcp.lote_entrada VALUES (96711, 96701, 96103, 'REP', '{ANO}-03-18 15:00', 961, 25, 1, 961),
  (96712, 96702, 96103, 'REP', '{ANO}-03-28 15:00', 961, 5, 1, 961);
INSERT INTO norva_pec.pesagem_desossa VALUES (96713, 96701, 96107, NULL, '{ANO}-03-18 09:00', 10);

-- moves between item codes: 18 kg of hind quarters turned into ribs on 26 March
INSERT INTO norva_pcp.transformacao_produto VALUES (96801, 96103, 96104, '{ANO}-03-26 16:00');
INSERT INTO norva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, especie_movimento, data_producao,
  codigo_almoxarifado, peso, quantidade, id_parametro_lote, id_transformacao_produto)
VALUES (96802, 96501, 96104, 'TRF', '{ANO}-03-26 16:00', 961, 18, 1, 961, 96801);

-- bank credits for 1601: a typed credit and a receipt with a title and a cheque, at one agency;
-- a debit and a history the company does not list stay out
UPDATE norva_fis.empresa SET mov_manuais_1601 = 1, mov_receber_1601 = 1 WHERE codigo_empresa = 601;
INSERT INTO norva_fin.agencia (id_agencia, nome, cnpj, uf, codigo_municipio, endereco, numero, bairro)
VALUES (961, 'Banco Central do Cerrado - Ag. Cuiabá', '33.445.566/0001-86', 'MT', 5103403, 'Avenida Getúlio Vargas', '900', 'Centro');
INSERT INTO norva_fin.conta_bancaria VALUES (961, 961);
INSERT INTO norva_fin.especie_movimento VALUES (961, 'Crédito', 'C'), (962, 'Débito', 'D');
INSERT INTO norva_fis.empresa_historico_bancario_efd VALUES (601, 101);
INSERT INTO norva_fin.movimento_bancario VALUES
  (96901, 601, 961, 961, '{ANO}-03-15', 101, 'B', 150.00), (96902, 601, 961, 961, '{ANO}-03-16', 101, 'R', 999.00),
  (96903, 601, 961, 962, '{ANO}-03-17', 101, 'B', 70.00), (96904, 601, 961, 961, '{ANO}-03-18', 102, 'B', 80.00);
INSERT INTO norva_fin.recebimento_titulo VALUES (96911, 96902, 200.00);
INSERT INTO norva_fin.recebimento_titulo_cheque VALUES (96912, 96902, 50.00);
