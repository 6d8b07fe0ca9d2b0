-- Block C complements of the EFD file: import declarations of entry items (C120) and the taxes
-- withheld on an exit note's services (C130).
ALTER TABLE norva_nfe.item_nota ADD COLUMN IF NOT EXISTS tipo_di numeric(1);
ALTER TABLE norva_nfe.item_nota ADD COLUMN IF NOT EXISTS numero_di varchar(12);
ALTER TABLE norva_nfe.item_nota ADD COLUMN IF NOT EXISTS numero_acdraw numeric(20);

-- Transport of an exit note (C160): the vehicle and the volumes; carriers are entities of
-- activity "TRAN".
ALTER TABLE norva_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS placa varchar(8);
ALTER TABLE norva_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS uf_placa varchar(2);
ALTER TABLE norva_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS quantidade_volumes numeric(10,2);
ALTER TABLE norva_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS peso_bruto numeric(15,3);
ALTER TABLE norva_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,3);
ALTER TABLE norva_ven.entidade ADD COLUMN IF NOT EXISTS ramo_atividade varchar(4);

-- The fiscal coupon an exit note was issued for (C114).
ALTER TABLE norva_mat.nota_saida ADD COLUMN IF NOT EXISTS numero_cupom_fiscal varchar(9);
ALTER TABLE norva_mat.nota_saida ADD COLUMN IF NOT EXISTS data_emissao_cupom_fiscal timestamp(0);

-- Classification of the items of utility and communication bills (C510, D510).
CREATE TABLE IF NOT EXISTS norva_fis.classificacao_item_nfe (
  id_classificacao_item_nfe  numeric(6) PRIMARY KEY,
  codigo                     varchar(4) NOT NULL,
  descricao                  varchar(200)
);
ALTER TABLE norva_mat.material ADD COLUMN IF NOT EXISTS id_classificacao_item_nfe numeric(6);

-- The freight's municipalities of origin and destination of an entry transport document (D100).
ALTER TABLE norva_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS municipio_origem_frete numeric(7);
ALTER TABLE norva_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS municipio_destino_frete numeric(7);

-- A sale order's delivery place (C115).
CREATE TABLE IF NOT EXISTS norva_fin.local_entrega (
  sequencial_local_entrega  numeric(10) PRIMARY KEY,
  id_entidade               numeric(10),
  endereco                  varchar(100),
  cep                       varchar(9)
);
CREATE TABLE IF NOT EXISTS norva_ven.pedido (
  sequencial_pedido         numeric(12) PRIMARY KEY,
  codigo_empresa            numeric(6),
  id_entidade               numeric(10),
  sequencial_local_entrega  numeric(10)
);
ALTER TABLE norva_ven.pedido
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric(10);
ALTER TABLE norva_mat.nota_saida ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(12);

-- The IBGE code of a CEP's city.
CREATE OR REPLACE FUNCTION norva_fis.efd_municipio_cep(p_cep text) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT c.codigo_municipio_ibge FROM norva_fin.cep e JOIN norva_fin.cidade c ON c.id_cidade = e.codigo_cidade WHERE e.cep = p_cep
$$;

-- Receivable titles of an exit note and their species (C140, C141).
CREATE TABLE IF NOT EXISTS norva_fin.especie_titulo (
  id_especie_titulo  numeric(6) PRIMARY KEY,
  codigo_especie     varchar(3) NOT NULL,
  descricao          varchar(60)
);
CREATE TABLE IF NOT EXISTS norva_fin.titulo_receber (
  sequencial_titulo_receber  numeric(10) PRIMARY KEY,
  codigo_empresa             numeric(6),
  id_especie_titulo          numeric(6) REFERENCES norva_fin.especie_titulo,
  numero_titulo              varchar(20),
  data_vencimento            timestamp(0),
  valor                      numeric(15,2)
);
CREATE TABLE IF NOT EXISTS norva_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber  numeric(10) NOT NULL REFERENCES norva_fin.titulo_receber ON DELETE CASCADE,
  sequencial_nota_saida      numeric(12) NOT NULL REFERENCES norva_mat.nota_saida ON DELETE CASCADE,
  PRIMARY KEY (sequencial_titulo_receber, sequencial_nota_saida)
);
