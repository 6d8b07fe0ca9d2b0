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
  (3, 'Indústria Catarinense de Móveis S.A.', 'Móveis Catarinense', '22.333.444/0001-05', '251.040.852', '98765',
   'SC', 4205407, 'Florianópolis', 'Avenida Beira-Mar', '3000', NULL, 'Centro', '88015-700', '(48) 3222-1111',
   'fiscal@moveiscat.example', 0);

INSERT INTO norva.permissao_usuario (usuario, no_insert, no_update, no_delete) VALUES
  ('FISCAL', NULL, NULL, NULL),
  ('NORVA', NULL, NULL, NULL),
  ('CONSULTA', 1, 1, 1);

-- demo password of norva_user (the installation keeps its own in the setting NORVA_ROLE_PASSWORD)
INSERT INTO norva.senha_role VALUES
  ('NORVA_USER', encode(sha256(convert_to('NORVAUSERDEMO2026ABCDEFGHIJKL', 'UTF8')), 'hex'));
