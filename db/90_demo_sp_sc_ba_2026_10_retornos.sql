-- Demo of the state returns, October 2026: order categories of exit notes (Sintegra 71, DIME
-- quadro 11), export containers and their products (GIA CR=31, PGVAT 0300), a freight bill
-- taken in another state (GIA-MT Annex I), a fixed asset (PGVAT 0300), the native notes and
-- rural properties of the Bahia group's documents (DIME quadros 01, 03, 49, 50) and the
-- accounts behind the DIEF previous-year figures.

INSERT INTO norva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, registro_54, livro_fiscal, tipo_registro_54) VALUES
  (9901, 'Venda de mercadoria - frete CIF', 1, 1, 'I'),
  (9902, 'Complemento de preço', 1, 1, 'C')
ON CONFLICT DO NOTHING;

-- Sintegra 71: half of the transport services of company 1 have an order category; two other
-- October exits are transport documents without a CT-e of their own.
UPDATE norva_mat.nota_saida SET sequencial_categoria_pedido = 9901
 WHERE sequencial_nota_saida IN (SELECT c.sequencial_nota_saida FROM norva_fis.cte c
                                  WHERE c.id_cte BETWEEN 2000 AND 2999 AND c.id_cte % 12 = 5);
UPDATE norva_nfe.item_nota SET registro_70 = 1, registro_71 = 1
 WHERE id_nota_fiscal IN (SELECT s.id_nota_fiscal FROM norva_mat.nota_saida s
                           WHERE s.codigo_empresa = 1 AND s.data_emissao >= '2026-10-01' AND s.data_emissao < '2026-11-01'
                             AND NOT EXISTS (SELECT 1 FROM norva_fis.cte c WHERE c.sequencial_nota_saida = s.sequencial_nota_saida)
                           ORDER BY s.sequencial_nota_saida LIMIT 2);

-- GIA CR=31 of company 3: an order whose container products carry their own registrations, and
-- an order shipped in a container of an invoice in dollars billed by company 3.
INSERT INTO norva_fin.indice (codigo_indice, descricao, sigla) VALUES (2, 'Dólar americano', 'USD') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino, codigo_indice, codigo_empresa_faturamento)
VALUES (9901, 1, 2, 3) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, numero_re, numero_declaracao_exp, numero_bl, data_bl, data_averbacao_sd)
VALUES (9901, 9901, '26/0456789-002', '2260045678', 'MSCU7654321', '2026-10-21', '2026-10-23'),
       (9902, 9901, '26/0456790-001', '2260045679', 'MSCU7654322', '2026-10-24', '2026-10-26')
ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.pedido (sequencial_pedido, situacao) VALUES (9901, 'F'), (9902, 'F'), (9903, 'F') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.container (id_container, id_invoice, sequencial_pedido, numero_re, situacao) VALUES
  (9901, 9901, 9901, NULL, 'A'), (9902, 9902, 9902, NULL, 'A'), (9903, 9901, 9903, NULL, 'A')
ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.container_produto (id_container_produto, id_container, sequencial_pedido, numero_re) VALUES
  (9901, 9901, 9901, '26/0456789-101'), (9902, 9901, 9901, '26/0456789-102')
ON CONFLICT DO NOTHING;
UPDATE norva_mat.nota_saida s SET sequencial_pedido = x.pedido, situacao = 'A'
  FROM (SELECT s2.sequencial_nota_saida, 9900 + row_number() OVER (ORDER BY s2.sequencial_nota_saida) pedido
          FROM norva_mat.nota_saida s2
         WHERE s2.codigo_empresa = 3 AND s2.data_emissao >= '2026-10-01' AND s2.data_emissao < '2026-11-01'
         ORDER BY s2.sequencial_nota_saida LIMIT 2) x
 WHERE s.sequencial_nota_saida = x.sequencial_nota_saida;

-- GIA-MT Annex I: the other states form the region of transport services taken outside the
-- state; a freight bill of company 3's first October exit, loaded in Campinas.
UPDATE norva_mat.estado SET codigo_regiao_uf = 'DE' WHERE uf NOT IN ('MT', 'EX') AND codigo_regiao_uf IS NULL;
INSERT INTO norva_pec.frete_ctrc (id_frete_ctrc, data_emissao, numero_ctrc, sequencial_nota_saida_frete, id_cidade_coleta, valor_total)
SELECT 9901, TIMESTAMP '2026-10-14', '4521', s.sequencial_nota_saida, 3509502, 860.00
  FROM norva_mat.nota_saida s
 WHERE s.codigo_empresa = 3 AND s.data_emissao >= '2026-10-01' AND s.data_emissao < '2026-11-01'
 ORDER BY s.sequencial_nota_saida LIMIT 1
ON CONFLICT DO NOTHING;

