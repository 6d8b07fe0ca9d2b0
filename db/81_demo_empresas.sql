-- Demo data: three companies (1 and 2 share tax number and state registration), the
-- configuration row and the users' rights.

INSERT INTO norva.config_norva (ativa_log_auditoria, permite_alt_periodo_apuracao, validar_inscricao_estadual,
                                numero_pagina_livro_entrada, pagina_inicial_livro_entrada)
VALUES (0, 'N', 1, NULL, 1);

INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, inscricao_municipal,
  uf, codigo_municipio, cidade, endereco, numero, complemento_endereco, bairro, cep, telefone, email, gera_bloco_1010_efd_fiscal)
VALUES
  (1, 'Comercial Paulista de Alimentos Ltda', 'Paulista Alimentos', '11.222.333/0001-81', '110.042.490.114', '123456',
   'SP', 3550308, 'São Paulo', 'Rua das Acácias', '120', 'Galpão 2', 'Vila Mariana', '04101-000', '(11) 3333-4444',
   'fiscal@paulista.example', 1),
  (2, 'Comercial Paulista de Alimentos Ltda - Depósito', 'Paulista Depósito', '11.222.333/0001-81', '110.042.490.114', '123456',
   'SP', 3550308, 'São Paulo', 'Rua das Acácias', '122', NULL, 'Vila Mariana', '04101-000', '(11) 3333-4445',
   'deposito@paulista.example', 1),
  (3, 'Indústria Catarinense de Móveis S.A.', 'Móveis Catarinense', '22.333.444/0001-81', '251.040.852', '98765',
   'SC', 4205407, 'Florianópolis', 'Avenida Beira-Mar', '3000', NULL, 'Centro', '88015-700', '(48) 3222-1111',
   'fiscal@moveiscat.example', 0);

INSERT INTO norva.permissao_usuario (usuario, no_insert, no_update, no_delete) VALUES
  ('FISCAL', NULL, NULL, NULL),
  ('NORVA', NULL, NULL, NULL),
  ('CONSULTA', 1, 1, 1);

-- demo password of norva_user (the installation keeps its own in the setting NORVA_ROLE_PASSWORD)
INSERT INTO norva.senha_role VALUES
  ('NORVA_USER', encode(sha256(convert_to('NORVAUSERDEMO2026ABCDEFGHIJKL', 'UTF8')), 'hex'));

UPDATE norva_fis.empresa SET versao_pref = '0210', data_vigencia_bloco_k = '2022-01-01', gera_bloco_1400 = 1 WHERE uf = 'SP';
UPDATE norva_fis.empresa SET gera_registro_c197_pcat66 = 1 WHERE codigo_empresa = 1;

INSERT INTO norva_ven.entidade (id_entidade, nome, cnpj, email, uf) VALUES
  (500, 'Escritório Contábil Exatidão Ltda', '33.444.555/0001-81', 'contato@exatidao.example', 'SP'),
  (501, 'Contabilidade Litoral S/S', '44.555.666/0001-81', 'fiscal@litoral.example', 'SC'),
  (502, 'Assessoria Inativa Ltda', NULL, NULL, 'SP');
UPDATE norva_ven.entidade e
   SET tipo_pessoa = 'J', e_mail = e.email, cep = x.cep, endereco = x.endereco, numero = x.numero, complemento = x.complemento,
       bairro = x.bairro, telefone = x.telefone, codigo_municipio = x.municipio, cidade = x.cidade, codigo_pais = 1058
  FROM (VALUES (500, '04101-000', 'Rua Vergueiro', '1500', 'Sala 42', 'Paraíso', '(11) 3285-4400', 3550308, 'São Paulo'),
               (501, '88015-700', 'Avenida Beira-Mar', '2800', 'Sala 1203', 'Centro', '(48) 3224-5500', 4205407, 'Florianópolis'))
       x(id, cep, endereco, numero, complemento, bairro, telefone, municipio, cidade)
 WHERE e.id_entidade = x.id;
INSERT INTO norva_mat.fornecedor VALUES (500, 'A'), (501, 'A'), (502, 'I');

INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, tipo, estorno, extra_apuracao, codigo_ajuste) VALUES
  (1, 'Outros débitos - diferencial de alíquota', '002.99', 'D', 0, 0, 'SP000299'),
  (2, 'Estorno de crédito - saídas isentas', '003.99', 'C', 1, 0, 'SP010399'),
  (3, 'Outros créditos - crédito outorgado', '007.99', 'C', 0, 0, 'SP020799'),
  (4, 'Estorno de débito - devolução de vendas', '008.99', 'D', 1, 0, 'SP030899'),
  (5, 'Dedução - programa de incentivo', '014.99', 'E', 0, 0, 'SP041499'),
  (6, 'Débito por devolução de saídas', '002.07', 'D', 0, 0, 'SP000207'),
  (7, 'Débito extra-apuração', '999.01', 'D', 0, 1, 'SP050999');
INSERT INTO norva_fis.historico_ipi VALUES
  (1, 'Outros débitos de IPI', 'D', 0), (2, 'Estorno de créditos de IPI', 'C', 1), (3, 'Outros créditos de IPI', 'C', 0);
INSERT INTO norva_fis.tabela_obrigacao_icms VALUES
  (1, '000', 'ICMS a recolher'), (2, '001', 'ICMS da substituição tributária pelas entradas'),
  (3, '002', 'ICMS da substituição tributária pelas saídas para o Estado'), (4, '006', 'ICMS resultante da alíquota adicional de itens incluídos no FCP');
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, grupo_contas, data_criacao)
VALUES (1101, '1.1.04.001', 'Estoque de mercadorias para revenda', '1.1.04.001', '01', '2008-12-01'),
       (1102, '1.1.04.002', 'Estoque de matérias-primas', '1.1.04.002', '01', '2008-12-01');

-- A year of monthly assessments for companies 1 and 3: closed up to October 2026, November open.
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
SELECT nextval('norva_fis.sq_apuracao_icms'), e.codigo_empresa, 'P',
       extract(year FROM m)::numeric, extract(month FROM m)::numeric, m, last_day(m),
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, CASE e.codigo_empresa WHEN 3 THEN 0 ELSE 2 END,
       CASE e.codigo_empresa WHEN 3 THEN 'Marina Souza Lima' ELSE 'Carlos Alberto Nogueira' END,
       CASE e.codigo_empresa WHEN 3 THEN '529.982.247-25' ELSE '111.444.777-35' END,
       CASE e.codigo_empresa WHEN 3 THEN 'SC-032145/O-8' ELSE '1SP123456/O-0' END,
       CASE e.codigo_empresa WHEN 3 THEN 501 ELSE 500 END,
       CASE WHEN m < DATE '2026-11-01' THEN 'FISCAL' END,
       CASE WHEN m < DATE '2026-11-01' THEN last_day(m) + interval '5 days 10 hours' END,
       CASE WHEN m < DATE '2026-11-01' THEN 'FISCAL' END,
       CASE WHEN m < DATE '2026-11-01' THEN last_day(m) + interval '8 days 16 hours' END,
       1, CASE e.uf WHEN 'SP' THEN '046-2' ELSE '1473' END, last_day(m) + interval '20 days', 1101,
       0, 0, coalesce(e.gera_bloco_1400, 0), 0, 0, 0, 1, 1, 0, 1, 1, 1, 6
  FROM norva_fis.empresa e
 CROSS JOIN generate_series(TIMESTAMP '2025-12-01', TIMESTAMP '2026-11-01', interval '1 month') m
 WHERE e.codigo_empresa IN (1, 3)
 ORDER BY e.codigo_empresa, m;
