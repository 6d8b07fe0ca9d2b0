-- State returns (GIA, Sintegra): the columns and tables their record queries read. Tables that
-- other files may also define are created only when missing, columns added only when missing.

-- Company data of the returns' headers.
ALTER TABLE norva_fis.empresa
  ADD COLUMN IF NOT EXISTS versao_front_end varchar(10),
  ADD COLUMN IF NOT EXISTS fone varchar(20),
  ADD COLUMN IF NOT EXISTS fax varchar(20),
  ADD COLUMN IF NOT EXISTS diretor varchar(60),
  ADD COLUMN IF NOT EXISTS identificacao_empresa varchar(60),
  ADD COLUMN IF NOT EXISTS cnae varchar(10),
  ADD COLUMN IF NOT EXISTS tipo_contribuinte varchar(2),
  ADD COLUMN IF NOT EXISTS escrita_contabil_regular varchar(1),
  ADD COLUMN IF NOT EXISTS data_jucemat timestamp(0),
  ADD COLUMN IF NOT EXISTS data_sefaz timestamp(0);

-- History codes used in the GIA (and not in the DIEF).
ALTER TABLE norva_fis.historico_icms
  ADD COLUMN IF NOT EXISTS efd_gia numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS dief numeric(1) DEFAULT 0;

-- Refund rows of an adjustment item (GIA CR=25 to CR=28).
CREATE TABLE IF NOT EXISTS norva_fis.ressarcimento (
  id_ressarcimento      numeric(10) PRIMARY KEY,
  id_apuracao_icms_item numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms_item ON DELETE CASCADE,
  tipo_tabela           varchar(3) NOT NULL,
  ie                    varchar(20),
  nota_fiscal           numeric(9),
  valor                 numeric(15,2),
  codigo_autorizacao    varchar(20)
);

-- States with their GIA codes and regions.
CREATE TABLE IF NOT EXISTS norva_mat.estado (
  uf               varchar(2) PRIMARY KEY,
  nome             varchar(40) NOT NULL,
  codigo_uf_gia    varchar(2),
  codigo_regiao_uf varchar(2)
);
ALTER TABLE norva_mat.estado
  ADD COLUMN IF NOT EXISTS codigo_uf_gia varchar(2),
  ADD COLUMN IF NOT EXISTS codigo_regiao_uf varchar(2);

-- Transport documents issued for an exit note.
ALTER TABLE norva_fis.cte
  ADD COLUMN IF NOT EXISTS numero       numeric(9),
  ADD COLUMN IF NOT EXISTS serie        varchar(3),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);

-- Exports: invoices, their containers and the orders' exit notes.
CREATE TABLE IF NOT EXISTS norva_ven.invoice (
  id_invoice               numeric(10) PRIMARY KEY,
  numero_sd                varchar(20),
  data_sd                  timestamp(0),
  numero_re                varchar(20),
  numero_declaracao_exp    varchar(20),
  data_aprovacao_documento timestamp(0),
  numero_bl                varchar(20),
  data_bl                  timestamp(0),
  data_averbacao_sd        timestamp(0)
);
ALTER TABLE norva_ven.invoice
  ADD COLUMN IF NOT EXISTS numero_sd varchar(20),
  ADD COLUMN IF NOT EXISTS data_sd timestamp(0),
  ADD COLUMN IF NOT EXISTS data_aprovacao_documento timestamp(0);
CREATE TABLE IF NOT EXISTS norva_ven.container (
  id_container      numeric(10) PRIMARY KEY,
  id_invoice        numeric(10) REFERENCES norva_ven.invoice,
  sequencial_pedido numeric(10),
  numero_re         varchar(20),
  situacao          varchar(1)
);
ALTER TABLE norva_ven.container
  ADD COLUMN IF NOT EXISTS numero_re varchar(20),
  ADD COLUMN IF NOT EXISTS situacao varchar(1);
ALTER TABLE norva_mat.nota_saida
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1);

-- Entry categories that ask for the 88 GRF records (Sintegra).
ALTER TABLE norva_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS registro_88_grf numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livro_fiscal numeric(1) DEFAULT 1;
ALTER TABLE norva_ven.entidade ADD COLUMN IF NOT EXISTS fone varchar(20);
CREATE TABLE IF NOT EXISTS norva_fis.produto_sefaz_grf (
  codigo_material    numeric(10) PRIMARY KEY,
  codigo_produto_grf varchar(20)
);

