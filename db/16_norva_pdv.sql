-- NORVA_PDV: coupons, cards and disabled NFC-e numbers.

-- CF-e SAT coupons: the coupon of an exit note and its point of sale.
CREATE TABLE norva_pdv.cupom (
  id_cupom            numeric(12) PRIMARY KEY,
  sequencial_pdv      numeric(10),
  codigo_empresa      numeric(6),
  data_emissao        timestamp(0),
  situacao            varchar(1),
  tipo_emissao_nfce   numeric(1),
  id_categoria_pedido numeric(6)
);

-- Card sales at the points of sale: coupons, their receipts by card, the card's operator.
CREATE TABLE norva_pdv.cartao_operadora (
  id_cartao_operadora numeric(6) PRIMARY KEY,
  nome                varchar(60) NOT NULL,
  id_entidade         numeric(10) NOT NULL
);

CREATE TABLE norva_pdv.cartao_tarifa (
  id_cartao_tarifa    numeric(6) PRIMARY KEY,
  id_cartao_operadora numeric(6) NOT NULL,
  percentual_tarifa   numeric(7,4),
  -- The kind of a card tariff: "C" credit, "D" debit (register 1600 of layout 3.0.6).
  tipo_cartao         varchar(1)
);

CREATE TABLE norva_pdv.categoria_pedido (
  id_categoria_pedido numeric(6) PRIMARY KEY,
  descricao           varchar(60) NOT NULL,
  cnpj_intermediador  varchar(18)
);

CREATE TABLE norva_pdv.cupom_recebimento (
  id_cupom_recebimento numeric(12) PRIMARY KEY,
  id_cupom             numeric(12) NOT NULL REFERENCES norva_pdv.cupom,
  id_cartao_tarifa     numeric(6),
  valor                numeric(15,2)
);

CREATE TABLE norva_pdv.inutilizacao_nfce (
  id_inutilizacao numeric(10) PRIMARY KEY,
  codigo_empresa  numeric(6) NOT NULL,
  serie           varchar(3),
  numero_inicial  numeric(9) NOT NULL,
  numero_final    numeric(9) NOT NULL,
  data_criacao    timestamp(0) NOT NULL
);