-- The Bahia group (4, 5): native notes of its October documents; a producer's entry from a
-- farm in Sergipe; a sale delivered to a farm in Pernambuco and a point-of-sale sale of a farm
-- in Bahia; the sale and a price complement in categories of record 54.
INSERT INTO norva_fin.cidade (id_cidade, descricao, uf, codigo_gia, codigo_municipio_ibge) VALUES
  (2803500, 'Lagarto', 'SE', NULL, 2803500)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO norva_fin.cep (cep, codigo_cidade) VALUES ('49400-000', 2803500) ON CONFLICT (cep) DO NOTHING;
INSERT INTO norva_pec.propriedade_rural (id_propriedade_rural, nome, inscricao_produtor, cep)
VALUES (9901, 'Fazenda Boa Esperança', '271234563', '49400-000') ON CONFLICT DO NOTHING;
INSERT INTO norva_coop.propriedade_rural (id_propriedade_rural, nome, uf, inscricao_produtor) VALUES
  (9901, 'Sítio Riacho Verde', 'PE', '0321418-40'), (9902, 'Fazenda Santa Clara', 'BA', '52.389.157')
ON CONFLICT DO NOTHING;
UPDATE norva_mat.nota_entrada SET id_nota_fiscal = x.nota
  FROM (VALUES (94401, 9421), (94402, 9422)) x(seq, nota)
 WHERE sequencial_nota_entrada = x.seq AND id_nota_fiscal IS NULL;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada, id_entidade,
  data_emissao, data_saida_entrada, data_livro, situacao, cfop, id_propriedade_rural)
SELECT 94400 + n.id_nota_fiscal - 9420, n.codigo_empresa, n.id_nota_fiscal, n.documento, n.id_entidade, n.data_emissao,
       n.data_saida_entrada, n.data_saida_entrada, 'A', n.cfop, CASE WHEN n.id_nota_fiscal = 9425 THEN 9901 END
  FROM norva_nfe.nota_fiscal n
 WHERE n.id_nota_fiscal IN (9423, 9424, 9425)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;
INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota, id_entidade,
  data_emissao, cfop, situacao, id_propriedade_rural, sequencial_categoria_pedido, sequencial_pedido)
SELECT 94900 + n.id_nota_fiscal - 9410, n.codigo_empresa, n.id_nota_fiscal, n.documento, n.serie, n.id_entidade, n.data_emissao,
       n.cfop, 'A', CASE WHEN n.id_nota_fiscal = 9411 THEN 9901 END,
       CASE n.id_nota_fiscal WHEN 9412 THEN 9901 WHEN 9414 THEN 9902 END,
       CASE WHEN n.id_nota_fiscal = 9413 THEN 9904 END
  FROM norva_nfe.nota_fiscal n
 WHERE n.id_nota_fiscal IN (9411, 9412, 9413, 9414)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;
INSERT INTO norva_fin.venda_pdv (id_venda_pdv, codigo_empresa, data_venda, id_propriedade_rural)
VALUES (9901, 4, '2026-10-27', 9902) ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.venda_pdv_nota (id_venda_pdv, sequencial_nota_saida) VALUES (9901, 94904) ON CONFLICT DO NOTHING;

-- Quadro 11: the interstate sale's product item as the NF-e carried it, and the complement's
-- ICMS line.
INSERT INTO norva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida, principal, tipo_unidade)
VALUES (9901, '4101', 'Feijão carioca tipo 1 - saca 60 kg', 7101, 'SC', 1, 'U') ON CONFLICT DO NOTHING;
INSERT INTO norva_fin.cliente (codigo_cliente, id_entidade) VALUES (9451, 9451), (9454, 9454) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.item_saida_produto (id_item_nota, sequencial_nota_saida, codigo_produto, quantidade, valor_unitario,
  peso, valor_ipi, aliquota_icms, valor_icms_nfe, base_calculo_icms_st)
SELECT i.id_item_nota, 94902, 9901, 50, 48.00, 3000, 0, 7, 168.00, 600.00
  FROM norva_nfe.item_nota i WHERE i.id_nota_fiscal = 9412
ON CONFLICT (id_item_nota) DO NOTHING;
INSERT INTO norva_fis.tributacao_saida (sequencial_nota, tipo_imposto, base_calculo, imposto_debitado, codigo_tipo_tributacao)
VALUES (94904, 1, 150.00, 27.00, 1) ON CONFLICT DO NOTHING;

-- PGVAT 0150: a cold room bought in June 2025 from a supplier with no document in October, whose
-- CIAP installment of October 2026 (below) makes the supplier a participant.
INSERT INTO norva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cnpj, inscricao_estadual, uf, codigo_municipio,
  endereco, numero, bairro, cep, codigo_pais, telefone)