-- Head companies and branches; fiscal-year settings (accountant).
CREATE TABLE IF NOT EXISTS norva_fis.filial (
  codigo_empresa        numeric(6) NOT NULL,
  codigo_empresa_filial numeric(6) NOT NULL,
  coligada              numeric(1) DEFAULT 0,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);
ALTER TABLE norva_fis.filial
  ADD COLUMN IF NOT EXISTS coligada numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS norva_fis.configuracao_exercicio (
  codigo_empresa numeric(6) NOT NULL,
  data_inicio    timestamp(0) NOT NULL,
  data_final     timestamp(0) NOT NULL,
  contador_nome  varchar(60),
  contador_crc   varchar(20),
  PRIMARY KEY (codigo_empresa, data_inicio)
);

-- Cities with their GIA codes, found through the postal code.
ALTER TABLE norva_fin.cidade ADD COLUMN IF NOT EXISTS codigo_gia numeric(5);

-- Materials and their GIA stock classes (Mato Grosso).
ALTER TABLE norva_mat.material
  ADD COLUMN IF NOT EXISTS codigo_familia numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_material varchar(1);
CREATE TABLE IF NOT EXISTS norva_fis.classificacao_material_gia (
  id_classificacao numeric(10) PRIMARY KEY,
  codigo_empresa   numeric(6),
  codigo_familia   numeric(10) NOT NULL,
  tipo             varchar(2) NOT NULL
);

