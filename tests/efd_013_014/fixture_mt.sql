-- April {ANO} of a wholesaler in Cuiabá (company 611, Mato Grosso, a state with its own table of
-- additional information): no document, the FEEF of the month (15,00) as a fund item whose code
-- is of other debits (MT000001): the closed balance owes it.
INSERT INTO norva_fin.cidade VALUES (5103403, 'Cuiabá', 'MT', 5103403) ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cep VALUES ('78005-000', 5103403, 'Avenida Getúlio Vargas') ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, uf, codigo_municipio,
  cidade, endereco, numero, bairro, cep, telefone, email, tipo_pessoa, perfil_efd)
VALUES (611, 'Atacado Cuiabano de Alimentos Ltda', 'Atacado Cuiabano', '11.222.333/0001-81', '00132057654', 'MT', 5103403,
        'Cuiabá', 'Avenida Getúlio Vargas', '500', 'Centro', '78005-000', '(65) 3000-2000', 'fiscal@cuiabano.example', 'J', 'A');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
  atividade_preponderante, nome_contador, cpf_contador, crc_contador, valor_saida, valor_entrada, saldo_devedor, imposto_recolher,
  saldo_credor_transportar, gera_bloco_k)
VALUES (9611, 611, 'P', {ANO}, 4, '{ANO}-04-01', '{ANO}-04-30', 1, 'Rita Contadora', '529.982.247-25', 'SP654321', 0, 0, 15.00, 15.00, 0, 0);
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (9611, 'FEEF - Fundo Estadual de Equilíbrio Fiscal', 'D', 0, 0, 1);
INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, codigo_ajuste, origem,
  observacao, automatico) VALUES (96111, 9611, 9611, 15.00, 'MT000001', 'F', 'FEEF de abril/{ANO}', 0);
