-- EFD block D: the freight records of transport documents (vehicle, cities, amounts).
CREATE TABLE IF NOT EXISTS norva_pec.frete_ctrc (
  id_frete_ctrc               numeric(10) PRIMARY KEY,
  data_emissao                timestamp(0),
  numero_ctrc                 varchar(15),
  sequencial_nota_saida_frete numeric(10),
  id_cidade_coleta            numeric(10),
  valor_total                 numeric(15,2)
);
ALTER TABLE norva_pec.frete_ctrc
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida    numeric(10),
  ADD COLUMN IF NOT EXISTS id_cidade_entrega        numeric(10),
  ADD COLUMN IF NOT EXISTS placa                    varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa                 varchar(2),
  ADD COLUMN IF NOT EXISTS quempaga                 numeric(1),
  ADD COLUMN IF NOT EXISTS valor_sec_cat            numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_despesas           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_pedagio            numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_outros             numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_entidade_remetente    numeric(10),
  ADD COLUMN IF NOT EXISTS id_entidade_destinatario numeric(10);
