-- State returns: export containers and their products, sales-order currency and billing
-- company, order categories of exit notes, rural properties of exit notes and point-of-sale
-- sales, the DIEF previous-year accounts and the fixed assets' CIAP rows.

-- Exports: the products loaded in a container, each with its order and export registration.
CREATE TABLE IF NOT EXISTS norva_ven.container_produto (
  id_container_produto numeric(10) PRIMARY KEY,
  id_container         numeric(10) NOT NULL,
  sequencial_pedido    numeric(10),
  sequencial_produto   numeric(10),
  numero_re            varchar(20)
);
-- Currencies and indexes of the finance module.
CREATE TABLE IF NOT EXISTS norva_fin.indice (
  codigo_indice numeric(6) PRIMARY KEY,
  descricao     varchar(40) NOT NULL,
  sigla         varchar(5)
);
ALTER TABLE norva_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS codigo_indice numeric(6),
  ADD COLUMN IF NOT EXISTS codigo_empresa_faturamento numeric(6);

-- Order categories of the sales module: which books and Sintegra records their notes feed.
CREATE TABLE IF NOT EXISTS norva_ven.categoria_pedido (
  sequencial_categoria_pedido numeric(6) PRIMARY KEY,
  descricao                   varchar(60) NOT NULL,
  registro_54                 numeric(1) DEFAULT 1,
  livro_fiscal                numeric(1) DEFAULT 1,
  -- the EFD document families a category's notes go to (1) or not (0)
  efd_registroc100            numeric(1) DEFAULT 1,
  efd_registroc300            numeric(1) DEFAULT 1,
  efd_registroc350            numeric(1) DEFAULT 1,
  efd_registroc400            numeric(1) DEFAULT 1,
  efd_registroc500            numeric(1) DEFAULT 1,
  efd_registrod100            numeric(1) DEFAULT 1,
  efd_registrod500            numeric(1) DEFAULT 1,
  -- and the records under them, and the tables of block 0 and 1105 they feed (1 wanted)
  efd_registro0015            numeric(1) DEFAULT 1,
  efd_registro0150            numeric(1) DEFAULT 1,
  efd_registro0450            numeric(1) DEFAULT 1,
  efd_registroc110            numeric(1) DEFAULT 1,
  efd_registroc113            numeric(1) DEFAULT 1,
  efd_registroc114            numeric(1) DEFAULT 1,
  efd_registroc115            numeric(1) DEFAULT 1,
  efd_registroc120            numeric(1) DEFAULT 1,
  efd_registroc130            numeric(1) DEFAULT 1,
  efd_registroc140            numeric(1) DEFAULT 1,
  efd_registroc141            numeric(1) DEFAULT 1,
  efd_registroc160            numeric(1) DEFAULT 1,
  efd_registroc170            numeric(1) DEFAULT 1,
  efd_registroc172            numeric(1) DEFAULT 1,
  efd_registroc176            numeric(1) DEFAULT 1,
  efd_registroc190            numeric(1) DEFAULT 1,
  efd_registroc195            numeric(1) DEFAULT 1,
  efd_registroc310            numeric(1) DEFAULT 1,
  efd_registroc320            numeric(1) DEFAULT 1,
  efd_registroc321            numeric(1) DEFAULT 1,
  efd_registroc370            numeric(1) DEFAULT 1,
  efd_registroc390            numeric(1) DEFAULT 1,
  efd_registroc510            numeric(1) DEFAULT 1,
  efd_registroc590            numeric(1) DEFAULT 1,
  efd_registrod110            numeric(1) DEFAULT 1,
  efd_registrod120            numeric(1) DEFAULT 1,
  efd_registrod130            numeric(1) DEFAULT 1,
  efd_registrod160            numeric(1) DEFAULT 1,
  efd_registrod162            numeric(1) DEFAULT 1,
  efd_registrod190            numeric(1) DEFAULT 1,
  efd_registrod590            numeric(1) DEFAULT 1,
  efd_registro1105            numeric(1) DEFAULT 1
);
ALTER TABLE norva_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(6);
ALTER TABLE norva_ven.categoria_pedido ADD COLUMN IF NOT EXISTS tipo_registro_54 varchar(1) DEFAULT 'I';

-- Rural properties of the cooperative: the property an exit note or a point-of-sale sale went to.
CREATE TABLE IF NOT EXISTS norva_coop.propriedade_rural (
  id_propriedade_rural numeric(10) PRIMARY KEY,
  nome                 varchar(60) NOT NULL,
  uf                   varchar(2) NOT NULL,
  inscricao_produtor   varchar(20)
);
ALTER TABLE norva_mat.nota_saida ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10);
CREATE TABLE IF NOT EXISTS norva_fin.venda_pdv (
  id_venda_pdv         numeric(12) PRIMARY KEY,
  codigo_empresa       numeric(6) NOT NULL,
  data_venda           timestamp(0) NOT NULL,
  id_propriedade_rural numeric(10)
);
CREATE TABLE IF NOT EXISTS norva_fin.venda_pdv_nota (
  id_venda_pdv          numeric(12) NOT NULL REFERENCES norva_fin.venda_pdv,
  sequencial_nota_saida numeric(12) NOT NULL,
  PRIMARY KEY (id_venda_pdv, sequencial_nota_saida)
);

