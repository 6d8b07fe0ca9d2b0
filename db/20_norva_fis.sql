-- NORVA_FIS: companies, their branches and the countries.

CREATE TABLE norva_fis.empresa (
  codigo_empresa                 numeric(6) PRIMARY KEY,
  razao_social                   varchar(100) NOT NULL,
  nome_fantasia                  varchar(100),
  cgc                            varchar(18),
  inscricao_estadual             varchar(20),
  inscricao_municipal            varchar(20),
  uf                             varchar(2),
  codigo_municipio               numeric(7),
  cidade                         varchar(60),
  endereco                       varchar(100),
  numero                         varchar(10),
  complemento_endereco           varchar(60),
  bairro                         varchar(60),
  cep                            varchar(9),
  telefone                       varchar(20),
  email                          varchar(100),
  gera_bloco_1010_efd_fiscal     numeric(1) DEFAULT 0,
  logotipo                       bytea,
  tipo_pessoa                    varchar(1) DEFAULT 'J',
  versao_pref                    varchar(10),
  data_vigencia_bloco_k          timestamp(0),
  perfil_efd                     varchar(1) DEFAULT 'A',
  gera_bloco_1400                numeric(1) DEFAULT 0,
  gera_registro_c197_pcat66      numeric(1),
  gera_registro_d197_pcat66      numeric(1),
  gerar_registro_c197            numeric(1) DEFAULT 0,
  fax                            varchar(20),
  -- C197 of the rate difference: GERAR_REGISTRO_C197 1 writes it; CONS_DIF_ALIQUOTA_C197 "I" puts
  -- the amount in VL_ICMS, "O" in VL_OUTROS.
  cons_dif_aliquota_c197         varchar(1),
  gerar_registro_d197            numeric(1) DEFAULT 0,
  cons_dif_aliquota_d197         varchar(1),
  gera_ajuste_difal_e110         numeric(1) DEFAULT 0,
  gera_extra_apuracao_difal_e110 numeric(1) DEFAULT 0,
  gera_registro_e116_difal       numeric(1) DEFAULT 0,
  gerar_registro_1601            numeric(1) DEFAULT 0,
  mov_manuais_1601               numeric(1) DEFAULT 0,
  mov_receber_1601               numeric(1) DEFAULT 0,
  mov_contra_partida_1601        numeric(1) DEFAULT 0,
  mov_extrato_1601               numeric(1) DEFAULT 0,
  -- Company data of the returns' headers.
  versao_front_end               varchar(10),
  fone                           varchar(20),
  diretor                        varchar(60),
  identificacao_empresa          varchar(60),
  cnae                           varchar(10),
  tipo_contribuinte              varchar(2),
  escrita_contabil_regular       varchar(1),
  data_jucemat                   timestamp(0),
  data_sefaz                     timestamp(0),
  -- Company data the returns read from the company itself.
  codigo_inspetoria              varchar(2),
  -- The company's line of business ('TRAN': a carrier).
  ramo_atividade                 varchar(4)
);

-- Block 1. Exports: the invoice of a sales order, its containers (each of an invoiced order whose
-- exit note carried the goods) and, for an indirect export, the entry notes of the goods bought
-- for it.
CREATE TABLE norva_fis.pais (
  id_pais         numeric(10) PRIMARY KEY,
  nome            varchar(60) NOT NULL,
  codigo_siscomex varchar(3),
  codigo_bacen    varchar(5),
  codigo_pais     varchar(5)
);

-- Head companies and their branches.
CREATE TABLE norva_fis.filial (
  codigo_empresa        numeric(6) NOT NULL,
  codigo_empresa_filial numeric(6) NOT NULL,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial),
  coligada              numeric(1) DEFAULT 0,
  id_filial             numeric(6)
);
