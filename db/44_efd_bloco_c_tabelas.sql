-- EFD block C: the classification of the bill items and the index of the document families.

-- Classification of the items of utility and communication bills (C510, D510).
CREATE TABLE norva_fis.classificacao_item_nfe (
  id_classificacao_item_nfe  numeric(6) PRIMARY KEY,
  codigo                     varchar(4) NOT NULL,
  descricao                  varchar(200)
);

-- The families of few documents (ECF coupons, CF-e, bills, transport documents) found without
-- reading the month's NF-e.
CREATE INDEX nota_fiscal_familia ON norva_nfe.nota_fiscal (registro_efd, codigo_empresa, data_emissao)
 WHERE registro_efd <> 'C100';