-- Documents given as the views show them, one row per item (the returns' demo and fixtures):
-- norva_fis.carrega_documentos_icms() moves the rows of the two load tables into the document
-- tables (the header from a document's first row, one item per row, the native note when
-- the row names one) and empties them.
CREATE TABLE IF NOT EXISTS norva_fis.carga_nota_saida_icms (
  codigo_empresa numeric(6), id_nota_fiscal numeric(10), sequencial_nota numeric(10),
  documento varchar(15), serie varchar(5), especie varchar(5), modelo varchar(2),
  data_emissao timestamp(0), data_saida_entrada timestamp(0), situacao_nfe varchar(1), cod_sit varchar(2),
  isenta_valor_contabil numeric(1), cfop numeric(5,1), uf varchar(2), uf_empresa varchar(2),
  cnpj_empresa varchar(18), inscricao_empresa varchar(20), tipo_pessoa_empresa varchar(1),
  cpf_cnpj varchar(18), rg_inscricao varchar(20), tipo_entidade varchar(1), id_entidade numeric(10),
  nome_municipio varchar(60), codigo_gia numeric(5), codigo_gia_dest numeric(5),
  codigo_domicilio_tributario numeric(5), origem varchar(2),
  valor_total numeric(15,2), valor_contabil numeric(15,2), base_calculo_icms numeric(15,2),
  valor_icms numeric(15,2), valor_icms_isentas numeric(15,2), valor_icms_outras numeric(15,2),
  base_calculo_icms_st numeric(15,2), valor_icms_st numeric(15,2), aliquota_icms numeric(5,2),
  base_calculo_ipi numeric(15,2), vlr_ipi_item numeric(15,2), valor_ipi_isentas numeric(15,2),
  valor_ipi_outras numeric(15,2), valor_icms_outras_gia numeric(15,2), valor_ipi_outras_gia numeric(15,2),
  valor_icms_st_substituido numeric(15,2), base_calculo_icms_diferencial numeric(15,2),
  valor_icms_diferencial numeric(15,2), aliquota_icms_diferencial numeric(5,2),
  codigo_material numeric(10), codigo_produto varchar(20), descricao varchar(120), unidade_medida varchar(6),
  quantidade numeric(15,3), valor_unitario numeric(15,3), total_item numeric(15,2), valor_desconto numeric(15,2),
  valor_frete numeric(15,2), despesas_acessorias numeric(15,2), cst_icms varchar(3), incide_ipi numeric(1),
  registro_50 numeric(1), registro_51 numeric(1), registro_53 numeric(1), registro_54 numeric(1),
  tipo_registro_54 varchar(1), registro_88_grf numeric(1) DEFAULT 0,
  registro_61 numeric(1), registro_70 numeric(1), registro_71 numeric(1), registro_75 numeric(1),
  registro_76 numeric(1), registro_77 numeric(1), registro_85 numeric(1), registro_86 numeric(1),
  registro_88 numeric(1), registro_88st numeric(1), numero_nota_fiscal_produtor varchar(10), tipo_registro_75 varchar(1), tipo_registro_76 numeric(1),
  tipo_registro_77 numeric(1), tipo_registro_88 varchar(1), operacao_categoria varchar(1),
  nota_complemento numeric(1), codigo_ncm varchar(10), aliquota_ipi numeric(5,2), reducao_base_icms numeric(5,2),
  chave_acesso varchar(44), ind_emit numeric(1), registro_efd varchar(4), ncm varchar(10), cst_ipi varchar(2),
  imprime_nota_devolucao numeric(1), base_calculo numeric(15,2), situacao varchar(1),
  operacao_st_dief numeric(1), tipo_natureza varchar(2), valor_icms_st_total numeric(15,2)
);
CREATE TABLE IF NOT EXISTS norva_fis.carga_nota_entrada_icms (LIKE norva_fis.carga_nota_saida_icms);

CREATE OR REPLACE FUNCTION norva_fis.carrega_documentos_icms() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_tipo int;
BEGIN
  FOREACH v_tipo IN ARRAY ARRAY[0, 1] LOOP
    CREATE TEMP TABLE carga ON COMMIT DROP AS
      SELECT c.*, row_number() OVER (PARTITION BY c.id_nota_fiscal ORDER BY c.ordem) AS numero_item,
             sum(c.valor_frete) OVER (PARTITION BY c.id_nota_fiscal) AS frete_nota
        FROM (SELECT x.*, row_number() OVER () AS ordem
                FROM (SELECT * FROM norva_fis.carga_nota_entrada_icms WHERE v_tipo = 0
                      UNION ALL SELECT * FROM norva_fis.carga_nota_saida_icms WHERE v_tipo = 1) x) c;

    INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento,
           chave_acesso, data_emissao, data_saida_entrada, id_entidade, cfop, situacao_nfe, cod_sit, ind_emit,
           registro_efd, valor_total, valor_frete, especie, cpf_cnpj, rg_inscricao, tipo_entidade, uf_participante, nome_municipio,
           codigo_gia, codigo_gia_dest, codigo_domicilio_tributario, origem, isenta_valor_contabil, situacao,
           imprime_nota_devolucao, nota_complemento, numero_nota_fiscal_produtor, operacao_categoria)
    SELECT DISTINCT ON (c.id_nota_fiscal) c.id_nota_fiscal, c.codigo_empresa, v_tipo,
           coalesce(c.modelo, CASE upper(c.especie) WHEN 'CTE' THEN '57' WHEN 'NF' THEN '01' ELSE '55' END),
           c.serie, coalesce(c.documento, c.id_nota_fiscal::text), c.chave_acesso,
           coalesce(c.data_emissao, c.data_saida_entrada), c.data_saida_entrada, c.id_entidade,
           trunc(c.cfop)::int::text, coalesce(c.situacao_nfe, 'A'),
           coalesce(c.cod_sit, CASE WHEN c.situacao_nfe IN ('C', 'G') THEN '02' ELSE '00' END),
           coalesce(c.ind_emit, 1 - v_tipo), coalesce(c.registro_efd, 'C100'), c.valor_total, c.frete_nota, c.especie, c.cpf_cnpj,
           c.rg_inscricao, c.tipo_entidade, c.uf, c.nome_municipio, c.codigo_gia, c.codigo_gia_dest,
           c.codigo_domicilio_tributario, c.origem, c.isenta_valor_contabil, c.situacao,
           coalesce(c.imprime_nota_devolucao, 0), c.nota_complemento, c.numero_nota_fiscal_produtor, c.operacao_categoria
      FROM carga c
     ORDER BY c.id_nota_fiscal, c.numero_item;

    INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, descricao, ncm, unidade,
           quantidade, valor_unitario, valor_item, valor_desconto, cfop, cst_icms, valor_contabil, base_calculo_icms,
           aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st,
           base_calculo_ipi, aliquota_ipi, vlr_ipi_item, diferencial_aliquota_icms, valor_icms_diferencial, codigo_produto,
           valor_frete, despesas_acessorias, valor_ipi_isentas, valor_ipi_outras, valor_icms_outras_gia,
           valor_ipi_outras_gia, valor_icms_st_substituido, base_calculo_icms_diferencial, base_calculo,
           reducao_base_icms, incide_ipi, registro_50, registro_51, registro_53, registro_54, registro_61, registro_70,
           registro_71, registro_75, registro_76, registro_77, registro_85, registro_86, registro_88, registro_88st,
           registro_88_grf, tipo_registro_54, tipo_registro_75, tipo_registro_76, tipo_registro_77, tipo_registro_88,
           operacao_st_dief, tipo_natureza, valor_icms_st_total)
    SELECT (SELECT coalesce(max(id_item_nota), 0) FROM norva_nfe.item_nota) + c.ordem, c.id_nota_fiscal, c.numero_item,
           c.codigo_material, c.descricao, coalesce(c.codigo_ncm, c.ncm), c.unidade_medida, c.quantidade,
           c.valor_unitario, c.total_item, c.valor_desconto, trunc(c.cfop)::int::text, c.cst_icms, c.valor_contabil,
           c.base_calculo_icms, c.aliquota_icms, c.valor_icms, c.valor_icms_isentas, c.valor_icms_outras,
           c.base_calculo_icms_st, c.valor_icms_st, c.base_calculo_ipi, c.aliquota_ipi, c.vlr_ipi_item,
           c.aliquota_icms_diferencial, c.valor_icms_diferencial, c.codigo_produto, c.valor_frete,
           c.despesas_acessorias, c.valor_ipi_isentas, c.valor_ipi_outras, c.valor_icms_outras_gia,
           c.valor_ipi_outras_gia, c.valor_icms_st_substituido, c.base_calculo_icms_diferencial, c.base_calculo,
           c.reducao_base_icms, c.incide_ipi, c.registro_50, c.registro_51, c.registro_53, c.registro_54, c.registro_61,
           c.registro_70, c.registro_71, c.registro_75, c.registro_76, c.registro_77, c.registro_85, c.registro_86,
           c.registro_88, c.registro_88st, coalesce(c.registro_88_grf, 0), c.tipo_registro_54, c.tipo_registro_75,
           c.tipo_registro_76, c.tipo_registro_77, c.tipo_registro_88, c.operacao_st_dief, c.tipo_natureza,
           c.valor_icms_st_total
      FROM carga c;

    IF v_tipo = 1 THEN
      INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota,
             id_entidade, data_emissao, data_saida, cfop)
      SELECT DISTINCT ON (c.sequencial_nota) c.sequencial_nota, c.codigo_empresa, c.id_nota_fiscal,
             coalesce(c.documento, c.id_nota_fiscal::text), c.serie, c.id_entidade,
             coalesce(c.data_emissao, c.data_saida_entrada), c.data_saida_entrada, trunc(c.cfop)::int::text
        FROM carga c WHERE coalesce(c.sequencial_nota, 0) <> 0
       ORDER BY c.sequencial_nota, c.ordem
      ON CONFLICT (sequencial_nota_saida) DO UPDATE SET id_nota_fiscal = EXCLUDED.id_nota_fiscal;
    ELSE
      INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada,
             serie_nota, id_entidade, data_emissao, data_saida_entrada, cfop)
      SELECT DISTINCT ON (c.sequencial_nota) c.sequencial_nota, c.codigo_empresa, c.id_nota_fiscal,
             coalesce(c.documento, c.id_nota_fiscal::text), c.serie, c.id_entidade,
             coalesce(c.data_emissao, c.data_saida_entrada), coalesce(c.data_saida_entrada, c.data_emissao),
             trunc(c.cfop)::int::text
        FROM carga c WHERE coalesce(c.sequencial_nota, 0) <> 0
       ORDER BY c.sequencial_nota, c.ordem
      ON CONFLICT (sequencial_nota_entrada) DO UPDATE
         SET id_nota_fiscal = EXCLUDED.id_nota_fiscal, data_saida_entrada = EXCLUDED.data_saida_entrada;
    END IF;
    DROP TABLE carga;
  END LOOP;
  DELETE FROM norva_fis.carga_nota_saida_icms;
  DELETE FROM norva_fis.carga_nota_entrada_icms;
