-- EFD demo of the first layouts: closed assessments of company 1 for May 2009 (layout 002), May 2010
-- (003) and May 2011 (004), each month with an NF-e taken with ST and a text, an import on model 01,
-- a model 01 sale with its titles, services withheld and vehicle, an NF-e issued and one cancelled,
-- model 02 invoices summarised by day and one by one, an electricity bill and, in 2011, an ECF day
-- and a disabled NF-e number: every register family of blocks 0 and C.
INSERT INTO norva_fis.apuracao_icms (
  id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  valor_saida, valor_entrada, estorno_credito, estorno_debito, saldo_credor_periodo_anterior, deducao,
  total_debito, total_credito, saldo_devedor, imposto_recolher, saldo_credor_transportar,
  valor_saida_subst, valor_entrada_subst, tipo_escrituracao, atividade_preponderante,
  nome_contador, cpf_contador, crc_contador, id_entidade_escritorio,
  usuario_apuracao, data_apuracao, usuario_fechamento, data_fechamento,
  id_tabela_obrigacao_icms, codigo_receita_efd, data_vencimento_recolher, codigo_conta_contabil,
  utiliza_data_averbacao_1100, considera_nota_cancelada_1100, gera_bloco_1400, gera_bloco_k, tipo_doc_bloco_k,
  bloco_k_completo, gera_registro_c197, saida_credito_registro_e110, saida_registro_e111,
  devolucao_saida_debito_e110, devolucao_saida_credito_e110, devolucao_saida_e111, id_historico_icms)
SELECT nextval('norva_fis.sq_apuracao_icms'), 1, 'P', extract(year FROM m)::numeric, 5, m, last_day(m),
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2,
       'Carlos Alberto Nogueira', '111.444.777-35', '1SP123456/O-0', 500,
       'FISCAL', last_day(m) + interval '5 days 10 hours', 'FISCAL', last_day(m) + interval '8 days 16 hours',
       1, '046-2', last_day(m) + interval '20 days', 1101,
       0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 6
  FROM unnest(ARRAY[TIMESTAMP '2009-05-01', TIMESTAMP '2010-05-01', TIMESTAMP '2011-05-01']) m;

-- the accountant of each fiscal year
INSERT INTO norva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_crc, contador_cpf,
  cnpj_escritorio_contabil, end_escritorio_contabil, num_escritorio_contabil, compl_escritorio_contabil, bairro_escritorio_contabil,
  cep_escritorio_contabil, fone_escritorio_contabil, fax_escritorio_contabil, email_escritorio_contabil)
SELECT 1, make_timestamp(y, 1, 1, 0, 0, 0), make_timestamp(y, 12, 31, 0, 0, 0), 'Carlos Alberto Nogueira', '1SP123456/O-0',
       '111.444.777-35', '33.444.555/0001-81', 'Rua Vergueiro', '1500', 'Sala 42', 'Paraíso', '04101-000', '(11) 3285-4400',
       '(11) 3285-4401', 'contato@exatidao.example'
  FROM generate_series(2009, 2011) y
ON CONFLICT DO NOTHING;

INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('3102', 'Compra para comercialização (importação)'), ('1403', 'Compra para comercialização com ST'),
  ('1253', 'Compra de energia elétrica por estabelecimento comercial'), ('5929', 'Lançamento de operação registrada em ECF')
  ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.especie_titulo (id_especie_titulo, codigo_especie, descricao) VALUES (49, 'DUP', 'Duplicata mercantil')
  ON CONFLICT DO NOTHING;