-- Values of the native exit items as the NF-e carried them (DIME quadro 11), returns to
-- suppliers issued as exit notes, and the taxation type of an exit note's tax lines.
ALTER TABLE norva_ven.produto ADD COLUMN IF NOT EXISTS tipo_unidade varchar(1) DEFAULT 'U';
ALTER TABLE norva_ven.produto ADD COLUMN IF NOT EXISTS id_classificacao_fiscal numeric(10);
ALTER TABLE norva_ven.item_saida_produto
  ADD COLUMN IF NOT EXISTS peso                 numeric(15,3),
  ADD COLUMN IF NOT EXISTS valor_ipi            numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota_icms        numeric(5,2),
  ADD COLUMN IF NOT EXISTS valor_icms_nfe       numeric(15,2),
  ADD COLUMN IF NOT EXISTS base_calculo_icms_st numeric(15,2);
ALTER TABLE norva_mat.item_nota_servico
  ADD COLUMN IF NOT EXISTS valor_total          numeric(15,2),
  ADD COLUMN IF NOT EXISTS ipi_valor            numeric(15,2),
  ADD COLUMN IF NOT EXISTS icms                 numeric(5,2),
  ADD COLUMN IF NOT EXISTS valor_icms_nfe       numeric(15,2),
  ADD COLUMN IF NOT EXISTS base_calculo_icms_st numeric(15,2);
CREATE TABLE IF NOT EXISTS norva_mat.nota_devolucao (
  id_nota_devolucao     numeric(12) PRIMARY KEY,
  sequencial_nota_saida numeric(12) NOT NULL,
  id_fornecedor         numeric(10) NOT NULL
);
CREATE TABLE IF NOT EXISTS norva_mat.entrada_nota_devolucao (
  id_entrada_nota_devolucao numeric(12) PRIMARY KEY,
  id_nota_devolucao         numeric(12) NOT NULL REFERENCES norva_mat.nota_devolucao ON DELETE CASCADE,
  sequencial_nota_entrada   numeric(12)
);
CREATE TABLE IF NOT EXISTS norva_mat.item_nota_devolucao (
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

-- DIEF previous-year figures: the expense and stock codes mapped to the accounts of the chart,
-- the account's group and classification, the branch id of a branch and the opening balance of
-- an account at a date for one establishment (third argument: the branch id plus 1, 1 the head
-- office), from the accounts' monthly balances.
ALTER TABLE norva_fis.parametros_despesas_dief ADD COLUMN IF NOT EXISTS id_parametros_despesas_dief numeric(6);
UPDATE norva_fis.parametros_despesas_dief SET id_parametros_despesas_dief = codigo_despesa_dief WHERE id_parametros_despesas_dief IS NULL;
ALTER TABLE norva_fis.parametros_estoque_dief ADD COLUMN IF NOT EXISTS id_parametros_estoque_dief numeric(6);
UPDATE norva_fis.parametros_estoque_dief SET id_parametros_estoque_dief = codigo_estoque_dief WHERE id_parametros_estoque_dief IS NULL;
CREATE TABLE IF NOT EXISTS norva_fis.despesas_contas_dief (
  id_parametros_despesas_dief numeric(6) NOT NULL,
  codigo_conta_contabil       numeric(10) NOT NULL,
  PRIMARY KEY (id_parametros_despesas_dief, codigo_conta_contabil)
);
CREATE TABLE IF NOT EXISTS norva_fis.estoque_contas_dief (
  id_parametros_estoque_dief numeric(6) NOT NULL,
  codigo_conta_contabil      numeric(10) NOT NULL,
  PRIMARY KEY (id_parametros_estoque_dief, codigo_conta_contabil)
);
ALTER TABLE norva_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS grupo_contas       varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_classificacao varchar(1);
ALTER TABLE norva_fis.filial ADD COLUMN IF NOT EXISTS id_filial numeric(6);

CREATE SCHEMA IF NOT EXISTS norva_fis_pkg_conta_contabil;
CREATE OR REPLACE FUNCTION norva_fis_pkg_conta_contabil.saldo_anterior(p_conta numeric, p_data timestamp, p_filial numeric,
  p_centro_custo numeric, p_objeto_custo text, p_projeto numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(coalesce(s.total_debito, 0) - coalesce(s.total_credito, 0)), 0)
    FROM norva_fis.saldo_conta s
   WHERE s.codigo_conta_contabil = p_conta AND s.data < p_data AND coalesce(s.id_filial, 0) = p_filial - 1
$$;