END $$;

-- The states and their codes in the GIA.
INSERT INTO norva_mat.estado (uf, nome, codigo_uf_gia) VALUES
  ('AC', 'Acre', '01'), ('AL', 'Alagoas', '02'), ('AP', 'Amapá', '03'), ('AM', 'Amazonas', '04'),
  ('BA', 'Bahia', '05'), ('CE', 'Ceará', '06'), ('DF', 'Distrito Federal', '07'), ('ES', 'Espírito Santo', '08'),
  ('GO', 'Goiás', '10'), ('MA', 'Maranhão', '12'), ('MT', 'Mato Grosso', '13'), ('MG', 'Minas Gerais', '14'),
  ('PA', 'Pará', '15'), ('PB', 'Paraíba', '16'), ('PR', 'Paraná', '17'), ('PE', 'Pernambuco', '18'),
  ('PI', 'Piauí', '19'), ('RN', 'Rio Grande do Norte', '20'), ('RS', 'Rio Grande do Sul', '21'),
  ('RJ', 'Rio de Janeiro', '22'), ('RO', 'Rondônia', '23'), ('RR', 'Roraima', '24'), ('SC', 'Santa Catarina', '25'),
  ('SP', 'São Paulo', '26'), ('SE', 'Sergipe', '27'), ('MS', 'Mato Grosso do Sul', '28'), ('TO', 'Tocantins', '29'),
  ('EX', 'Exterior', '99')