INSERT INTO norva_fin.pdv (sequencial_pdv, codigo_empresa, codigo_pdv, modelo, numero_serie, serie_nota, id_modelo_documento_efd)
VALUES (49501, 1, '003', 'ECF-IF MP-2100 TH FI', 'BE051110100011200456', 'E09', 61) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.tipo_totalizador_ecf VALUES (61, 'T18,00', 'Tributado 18%', 1) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.reducao_z VALUES (49601, 49501, 1, '2011-05-20', 1, 312, 1520, 148200.00, 57.00);
INSERT INTO norva_fis.reducao_z_item VALUES (49601, 61, 57.00);
INSERT INTO norva_mat.inutilizacao_nfe (id_inutilizacao, codigo_empresa, serie, numero_inicial, numero_final, data_criacao, ind_oper)
VALUES (49001, 1, '1', 4150, 4150, '2011-05-26 10:00', '1');

INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, observacoes, registro_efd,
  importacao, situacao) VALUES
  (49001, 1, 0, '55', '1', '72009', '35090545997418000153550010000720091000490010', '2009-05-04', '2009-05-05', 8001, '00', 1, 1, 0, 1404.00, 'Pedido 2009-15 - mercadoria com ST', 'C100', 0, 'C'),
  (49002, 1, 0, '01', '1', '309', NULL, '2009-05-06', '2009-05-07', 8001, '00', 0, 0, 2, 2400.00, NULL, 'C100', 1, 'C'),
  (49003, 1, 1, '01', '1', '509', NULL, '2009-05-10', '2009-05-10', 8001, '00', 0, 1, 0, 650.00, NULL, 'C100', 0, 'F'),
  (49004, 1, 1, '55', '1', '4009', '35090511222333000181550010000040091000490043', '2009-05-12', '2009-05-12', 8001, '00', 0, 0, 0, 390.00, NULL, 'C100', 0, 'F'),
  (49005, 1, 1, '55', '1', '4109', '35090511222333000181550010000041091000490057', '2009-05-13', '2009-05-13', 8001, '02', 0, 0, 0, 96.00, NULL, 'C100', 0, 'C'),
  (49006, 1, 1, '02', 'D1', '101', NULL, '2009-05-15', '2009-05-15', 8002, '00', 0, 0, 9, 38.00, NULL, 'C300', 0, 'F'),
  (49007, 1, 1, '02', 'D1', '102', NULL, '2009-05-15', '2009-05-15', 8002, '02', 0, 0, 9, 19.00, NULL, 'C300', 0, 'F'),
  (49008, 1, 1, '02', 'D1', '103', NULL, '2009-05-15', '2009-05-15', 8002, '00', 0, 0, 9, 57.00, NULL, 'C300', 0, 'F'),
  (49009, 1, 1, '02', 'D2', '219', NULL, '2009-05-18', '2009-05-18', 8002, '00', 0, 0, 9, 76.00, 'Venda balcão - retirada pelo cliente', 'C350', 0, 'F'),
  (49010, 1, 0, '06', '1', '90009', NULL, '2009-05-02', '2009-05-03', 8001, '00', 1, 0, 9, 1380.45, 'Conta de energia - instalação 40028922', 'C500', 0, 'C'),
  (49101, 1, 0, '55', '1', '72010', '35100545997418000153550010000720101000491010', '2010-05-04', '2010-05-05', 8001, '00', 1, 1, 0, 1404.00, 'Pedido 2010-15 - mercadoria com ST', 'C100', 0, 'C'),
  (49102, 1, 0, '01', '1', '310', NULL, '2010-05-06', '2010-05-07', 8001, '00', 0, 0, 2, 2400.00, NULL, 'C100', 1, 'C'),
  (49103, 1, 1, '01', '1', '510', NULL, '2010-05-10', '2010-05-10', 8001, '00', 0, 1, 0, 650.00, NULL, 'C100', 0, 'F'),
  (49104, 1, 1, '55', '1', '4010', '35100511222333000181550010000040101000491042', '2010-05-12', '2010-05-12', 8001, '00', 0, 0, 0, 390.00, NULL, 'C100', 0, 'F'),
  (49105, 1, 1, '55', '1', '4110', '35100511222333000181550010000041101000491056', '2010-05-13', '2010-05-13', 8001, '02', 0, 0, 0, 96.00, NULL, 'C100', 0, 'C'),
  (49106, 1, 1, '02', 'D1', '201', NULL, '2010-05-15', '2010-05-15', 8002, '00', 0, 0, 9, 38.00, NULL, 'C300', 0, 'F'),
  (49107, 1, 1, '02', 'D1', '202', NULL, '2010-05-15', '2010-05-15', 8002, '02', 0, 0, 9, 19.00, NULL, 'C300', 0, 'F'),
  (49108, 1, 1, '02', 'D1', '203', NULL, '2010-05-15', '2010-05-15', 8002, '00', 0, 0, 9, 57.00, NULL, 'C300', 0, 'F'),
  (49109, 1, 1, '02', 'D2', '220', NULL, '2010-05-18', '2010-05-18', 8002, '00', 0, 0, 9, 76.00, 'Venda balcão - retirada pelo cliente', 'C350', 0, 'F'),
  (49110, 1, 0, '06', '1', '90010', NULL, '2010-05-02', '2010-05-03', 8001, '00', 1, 0, 9, 1380.45, 'Conta de energia - instalação 40028922', 'C500', 0, 'C'),
  (49201, 1, 0, '55', '1', '72011', '35110545997418000153550010000720111000492015', '2011-05-04', '2011-05-05', 8001, '00', 1, 1, 0, 1404.00, 'Pedido 2011-15 - mercadoria com ST', 'C100', 0, 'C'),
  (49202, 1, 0, '01', '1', '311', NULL, '2011-05-06', '2011-05-07', 8001, '00', 0, 0, 2, 2400.00, NULL, 'C100', 1, 'C'),
  (49203, 1, 1, '01', '1', '511', NULL, '2011-05-10', '2011-05-10', 8001, '00', 0, 1, 0, 650.00, NULL, 'C100', 0, 'F'),
  (49204, 1, 1, '55', '1', '4011', '35110511222333000181550010000040111000492048', '2011-05-12', '2011-05-12', 8001, '00', 0, 0, 0, 390.00, NULL, 'C100', 0, 'F'),
  (49205, 1, 1, '55', '1', '4111', '35110511222333000181550010000041111000492051', '2011-05-13', '2011-05-13', 8001, '02', 0, 0, 0, 96.00, NULL, 'C100', 0, 'C'),
  (49206, 1, 1, '02', 'D1', '301', NULL, '2011-05-15', '2011-05-15', 8002, '00', 0, 0, 9, 38.00, NULL, 'C300', 0, 'F'),
  (49207, 1, 1, '02', 'D1', '302', NULL, '2011-05-15', '2011-05-15', 8002, '02', 0, 0, 9, 19.00, NULL, 'C300', 0, 'F'),
  (49208, 1, 1, '02', 'D1', '303', NULL, '2011-05-15', '2011-05-15', 8002, '00', 0, 0, 9, 57.00, NULL, 'C300', 0, 'F'),
  (49209, 1, 1, '02', 'D2', '221', NULL, '2011-05-18', '2011-05-18', 8002, '00', 0, 0, 9, 76.00, 'Venda balcão - retirada pelo cliente', 'C350', 0, 'F'),
  (49210, 1, 0, '06', '1', '90011', NULL, '2011-05-02', '2011-05-03', 8001, '00', 1, 0, 9, 1380.45, 'Conta de energia - instalação 40028922', 'C500', 0, 'C'),
  (49211, 1, 1, '2D', 'E09', '1517', NULL, '2011-05-20', '2011-05-20', NULL, '00', 0, 0, 9, 38.00, NULL, 'C400', 0, 'F'),
  (49212, 1, 1, '2D', 'E09', '1519', NULL, '2011-05-20', '2011-05-20', NULL, '00', 0, 0, 9, 19.00, NULL, 'C400', 0, 'F'),
  (49214, 1, 1, '55', '1', '4160', '35110511222333000181550010000041601000492145', '2011-05-21', '2011-05-21', 8001, '00', 0, 0, 9, 19.00, 'Referente ao cupom fiscal 1518', 'C100', 0, 'F');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, cfop,
  cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, aliquota_icms_st, valor_icms_st,
  cst_ipi, cst_pis, valor_pis, cst_cofins, valor_cofins, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins,
  tipo_di, numero_di, numero_acdraw, reducao_base_icms) VALUES
  (49501, 49001, 1, 11, 60, 1140.00, '1403', '010', 1404.00, 1140.00, 18, 205.20, 1466.40, 18, 58.75, '49', '50', 18.81, '50', 86.64, 1140.00, 1.65, 1140.00, 7.6, NULL, NULL, NULL, 0),
  (49502, 49001, 2, 12, 40, 205.25, '1403', '010', 205.25, 205.25, 18, 36.94, 0, 0, 0, '49', '50', 3.39, '50', 15.60, 205.25, 1.65, 205.25, 7.6, NULL, NULL, NULL, 0),
  (49503, 49002, 1, 12, 200, 2400.00, '3102', '100', 2400.00, 2400.00, 18, 432.00, 0, 0, 0, '49', '50', 39.60, '50', 182.40, 2400.00, 1.65, 2400.00, 7.6, 0, '099123456', 0, 0),
  (49504, 49003, 1, 11, 25, 650.00, '5102', '020', 650.00, 585.00, 18, 105.30, 0, 0, 0, '99', '01', 10.73, '01', 49.40, 650.00, 1.65, 650.00, 7.6, NULL, NULL, NULL, 10),
  (49505, 49004, 1, 11, 15, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, 0, 0, 0, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6, NULL, NULL, NULL, 0),
  (49506, 49005, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, 0, 0, 0, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6, NULL, NULL, NULL, 0),
  (49507, 49006, 1, 12, 2, 38.00, '5102', '000', 38.00, 38.00, 18, 6.84, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49508, 49007, 1, 12, 1, 19.00, '5102', '000', 19.00, 19.00, 18, 3.42, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49509, 49008, 1, 12, 3, 57.00, '5102', '000', 57.00, 57.00, 18, 10.26, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49510, 49009, 1, 12, 4, 76.00, '5102', '000', 76.00, 76.00, 18, 13.68, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49511, 49010, 1, 20, 1850, 1380.45, '1253', '000', 1380.45, 1380.45, 18, 248.48, 0, 0, 0, '49', '50', 22.78, '50', 104.91, 1380.45, 1.65, 1380.45, 7.6, NULL, NULL, NULL, 0),
  (49601, 49101, 1, 11, 60, 1140.00, '1403', '010', 1404.00, 1140.00, 18, 205.20, 1466.40, 18, 58.75, '49', '50', 18.81, '50', 86.64, 1140.00, 1.65, 1140.00, 7.6, NULL, NULL, NULL, 0),
  (49602, 49101, 2, 12, 40, 205.25, '1403', '010', 205.25, 205.25, 18, 36.94, 0, 0, 0, '49', '50', 3.39, '50', 15.60, 205.25, 1.65, 205.25, 7.6, NULL, NULL, NULL, 0),
  (49603, 49102, 1, 12, 200, 2400.00, '3102', '100', 2400.00, 2400.00, 18, 432.00, 0, 0, 0, '49', '50', 39.60, '50', 182.40, 2400.00, 1.65, 2400.00, 7.6, 0, '0910123456', 0, 0),
  (49604, 49103, 1, 11, 25, 650.00, '5102', '020', 650.00, 585.00, 18, 105.30, 0, 0, 0, '99', '01', 10.73, '01', 49.40, 650.00, 1.65, 650.00, 7.6, NULL, NULL, NULL, 10),
  (49605, 49104, 1, 11, 15, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, 0, 0, 0, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6, NULL, NULL, NULL, 0),
  (49606, 49105, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, 0, 0, 0, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6, NULL, NULL, NULL, 0),
  (49607, 49106, 1, 12, 2, 38.00, '5102', '000', 38.00, 38.00, 18, 6.84, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49608, 49107, 1, 12, 1, 19.00, '5102', '000', 19.00, 19.00, 18, 3.42, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49609, 49108, 1, 12, 3, 57.00, '5102', '000', 57.00, 57.00, 18, 10.26, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49610, 49109, 1, 12, 4, 76.00, '5102', '000', 76.00, 76.00, 18, 13.68, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49611, 49110, 1, 20, 1850, 1380.45, '1253', '000', 1380.45, 1380.45, 18, 248.48, 0, 0, 0, '49', '50', 22.78, '50', 104.91, 1380.45, 1.65, 1380.45, 7.6, NULL, NULL, NULL, 0),
  (49701, 49201, 1, 11, 60, 1140.00, '1403', '010', 1404.00, 1140.00, 18, 205.20, 1466.40, 18, 58.75, '49', '50', 18.81, '50', 86.64, 1140.00, 1.65, 1140.00, 7.6, NULL, NULL, NULL, 0),
  (49702, 49201, 2, 12, 40, 205.25, '1403', '010', 205.25, 205.25, 18, 36.94, 0, 0, 0, '49', '50', 3.39, '50', 15.60, 205.25, 1.65, 205.25, 7.6, NULL, NULL, NULL, 0),
  (49703, 49202, 1, 12, 200, 2400.00, '3102', '100', 2400.00, 2400.00, 18, 432.00, 0, 0, 0, '49', '50', 39.60, '50', 182.40, 2400.00, 1.65, 2400.00, 7.6, 0, '0911123456', 0, 0),
  (49704, 49203, 1, 11, 25, 650.00, '5102', '020', 650.00, 585.00, 18, 105.30, 0, 0, 0, '99', '01', 10.73, '01', 49.40, 650.00, 1.65, 650.00, 7.6, NULL, NULL, NULL, 10),
  (49705, 49204, 1, 11, 15, 390.00, '5102', '000', 390.00, 390.00, 18, 70.20, 0, 0, 0, '99', '01', 6.44, '01', 29.64, 390.00, 1.65, 390.00, 7.6, NULL, NULL, NULL, 0),
  (49706, 49205, 1, 12, 12, 96.00, '5102', '000', 96.00, 96.00, 18, 17.28, 0, 0, 0, '99', '01', 1.58, '01', 7.30, 96.00, 1.65, 96.00, 7.6, NULL, NULL, NULL, 0),
  (49707, 49206, 1, 12, 2, 38.00, '5102', '000', 38.00, 38.00, 18, 6.84, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49708, 49207, 1, 12, 1, 19.00, '5102', '000', 19.00, 19.00, 18, 3.42, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49709, 49208, 1, 12, 3, 57.00, '5102', '000', 57.00, 57.00, 18, 10.26, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49710, 49209, 1, 12, 4, 76.00, '5102', '000', 76.00, 76.00, 18, 13.68, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49711, 49210, 1, 20, 1850, 1380.45, '1253', '000', 1380.45, 1380.45, 18, 248.48, 0, 0, 0, '49', '50', 22.78, '50', 104.91, 1380.45, 1.65, 1380.45, 7.6, NULL, NULL, NULL, 0),
  (49712, 49211, 1, 12, 2, 38.00, '5102', '000', 38.00, 38.00, 18, 6.84, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49713, 49212, 1, 12, 1, 19.00, '5102', '000', 19.00, 19.00, 18, 3.42, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0),
  (49714, 49214, 1, 12, 1, 19.00, '5929', '000', 19.00, 0, 0, 0, 0, 0, 0, '99', '01', 0, '01', 0, 0, 0, 0, 0, NULL, NULL, NULL, 0);
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade,
  data_emissao, data_saida) VALUES
  (49901, 1, 49003, '509', '1', 8001, '2009-05-10', '2009-05-10'),
  (50001, 1, 49103, '510', '1', 8001, '2010-05-10', '2010-05-10'),
  (50101, 1, 49203, '511', '1', 8001, '2011-05-10', '2011-05-10'),
  (50111, 1, 49211, '1517', 'E09', NULL, '2011-05-20', '2011-05-20'),
  (50112, 1, 49212, '1519', 'E09', NULL, '2011-05-20', '2011-05-20'),
  (50114, 1, 49214, '4160', '1', 8001, '2011-05-21', '2011-05-21');
