-- NORVA_MAT: materials, states, stock, requisitions, returns to suppliers and disabled numbers.

-- CT-e number ranges disabled at the tax authority, as the materials module keeps them (read by
-- layouts 004, 2.0.4B and 2.0.9B for 1710 and the disabled CT-e lines of D100).
CREATE TABLE norva_mat.inutilizacao_cte (
  id_inutilizacao numeric(10) PRIMARY KEY,
  codigo_empresa  numeric(6) NOT NULL,
  serie           varchar(3),
  numero_inicial  numeric(9) NOT NULL,
  numero_final    numeric(9) NOT NULL,
  data_criacao    timestamp(0) NOT NULL
);

-- One row per CT-e number disabled in the period, of every company; the caller filters by company.
CREATE FUNCTION norva_mat_pkg_inutilizacao_cte.ppl_inutilizacao_cte(p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (codigo_empresa numeric, serie text, numero numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.codigo_empresa, trim(i.serie), n
    FROM norva_mat.inutilizacao_cte i
   CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
   WHERE i.data_criacao >= p_inicio AND i.data_criacao < p_fim + interval '1 day'
$$;

CREATE TABLE norva_mat.fornecedor (
  id_entidade numeric(10) PRIMARY KEY REFERENCES norva_ven.entidade,
  situacao    varchar(1) NOT NULL DEFAULT 'A'
);

-- Operation natures: one row a CFOP.
CREATE TABLE norva_mat.natureza_operacao (
  cfop             varchar(4) PRIMARY KEY,
  descricao        varchar(200) NOT NULL,
  geraregistroitem numeric(1) DEFAULT 1,
  devolucao        numeric(1) DEFAULT 0,  -- 1: a return of goods
  ressarcimento_st numeric(1) DEFAULT 0,  -- 1: an ICMS-ST refund entry
  operacao_st_dief numeric(1),            -- 1: a tax-substitution operation in the DIEF
  operacao         varchar(1)             -- "E" entry, "S" exit
);

CREATE TABLE norva_mat.material (
  codigo_material           numeric(10) PRIMARY KEY,
  descricao                 varchar(200) NOT NULL,
  unidade                   varchar(6) NOT NULL DEFAULT 'UN',
  ncm                       varchar(8),
  cest                      varchar(7),
  tipo_item_efd             varchar(2) DEFAULT '00',
  codigo_barras             varchar(14),
  aliquota_icms             numeric(5,2),
  classificacao_contabil    varchar(30),    -- account code (CLASSIFICACAO of NORVA_FIS.CONTA_CONTABIL)
  valor_fundersul_unidade   numeric(15,4),  -- FUNDERSUL contribution per unit sold (0/null: none)
  nome                      varchar(200) GENERATED ALWAYS AS (descricao) STORED,
  situacao                  varchar(1) DEFAULT 'A',
  data_cadastro             timestamp(0),
  tipo_material             varchar(1) DEFAULT 'M',
  aplicacao_direta          numeric(1) DEFAULT 0,
  codigo_familia            numeric(10),
  custo_mercado             numeric(15,6),
  id_tipo_item_efd          numeric(6),
  peso_liquido              numeric(15,6),
  id_classificacao_item_nfe numeric(6),
  id_classificacao_fiscal   numeric(10),
  codigo_ex_ipi             varchar(3),
  codigo_lst                varchar(5),
  id_genero_item            numeric(6),
  padrao_codigo_barra       varchar(2)
);

-- Entry categories (kind of purchase) with their rate-difference adjustment code.
CREATE TABLE norva_mat.categoria_nota_entrada (
  codigo_categoria           numeric(6) PRIMARY KEY,
  descricao                  varchar(100) NOT NULL,
  codigo_ajuste_dif_aliquota varchar(10),
  isenta_valor_contabil      numeric(1) DEFAULT 0,
  id_historico_dif_aliquota  numeric(10),
  efd_registro0200           numeric(1) DEFAULT 1,
  ativo_imobilizado          numeric(1) DEFAULT 0,
  -- the EFD document families a category's notes go to (1) or not (0)
  efd_registroc100           numeric(1) DEFAULT 1,
  efd_registroc300           numeric(1) DEFAULT 1,
  efd_registroc350           numeric(1) DEFAULT 1,
  efd_registroc400           numeric(1) DEFAULT 1,
  efd_registroc500           numeric(1) DEFAULT 1,
  efd_registrod100           numeric(1) DEFAULT 1,
  efd_registrod500           numeric(1) DEFAULT 1,
  -- and the records under them, and the tables of block 0 and 1105 they feed (1 wanted)
  efd_registro0015           numeric(1) DEFAULT 1,
  efd_registro0150           numeric(1) DEFAULT 1,
  efd_registro0450           numeric(1) DEFAULT 1,
  efd_registroc110           numeric(1) DEFAULT 1,
  efd_registroc113           numeric(1) DEFAULT 1,
  efd_registroc114           numeric(1) DEFAULT 1,
  efd_registroc115           numeric(1) DEFAULT 1,
  efd_registroc120           numeric(1) DEFAULT 1,
  efd_registroc130           numeric(1) DEFAULT 1,
  efd_registroc140           numeric(1) DEFAULT 1,
  efd_registroc141           numeric(1) DEFAULT 1,
  efd_registroc160           numeric(1) DEFAULT 1,
  efd_registroc170           numeric(1) DEFAULT 1,
  efd_registroc172           numeric(1) DEFAULT 1,
  efd_registroc176           numeric(1) DEFAULT 1,
  efd_registroc190           numeric(1) DEFAULT 1,
  efd_registroc195           numeric(1) DEFAULT 1,
  efd_registroc310           numeric(1) DEFAULT 1,
  efd_registroc320           numeric(1) DEFAULT 1,
  efd_registroc321           numeric(1) DEFAULT 1,
  efd_registroc370           numeric(1) DEFAULT 1,
  efd_registroc390           numeric(1) DEFAULT 1,
  efd_registroc510           numeric(1) DEFAULT 1,
  efd_registroc590           numeric(1) DEFAULT 1,
  efd_registrod110           numeric(1) DEFAULT 1,
  efd_registrod120           numeric(1) DEFAULT 1,
  efd_registrod130           numeric(1) DEFAULT 1,
  efd_registrod160           numeric(1) DEFAULT 1,
  efd_registrod162           numeric(1) DEFAULT 1,
  efd_registrod190           numeric(1) DEFAULT 1,
  efd_registrod590           numeric(1) DEFAULT 1,
  efd_registro1105           numeric(1) DEFAULT 1,
  registro_88_grf            numeric(1) DEFAULT 0,
  livro_fiscal               numeric(1) DEFAULT 1,
  -- DIME: entry notes booked with their tax lines and categories (quadro 51).
  imprime_nota_devolucao     numeric(1) DEFAULT 0,
  nota_complemento           numeric(1)
);

-- Conversion of a material's other units to its own: quantity in the unit times the factor.
CREATE TABLE norva_mat.conversao_unidade (
  codigo_material   numeric(10) NOT NULL,
  unidade           varchar(6) NOT NULL,
  fator_conversao   numeric(15,6) NOT NULL,
  PRIMARY KEY (codigo_material, unidade)
);

-- Ranges of document numbers disabled at the tax authority (NF-e and CT-e tables shared with
-- the contingency registers; the NF-e operation, when the record says it).
CREATE TABLE norva_mat.inutilizacao_nfe (
  id_inutilizacao numeric(10) PRIMARY KEY,
  codigo_empresa  numeric(6) NOT NULL,
  serie           varchar(3),
  numero_inicial  numeric(9) NOT NULL,
  numero_final    numeric(9) NOT NULL,
  data_criacao    timestamp(0) NOT NULL,
  ind_oper        varchar(1)
);

-- Block H. Stock: materials ("P" sold through a product, "M" materials) of families printed in
-- the inventory, kept in warehouses (a warehouse of a third party, or holding a third party's
-- goods, names the entity); the stock of a material in a warehouse is its movements up to a day.
CREATE TABLE norva_mat.familia (
  codigo_familia     numeric(10) PRIMARY KEY,
  descricao          varchar(60),
  imprime_inventario numeric(1) DEFAULT 1
);

CREATE TABLE norva_mat.almoxarifado (
  codigo_almoxarifado     numeric(6) PRIMARY KEY,
  codigo_empresa          numeric(6),
  descricao               varchar(60),
  terceiros               numeric(1),
  id_entidade_relacionada numeric(10)
);

CREATE TABLE norva_mat.estoque (
  codigo_material     numeric(10) NOT NULL,
  codigo_almoxarifado numeric(6) NOT NULL,
  PRIMARY KEY (codigo_material, codigo_almoxarifado)
);

CREATE TABLE norva_mat.movimento_estoque (
  id_movimento_estoque numeric(12) PRIMARY KEY,
  codigo_material      numeric(10) NOT NULL,
  codigo_almoxarifado  numeric(6) NOT NULL,
  data_movimento       timestamp(0) NOT NULL,
  operacao             varchar(1) NOT NULL,   -- E entry, S exit
  quantidade           numeric(15,4) NOT NULL,
  valor_unitario       numeric(15,6)
);
CREATE INDEX movimento_estoque_material ON norva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data_movimento);

CREATE FUNCTION norva_mat.estoque_atual_almoxarifado(p_material numeric, p_almoxarifado numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(CASE WHEN operacao = 'E' THEN quantidade ELSE -quantidade END), 0)
    FROM norva_mat.movimento_estoque
   WHERE codigo_material = p_material AND codigo_almoxarifado = p_almoxarifado AND data_movimento < date_trunc('day', p_data) + interval '1 day'
$$;

-- Weighted average of the entries up to the day in the company's warehouses; null without entries.
CREATE FUNCTION norva_mat.custo_medio(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT sum(m.quantidade * m.valor_unitario) / nullif(sum(m.quantidade), 0)
    FROM norva_mat.movimento_estoque m JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado
   WHERE m.codigo_material = p_material AND a.codigo_empresa = p_empresa AND m.operacao = 'E' AND m.valor_unitario IS NOT NULL
     AND m.data_movimento < date_trunc('day', p_data) + interval '1 day'
$$;

CREATE FUNCTION norva_mat.f_valor_ultima_entrada(p_material numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT valor_unitario FROM norva_mat.movimento_estoque
   WHERE codigo_material = p_material AND operacao = 'E' AND valor_unitario IS NOT NULL AND data_movimento < date_trunc('day', p_data) + interval '1 day'
   ORDER BY data_movimento DESC, id_movimento_estoque DESC LIMIT 1
$$;

CREATE FUNCTION norva_mat_pkg_saldo_estoque.ppl_saldo_estoque_atual(p_empresa numeric, p_almoxarifado numeric,
                                                                               p_material numeric, p_data timestamp)
RETURNS TABLE (codigo_empresa numeric, codigo_almoxarifado numeric, codigo_material numeric, peso numeric)
LANGUAGE sql STABLE AS $$
  SELECT a.codigo_empresa, a.codigo_almoxarifado, p_material, norva_mat.estoque_atual_almoxarifado(p_material, a.codigo_almoxarifado, p_data)
    FROM norva_mat.almoxarifado a WHERE a.codigo_almoxarifado = p_almoxarifado AND a.codigo_empresa = p_empresa
$$;

CREATE TABLE norva_mat.requisicao (
  id_requisicao       numeric(10) PRIMARY KEY,
  id_tabela_pcp       numeric(10),
  sequencial_produto  numeric(10),
  codigo_almoxarifado numeric(6) NOT NULL
);

CREATE TABLE norva_mat.item_requisicao (
  id_item_requisicao  numeric(12) PRIMARY KEY,
  id_requisicao       numeric(10) NOT NULL REFERENCES norva_mat.requisicao,
  codigo_material     numeric(10) NOT NULL,
  quantidade_retirada numeric(15,3),
  data_atendimento    timestamp(0)
);

-- NORVA_MAT.CNPJ: "S" when the text holds a tax number (CNPJ) with valid check digits, "N" otherwise.
CREATE FUNCTION norva_mat.cnpj(p_cnpj text) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d text := regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g');
  pesos int[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
  soma int;
  dv int;
BEGIN
  IF length(d) <> 14 OR d = repeat(substr(d, 1, 1), 14) THEN RETURN 'N'; END IF;
  FOR k IN 1..2 LOOP
    soma := 0;
    FOR i IN 1..11 + k LOOP
      soma := soma + substr(d, i, 1)::int * pesos[i + 2 - k];
    END LOOP;
    dv := CASE WHEN soma % 11 < 2 THEN 0 ELSE 11 - soma % 11 END;
    IF dv <> substr(d, 12 + k, 1)::int THEN RETURN 'N'; END IF;
  END LOOP;
  RETURN 'S';
END $$;

-- Block K reclassifications outside production: entry items received as a composed product (the
-- stock ledger of the composed items), raw-material swaps of cattle settlements (an adjustment of
-- the stock ledger tied to a slaughter batch price: the material out, the material in) and shipped
-- batches of one product taken from the stock of another (the order item's product ledger).
CREATE TABLE norva_mat.item_entrada_composto (
  id_item_entrada_composto numeric(12) PRIMARY KEY,
  id_item_nota             numeric(12) NOT NULL,
  sequencial_produto       numeric(10) NOT NULL
);

CREATE TABLE norva_mat.conta_corrente_estoque (
  id_conta_corrente_estoque numeric(12) PRIMARY KEY,
  codigo_material           numeric(10) NOT NULL,
  codigo_almoxarifado       numeric(6) NOT NULL,
  data_movimento            timestamp(0) NOT NULL,
  operacao                  varchar(1) NOT NULL,
  quantidade                numeric(15,3),
  id_item_entrada_composto  numeric(12),
  id_acerto                 numeric(10),
  id_lote_abate_preco       numeric(10)
);

-- States with their GIA codes and regions.
CREATE TABLE norva_mat.estado (
  uf               varchar(2) PRIMARY KEY,
  nome             varchar(40) NOT NULL,
  codigo_uf_gia    varchar(2),
  codigo_regiao_uf varchar(2)
);
-- The states with their codes in the GIA and their regions in the DMA of Bahia (DE: the other
-- regions, outside records 08 and 09).
INSERT INTO norva_mat.estado (uf, nome, codigo_uf_gia, codigo_regiao_uf) VALUES
  ('AC', 'Acre', '01', 'NO'), ('AL', 'Alagoas', '02', 'NE'), ('AP', 'Amapá', '03', 'NO'),
  ('AM', 'Amazonas', '04', 'NO'), ('BA', 'Bahia', '05', 'NE'), ('CE', 'Ceará', '06', 'NE'),
  ('DF', 'Distrito Federal', '07', 'CO'), ('ES', 'Espírito Santo', '08', 'ES'),
  ('GO', 'Goiás', '10', 'CO'), ('MA', 'Maranhão', '12', 'NE'), ('MT', 'Mato Grosso', '13', 'CO'),
  ('MG', 'Minas Gerais', '14', 'DE'), ('PA', 'Pará', '15', 'NO'), ('PB', 'Paraíba', '16', 'NE'),
  ('PR', 'Paraná', '17', 'DE'), ('PE', 'Pernambuco', '18', 'NE'), ('PI', 'Piauí', '19', 'NE'),
  ('RN', 'Rio Grande do Norte', '20', 'NE'), ('RS', 'Rio Grande do Sul', '21', 'DE'),
  ('RJ', 'Rio de Janeiro', '22', 'DE'), ('RO', 'Rondônia', '23', 'NO'),
  ('RR', 'Roraima', '24', 'NO'), ('SC', 'Santa Catarina', '25', 'DE'),
  ('SP', 'São Paulo', '26', 'DE'), ('SE', 'Sergipe', '27', 'NE'),
  ('MS', 'Mato Grosso do Sul', '28', 'CO'), ('TO', 'Tocantins', '29', 'NO'),
  ('EX', 'Exterior', '99', NULL);

CREATE TABLE norva_mat.modalidade_transporte (
  id_modalidade_transporte     numeric(10) PRIMARY KEY,
  descricao                    varchar(40),
  codigo_modalidade_transporte numeric(1),
  utiliza_placa                numeric(1)
);
INSERT INTO norva_mat.modalidade_transporte VALUES (1, 'Rodoviário', 1, 1), (2, 'Ferroviário', 2, 0), (3, 'Aquaviário', 4, 0);

CREATE TABLE norva_mat.nota_devolucao (
  id_nota_devolucao     numeric(12) PRIMARY KEY,
  sequencial_nota_saida numeric(12) NOT NULL,
  id_fornecedor         numeric(10) NOT NULL
);

CREATE TABLE norva_mat.entrada_nota_devolucao (
  id_entrada_nota_devolucao numeric(12) PRIMARY KEY,
  id_nota_devolucao         numeric(12) NOT NULL REFERENCES norva_mat.nota_devolucao ON DELETE CASCADE,
  sequencial_nota_entrada   numeric(12)
);

CREATE TABLE norva_mat.item_nota_devolucao (
  id_item_nota_devolucao    numeric(12) PRIMARY KEY,
  id_entrada_nota_devolucao numeric(12) NOT NULL REFERENCES norva_mat.entrada_nota_devolucao ON DELETE CASCADE,
  codigo_material           numeric(10) NOT NULL,
  quantidade                numeric(15,4),
  valor_unitario            numeric(15,6),
  valor_ipi_nfe             numeric(15,2),
  aliquota_icms_nfe         numeric(5,2),
  base_calculo_icms         numeric(15,2),
  valor_icms_nfe            numeric(15,2),
  base_calculo_icms_st      numeric(15,2)
);

-- The units of measure with their descriptions (0190 DESCR); a unit without a row is described
-- by its own code.
CREATE TABLE norva_mat.unidade_medida (
  codigo_unidade_medida varchar(6) PRIMARY KEY,
  descricao             varchar(60)
);