ON CONFLICT (uf) DO UPDATE SET codigo_uf_gia = EXCLUDED.codigo_uf_gia;

-- Inventory of Sintegra record 74: products, their stock and the stock price table.
CREATE TABLE IF NOT EXISTS norva_fis.classificacao_fiscal (
  id_classificacao_fiscal numeric(10) PRIMARY KEY,
  codigo_ncm              varchar(10) NOT NULL
);
ALTER TABLE norva_mat.material ADD COLUMN IF NOT EXISTS id_classificacao_fiscal numeric(10);
CREATE TABLE IF NOT EXISTS norva_ven.produto (
  sequencial_produto    numeric(10) PRIMARY KEY,
  codigo_produto        varchar(20) NOT NULL,
  descricao             varchar(120),
  descricao_faturamento varchar(120),
  codigo_material       numeric(10),
  codigo_unidade_medida varchar(6)
);
ALTER TABLE norva_ven.produto
  ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(120);
ALTER TABLE norva_ven.parametros ADD COLUMN IF NOT EXISTS tabela_preco_estoque numeric(10);
CREATE TABLE IF NOT EXISTS norva_ven.tabela_preco_item (
  tabela_preco       numeric(10) NOT NULL,
  sequencial_produto numeric(10) NOT NULL,
  data_vigencia      timestamp(0) NOT NULL,
  preco              numeric(15,4) NOT NULL,
  PRIMARY KEY (tabela_preco, sequencial_produto, data_vigencia)
);

-- Stock of a material at a date for a company: its entries less its exits up to that day.
CREATE OR REPLACE FUNCTION norva_mat.estoque_atual(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT sum(coalesce(quantidade, 0)) FROM norva_fis.v_nota_entrada_icms
                    WHERE codigo_material = p_material AND codigo_empresa = p_empresa AND data_saida_entrada <= p_data
                      AND coalesce(situacao_nfe, ' ') NOT IN ('C', 'G')), 0)
       - coalesce((SELECT sum(coalesce(quantidade, 0)) FROM norva_fis.v_nota_saida_icms
                    WHERE codigo_material = p_material AND codigo_empresa = p_empresa AND data_emissao <= p_data
                      AND coalesce(situacao_nfe, ' ') NOT IN ('C', 'G')), 0)
$$;