-- the NF-e taken in May refers to the NF-e issued that month (C113)
INSERT INTO norva_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal_referenciada) VALUES (49001, 49004), (49101, 49104), (49201, 49204);
UPDATE norva_mat.nota_saida SET sequencial_pdv = 49501 WHERE id_nota_fiscal IN (49211, 49212);
UPDATE norva_mat.nota_saida SET sequencial_pdv = 49501, numero_cupom_fiscal = '1518', data_emissao_cupom_fiscal = '2011-05-20'
 WHERE id_nota_fiscal = 49214;
UPDATE norva_nfe.nota_fiscal SET placa = 'CKD4B21', uf_placa = 'SP', quantidade_volumes = 25, peso_bruto = 131.250, peso_liquido = 125.000
 WHERE id_nota_fiscal IN (49003, 49103, 49203);
INSERT INTO norva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, id_especie_titulo, numero_titulo, data_vencimento, valor)
VALUES
  (49001, 1, 49, '509/1', '2009-05-25', 325.00),
  (49002, 1, 49, '509/2', '2009-06-24', 325.00),
  (49101, 1, 49, '510/1', '2010-05-25', 325.00),
  (49102, 1, 49, '510/2', '2010-06-24', 325.00),
  (49201, 1, 49, '511/1', '2011-05-25', 325.00),
  (49202, 1, 49, '511/2', '2011-06-24', 325.00);
