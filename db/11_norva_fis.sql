-- NORVA_FIS: companies.

CREATE TABLE norva_fis.empresa (
  codigo_empresa       numeric(6) PRIMARY KEY,
  razao_social         varchar(100) NOT NULL,
  nome_fantasia        varchar(100),
  cgc                  varchar(18),
  inscricao_estadual   varchar(20),
  inscricao_municipal  varchar(20),
  uf                   varchar(2),
  codigo_municipio     numeric(7),
  cidade               varchar(60),
  endereco             varchar(100),
  numero               varchar(10),
  complemento_endereco varchar(60),
  bairro               varchar(60),
  cep                  varchar(9),
  telefone             varchar(20),
  email                varchar(100),
  gera_bloco_1010_efd_fiscal numeric(1) DEFAULT 0,
  logotipo             bytea
);