-- The price of a product in a price table at a date: the latest price in force.
CREATE SCHEMA IF NOT EXISTS norva_ven_pkg_ajuste_preco_item;
CREATE OR REPLACE FUNCTION norva_ven_pkg_ajuste_preco_item.preco_calculado_data(p_tabela numeric, p_produto numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT preco FROM norva_ven.tabela_preco_item
   WHERE tabela_preco = p_tabela AND sequencial_produto = p_produto AND data_vigencia <= p_data
   ORDER BY data_vigencia DESC LIMIT 1
$$;

-- Voided CT-e number ranges and the numbers they void in a period (record 70).
CREATE TABLE IF NOT EXISTS norva_fis.inutilizacao_cte (
  id_inutilizacao numeric(10) PRIMARY KEY,
  codigo_empresa  numeric(6) NOT NULL,
  data_criacao    timestamp(0) NOT NULL,
  serie           varchar(3) NOT NULL,
  numero_inicial  numeric(9) NOT NULL,
  numero_final    numeric(9) NOT NULL
);
CREATE SCHEMA IF NOT EXISTS norva_fis_pkg_cte;
CREATE OR REPLACE FUNCTION norva_fis_pkg_cte.ppl_inutilizacao_cte(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_tipo numeric)
RETURNS TABLE (data_criacao timestamp(0), serie varchar, numero numeric) LANGUAGE sql STABLE AS $$
  SELECT i.data_criacao, i.serie, n::numeric
    FROM norva_fis.inutilizacao_cte i
   CROSS JOIN generate_series(i.numero_inicial::bigint, i.numero_final::bigint) n
   WHERE i.codigo_empresa = p_empresa AND i.data_criacao BETWEEN p_inicio AND p_fim AND p_tipo = 1
   ORDER BY i.data_criacao, i.serie, n
$$;

-- The destination country of an export (record 85).
CREATE TABLE IF NOT EXISTS norva_fis.pais (
  id_pais      numeric(10) PRIMARY KEY,
  nome         varchar(60) NOT NULL,
  codigo_bacen varchar(5)
);
CREATE TABLE IF NOT EXISTS norva_ven.ordem_venda (
  id_ordem_venda numeric(10) PRIMARY KEY,
  pais_destino   numeric(10)
);
ALTER TABLE norva_ven.invoice ADD COLUMN IF NOT EXISTS id_ordem_venda numeric(10);

-- Incoming notes of the materials module with their carriers (Sintegra 88 GRF, subtype T).
ALTER TABLE norva_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS especie varchar(5),
  ADD COLUMN IF NOT EXISTS data_livro timestamp(0),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS id_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_frete varchar(1),
  ADD COLUMN IF NOT EXISTS id_transportadora numeric(10),
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa varchar(2),
  ADD COLUMN IF NOT EXISTS id_modalidade_transporte numeric(10);
CREATE TABLE IF NOT EXISTS norva_ven.transportadora (
  id_transportadora  numeric(10) PRIMARY KEY,
  nome               varchar(60),
  cgc                varchar(18),
  uf                 varchar(2),
  inscricao_estadual varchar(20),
  placa_veiculo      varchar(10),
  uf_placa           varchar(2)
);
CREATE TABLE IF NOT EXISTS norva_mat.modalidade_transporte (
  id_modalidade_transporte     numeric(10) PRIMARY KEY,
  descricao                    varchar(40),
  codigo_modalidade_transporte numeric(1),
  utiliza_placa                numeric(1)
);
INSERT INTO norva_mat.modalidade_transporte VALUES (1, 'Rodoviário', 1, 1), (2, 'Ferroviário', 2, 0), (3, 'Aquaviário', 4, 0)
ON CONFLICT DO NOTHING;

-- Freight documents (bills of lading) of the livestock module: GIA DIPAM-B code 23.
CREATE TABLE IF NOT EXISTS norva_pec.frete_ctrc (
  id_frete_ctrc               numeric(10) PRIMARY KEY,
  data_emissao                timestamp(0),
  numero_ctrc                 varchar(15),
  sequencial_nota_saida_frete numeric(10),
  id_cidade_coleta            numeric(10),
  valor_total                 numeric(15,2)
);

-- Cattle purchases (Sintegra 88-ST of Mato Grosso do Sul): the purchase order, its reception
-- and weighing, the producer's note and the rural property.
ALTER TABLE norva_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS origem varchar(1),
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado numeric(10),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10);
CREATE TABLE IF NOT EXISTS norva_pec.propriedade_rural (
  id_propriedade_rural numeric(10) PRIMARY KEY,
  nome                 varchar(60),
  inscricao_produtor   varchar(20),
  cep                  varchar(9)
);
CREATE TABLE IF NOT EXISTS norva_pec.ordem_compra_gado (
  id_ordem_compra_gado numeric(10) PRIMARY KEY,
  data_ordem           timestamp(0)
);
CREATE TABLE IF NOT EXISTS norva_pec.recebimento_gado (
  id_recebimento_gado  numeric(10) PRIMARY KEY,
  id_ordem_compra_gado numeric(10) NOT NULL
);
CREATE TABLE IF NOT EXISTS norva_pec.pesagem_gado (
  id_pesagem_gado     numeric(10) PRIMARY KEY,
  id_recebimento_gado numeric(10) NOT NULL,
  peso                numeric(15,3)
);
CREATE TABLE IF NOT EXISTS norva_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor     numeric(10) PRIMARY KEY,
  id_ordem_compra_gado        numeric(10) NOT NULL,
  id_propriedade_rural        numeric(10) NOT NULL,
  numero_nota_fiscal_produtor varchar(10)
);