VALUES (9457, 'F-9457', 'Refrigeração Nordeste Equipamentos Ltda', 'J', '19.384.756/0001-00', '234567-76', 'BA', 2927408,
        'Av. Luís Viana Filho', '6462', 'Paralela', '41730-101', 1058, '(71) 3369-2200')
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.carga_nota_entrada_icms (codigo_empresa, id_nota_fiscal, sequencial_nota, documento, serie, modelo,
  data_emissao, data_saida_entrada, situacao_nfe, cod_sit, cfop, uf, uf_empresa, id_entidade, valor_total, valor_contabil,
  total_item, codigo_material, descricao, unidade_medida, quantidade, ncm)
SELECT 4, 9426, 94406, '6501', '1', '55', DATE '2025-06-10', DATE '2025-06-12', 'A', '00', 1551, 'BA', 'BA', 9457, 18600.00,
       18600.00, 18600.00, 7120, 'Câmara frigorífica modular', 'UN', 1, '84186999'
 WHERE NOT EXISTS (SELECT 1 FROM norva_nfe.nota_fiscal WHERE id_nota_fiscal = 9426);
SELECT norva_fis.carrega_documentos_icms();

-- PGVAT 0300: the group's export of October through its invoice, and a fixed asset bought in
-- October with its first CIAP installment.
INSERT INTO norva_ven.ordem_venda (id_ordem_venda, pais_destino, codigo_indice, codigo_empresa_faturamento)
VALUES (9902, 1, 2, 5) ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.invoice (id_invoice, id_ordem_venda, numero_re, numero_declaracao_exp, numero_bl, data_bl, data_averbacao_sd)
VALUES (9903, 9902, '26/0501234-001', '2260050123', 'HLCU1122334', '2026-10-22', '2026-10-24') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.pedido (sequencial_pedido, situacao) VALUES (9904, 'F') ON CONFLICT DO NOTHING;
INSERT INTO norva_ven.container (id_container, id_invoice, sequencial_pedido, numero_re, situacao)
VALUES (9904, 9903, 9904, NULL, 'A') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.item_entrada (id_item_nota, sequencial_nota_entrada, codigo_material, quantidade, sequencial_item_entrada)
SELECT i.id_item_nota, 94400 + i.id_nota_fiscal - 9420, 7120, CASE WHEN i.id_nota_fiscal = 9423 THEN 2 ELSE 1 END,
       CASE WHEN i.id_nota_fiscal = 9423 THEN 99001 ELSE 99002 END
  FROM norva_nfe.item_nota i WHERE i.id_nota_fiscal IN (9423, 9426)
ON CONFLICT (id_item_nota) DO NOTHING;
INSERT INTO norva_fis.bem (id_bem, codigo_bem, codigo_empresa, descricao, data_aquisicao, valor_original_ciap, valor_base_ciap,
  sequencial_item_entrada)
VALUES (9901, 'BA-0001', 4, 'Balança comercial', '2026-10-16', 4800.00, 4800.00, 99001),
       (9902, 'BA-0002', 4, 'Câmara frigorífica modular', '2025-06-12', 18600.00, 18600.00, 99002) ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.conta_corrente_ciap (id_conta_corrente_ciap, id_bem, numero_parcela, valor, data_referencia, ativo)
VALUES (9901, 9901, 1, 0, '2026-10-31', 1), (9902, 9902, 17, 0, '2026-10-31', 1) ON CONFLICT DO NOTHING;

-- DIEF previous-year figures of the group (2025): expense and stock accounts of company 4 and
-- their balances, at the head office and at the Salvador outlet (branch 5); the head office is
-- its own establishment.
INSERT INTO norva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada, id_filial) VALUES (4, 4, 0, 0), (4, 5, 0, 5)
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, codigo_empresa, grupo_contas, tipo_classificacao)
VALUES (9901, '4101', 'Energia elétrica', '4.1.01.001', 4, '04', 'D'),
       (9902, '4102', 'Fretes e carretos', '4.1.01.002', 4, '04', 'D'),
       (9903, '1104', 'Estoque de mercadorias para revenda', '1.1.04.001', 4, '01', 'A')
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.despesas_contas_dief (id_parametros_despesas_dief, codigo_conta_contabil) VALUES (5, 9901), (6, 9902)
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.estoque_contas_dief (id_parametros_estoque_dief, codigo_conta_contabil) VALUES (1, 9903)
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.saldo_conta (codigo_empresa, codigo_conta_contabil, id_filial, data, total_debito, total_credito) VALUES
  (4, 9903, NULL, '2024-12-31', 182500.00, 0),
  (4, 9901, NULL, '2025-03-31', 1840.50, 0), (4, 9901, 5, '2025-03-31', 620.30, 0),
  (4, 9902, NULL, '2025-07-31', 4300.00, 250.00),
  (4, 9903, NULL, '2025-06-30', 96400.00, 88150.00), (4, 9903, 5, '2025-09-30', 12000.00, 9800.00);