INSERT INTO norva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) VALUES (49001, 49901), (49002, 49901), (49101, 50001), (49102, 50001), (49201, 50101), (49202, 50101);
-- ISSQN of the freight charged on the model 01 sales (none withheld: zero base)
INSERT INTO norva_fis.tributacao_saida (sequencial_nota, tipo_imposto, base_calculo, imposto_debitado) VALUES (49901, 11, 0, 0), (50001, 11, 0, 0), (50101, 11, 0, 0);

-- The model 01 imports of May as entry notes, paid in two installments of 1,200.00 each.
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, serie_nota, id_entidade,
  data_emissao, data_saida_entrada) VALUES
  (49801, 1, 49002, '309', '1', 8001, '2009-05-06', '2009-05-07'),
  (49802, 1, 49102, '310', '1', 8001, '2010-05-06', '2010-05-07'),
  (49803, 1, 49202, '311', '1', 8001, '2011-05-06', '2011-05-07');
INSERT INTO norva_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada, id_especie_titulo, numero_titulo,
  data_vencimento, valor)
SELECT n.sequencial_nota_entrada * 10 + p, 1, n.sequencial_nota_entrada, 49, n.nota_entrada || '/' || p,
       n.data_emissao + (30 * p) * interval '1 day', 1200.00
  FROM norva_mat.nota_entrada n CROSS JOIN generate_series(1, 2) p
 WHERE n.sequencial_nota_entrada BETWEEN 49801 AND 49803;

-- The item genres and the bar codes of rice and beans (0200 of every layout; the genre codes are
-- the first digits of their NCM)
INSERT INTO norva_fis.genero_item (id_genero_item, codigo_genero, descricao) VALUES
  (910, '10', 'Cereais'), (907, '07', 'Produtos hortícolas, plantas, raízes e tubérculos, comestíveis');
UPDATE norva_mat.material SET id_genero_item = 910, codigo_barras = '7891000010112' WHERE codigo_material = 11;
UPDATE norva_mat.material SET id_genero_item = 907, codigo_barras = '7891000010129' WHERE codigo_material = 12;
