-- April 2020 of a grain merchant in Campo Grande (company 612, Mato Grosso do Sul) that pays
-- FUNDERSUL: one interstate sale of 30 kg of beans (ICMS 12 % of 150,00 = 18,00) whose material
-- carries 0,10 of FUNDERSUL per unit, so 3,00 of FUNDERSUL for the month.
INSERT INTO norva_fin.cidade VALUES (5002704, 'Campo Grande', 'MS', 5002704) ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('79002-000', 5002704, 'Rua 14 de Julho') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (612, 'Cerealista Campo-Grandense Ltda', 'Cerealista CG', '22.333.444/0001-81', '283456787', 'MS', 5002704,
        'Campo Grande', 'Rua 14 de Julho', '800', 'Centro', '79002-000', '(67) 3000-3000', 'fiscal@cerealistacg.example', 'J', 'A');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador, valor_saida, valor_entrada, saldo_devedor, imposto_recolher,
  saldo_credor_transportar, gera_bloco_k, id_tabela_obrigacao_icms, codigo_receita_efd, data_vencimento_recolher)
VALUES (9612, 612, 'P', 2020, 4, '2020-04-01', '2020-04-30', 1, 'Rita Contadora', '529.982.247-25', 'SP654321', 18.00, 0, 18.00,
        18.00, 0, 0, 9601, '310', '2020-05-10');
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES ('6102', 'Venda de mercadoria adquirida')
  ON CONFLICT (cfop) DO NOTHING;
-- FUNDERSUL paid by the company, its history (a contribution beside the ICMS, not one of its
-- debits) in the books' parameters
INSERT INTO norva_ven.parametros (codigo_empresa, serie, gerar_fundersul) VALUES (612, '1', 1);
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (9612, 'Recolhimento da contribuição destinada ao FUNDERSUL', 'O', 0, 1, 1);
INSERT INTO norva_fis.parametro_livros (codigo_empresa, id_historico_fundersul, codigo_receita_fundersul)
VALUES (612, 9612, '910');
UPDATE norva_mat.material SET valor_fundersul_unidade = 0.10 WHERE codigo_material = 962;
INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento, chave_acesso,
  data_emissao, data_saida_entrada, id_entidade, cod_sit, ind_emit, ind_pgto, modalidade_frete, valor_total, registro_efd)
VALUES (6601, 612, 1, '55', '1', '6601', pg_temp.chave_acesso('5020042233344400018155001000006601100006601'), '2020-04-14',
        '2020-04-14', 7601, '00', 0, 0, 9, 150.00, 'C100');
INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, quantidade, valor_item, valor_desconto,
  cfop, cst_icms, valor_contabil, base_calculo_icms, aliquota_icms, valor_icms, cst_ipi, cst_pis, valor_pis, cst_cofins,
  valor_cofins, tributacao_monofasica, base_calculo_pis, aliquota_pis, base_calculo_cofins, aliquota_cofins)
VALUES (6701, 6601, 1, 962, 30, 150.00, 0, '6102', '000', 150.00, 150.00, 12, 18.00, '99', '01', 2.48, '01', 11.40, 0, 150, 1.65,
        150, 7.6);
INSERT INTO norva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, descricao) VALUES
  (66011, 6601, 'Venda com FUNDERSUL');
