-- Adjustment items: history columns the item screens read, refund rows, payables of a partial,
-- and the presumed-credit and CAT 66 procedures.

ALTER TABLE norva_fis.historico_icms ADD COLUMN IF NOT EXISTS efd_gia numeric(1) DEFAULT 1;
ALTER TABLE norva_fis.historico_icms ADD COLUMN IF NOT EXISTS dief numeric(1) DEFAULT 0;
ALTER TABLE norva_fis.historico_ipi ADD COLUMN IF NOT EXISTS codigo_subitem varchar(10);
ALTER TABLE norva_fis.historico_ipi ADD COLUMN IF NOT EXISTS descricao_fundamentacao_legal varchar(400);
ALTER TABLE norva_fis.apuracao_icms_item ADD COLUMN IF NOT EXISTS automatico numeric(1);
ALTER TABLE norva_fis.apuracao_icms_st_item ADD COLUMN IF NOT EXISTS automatico numeric(1);

CREATE SEQUENCE IF NOT EXISTS norva_fis.sq_ressarcimento;
CREATE TABLE IF NOT EXISTS norva_fis.ressarcimento (
  id_ressarcimento      numeric(10) PRIMARY KEY,
  id_apuracao_icms_item numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms_item ON DELETE CASCADE,
  tipo_tabela           varchar(3) NOT NULL CHECK (tipo_tabela IN ('Q25', 'Q26', 'Q27', 'Q28')),
  ie                    varchar(20),
  nota_fiscal           varchar(6),
  data_inicial          timestamp(0),
  data_final            timestamp(0),
  valor                 numeric(15,2),
  codigo_autorizacao    varchar(30)
);

-- Payables raised for an assessment (the guide of a partial among them) and their costs.
CREATE SEQUENCE IF NOT EXISTS norva_fin.sq_titulo_pagar;
CREATE TABLE IF NOT EXISTS norva_fin.titulo_pagar (
  sequencial_titulo_pagar numeric(10) PRIMARY KEY,
  codigo_empresa          numeric(6),
  id_apuracao_icms        numeric(10),
  data_vencimento         timestamp(0),
  valor                   numeric(15,2)
);
CREATE TABLE IF NOT EXISTS norva_fin.custo_titulo_pagar (
  sequencial_titulo_pagar numeric(10) NOT NULL REFERENCES norva_fin.titulo_pagar,
  centro_custo            numeric(10),
  valor                   numeric(15,2)
);
