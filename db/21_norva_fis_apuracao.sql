-- NORVA_FIS: the ICMS/IPI assessments and what they refer to.

-- Adjustment histories: TIPO D debit, C credit, E deduction; ESTORNO 1 a reversal.
CREATE TABLE norva_fis.historico_icms (
  id_historico_icms             numeric(10) PRIMARY KEY,
  descricao                     varchar(200) NOT NULL,
  codigo_subitem                varchar(10),
  descricao_fundamentacao_legal varchar(400),
  tipo                          varchar(1) NOT NULL,
  estorno                       numeric(1) NOT NULL DEFAULT 0,
  extra_apuracao                numeric(1) NOT NULL DEFAULT 0,
  codigo_ajuste                 varchar(10),
  efd_gia                       numeric(1) DEFAULT 1,
  dief                          numeric(1) DEFAULT 0
);
CREATE TABLE norva_fis.historico_ipi (
  id_historico_ipi              numeric(10) PRIMARY KEY,
  descricao                     varchar(200) NOT NULL,
  tipo                          varchar(1) NOT NULL,
  estorno                       numeric(1) NOT NULL DEFAULT 0,
  codigo_subitem                varchar(10),
  descricao_fundamentacao_legal varchar(400)
);
CREATE TABLE norva_fis.tabela_obrigacao_icms (
  id_tabela_obrigacao_icms  numeric(10) PRIMARY KEY,
  codigo_obrigacao          varchar(3) NOT NULL,
  descricao_obrigacao_icms  varchar(200) NOT NULL
);
CREATE TABLE norva_fis.conta_contabil (
  codigo_conta_contabil numeric(10) PRIMARY KEY,
  conta                 varchar(30) NOT NULL,
  descricao             varchar(200) NOT NULL,
  -- Accounts: the account code the items carry is CLASSIFICACAO; CONTA the ledger number.
  classificacao         varchar(30),
  codigo_empresa        numeric(6),
  grupo_contas          varchar(2),
  data_criacao          timestamp(0),
  ativa                 numeric(1) DEFAULT 1,
  tipo_classificacao    varchar(1)
);
CREATE VIEW norva_fis.v_efd_clas_estabelecimento (codigo, descricao) AS
  VALUES ('00'::varchar, 'Industrial - Transformação'::varchar), ('01', 'Industrial - Beneficiamento'),
         ('02', 'Industrial - Montagem'), ('03', 'Industrial - Acondicionamento ou Reacondicionamento'),
         ('04', 'Industrial - Renovação ou Recondicionamento'), ('05', 'Equiparado a industrial - Por opção'),
         ('06', 'Equiparado a industrial - Importação Direta'), ('07', 'Equiparado a industrial - Por lei específica'),
         ('08', 'Equiparado a industrial - Não enquadrado nos códigos 05, 06 ou 07'), ('09', 'Outros');

CREATE SEQUENCE norva_fis.sq_apuracao_icms;
CREATE SEQUENCE norva_fis.sq_apuracao_icms_item;
CREATE SEQUENCE norva_fis.sq_apuracao_ipi_item;
CREATE SEQUENCE norva_fis.sq_apuracao_icms_st;
CREATE SEQUENCE norva_fis.sq_apuracao_icms_st_item;
CREATE SEQUENCE norva_fis.sq_apuracao_difal;
CREATE SEQUENCE norva_fis.sq_apuracao_difal_item;
CREATE SEQUENCE norva_fis.sq_relaciona_apuracao_icms;

CREATE TABLE norva_fis.apuracao_icms (
  id_apuracao_icms               numeric(10) PRIMARY KEY,
  codigo_empresa                 numeric(6) NOT NULL REFERENCES norva_fis.empresa,
  tipo                           varchar(1) NOT NULL DEFAULT 'P',
  ano                            numeric(4),
  mes                            numeric(2),
  data_inicial                   timestamp(0) NOT NULL,
  data_final                     timestamp(0) NOT NULL,
  uf                             varchar(2),
  valor_saida                    numeric(15,2),
  valor_entrada                  numeric(15,2),
  estorno_credito                numeric(15,2),
  estorno_debito                 numeric(15,2),
  saldo_credor_periodo_anterior  numeric(15,2),
  deducao                        numeric(15,2),
  total_debito                   numeric(15,2),
  total_credito                  numeric(15,2),
  saldo_devedor                  numeric(15,2),
  imposto_recolher               numeric(15,2),
  saldo_credor_transportar       numeric(15,2),
  valor_saida_subst              numeric(15,2),
  valor_entrada_subst            numeric(15,2),
  tipo_escrituracao              numeric(1),
  numero_recibo_anterior         varchar(50),
  atividade_preponderante        numeric(1),
  efd_clas_estab_ind             varchar(2),
  nome_contador                  varchar(100),
  cpf_contador                   varchar(14),
  crc_contador                   varchar(15),
  id_entidade_escritorio         numeric(10),
  usuario_apuracao               varchar(30),
  data_apuracao                  timestamp(0),
  usuario_fechamento             varchar(30),
  data_fechamento                timestamp(0),
  usuario_geracao_efd varchar(30),      data_geracao_efd timestamp(0),
  usuario_geracao_sintegra varchar(30), data_geracao_sintegra timestamp(0),
  usuario_geracao_gia varchar(30),      data_geracao_gia timestamp(0),
  usuario_geracao_dma varchar(30),      data_geracao_dma timestamp(0),
  usuario_geracao_dime varchar(30),     data_geracao_dime timestamp(0),
  usuario_geracao_pgvat varchar(30),    data_geracao_pgvat timestamp(0),
  usuario_geracao_dief varchar(30),     data_geracao_dief timestamp(0),
  data_vencimento_recolher       timestamp(0),
  codigo_receita_efd             varchar(10),
  id_tabela_obrigacao_icms       numeric(10) REFERENCES norva_fis.tabela_obrigacao_icms,
  codigo_conta_contabil          numeric(10),
  utiliza_data_averbacao_1100    numeric(1),
  considera_nota_cancelada_1100  numeric(1),
  gera_bloco_1400                numeric(1),
  gera_bloco_k                   numeric(1),
  tipo_doc_bloco_k               numeric(1),
  bloco_k_completo               numeric(1),
  gera_registro_c197             numeric(1),
  saida_credito_registro_e110    numeric(1),
  saida_registro_e111            numeric(1),
  devolucao_saida_debito_e110    numeric(1),
  devolucao_saida_credito_e110   numeric(1),
  devolucao_saida_e111           numeric(1),
  id_historico_icms              numeric(10),
  arquivo_efd_fiscal bytea, arquivo_gia bytea, arquivo_sintegra bytea, arquivo_pgvat bytea, arquivo_dief bytea,
  tipo_declaracao_dief           varchar(2),
  tipo_tributacao_imposto_dief   varchar(2),
  tipo_contribuinte_dief         varchar(2),
  forma_tributacao_imposto_dief  varchar(2),
  troca_municipio_dief           varchar(1),
  nome_contador_dief             varchar(100),
  cpf_contador_dief              varchar(14),
  crc_contador_dief              varchar(15),
  email_contador_dief            varchar(100),
  telefone_contador_dief         varchar(20),
  uf_contador_dief               varchar(2),
  gera_dados_ano_anterior        numeric(1)
);
CREATE INDEX apuracao_icms_empresa ON norva_fis.apuracao_icms (codigo_empresa, tipo, data_inicial);

CREATE TABLE norva_fis.apuracao_icms_item (
  id_apuracao_icms_item         numeric(10) PRIMARY KEY,
  id_apuracao_icms              numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms ON DELETE CASCADE,
  id_historico_icms             numeric(10) REFERENCES norva_fis.historico_icms,
  valor                         numeric(15,2),
  observacao                    varchar(4000),
  codigo_ajuste                 varchar(10),
  origem                        varchar(1),
  id_apuracao_icms_item_parcial numeric(10),
  data_vencimento               timestamp(0),
  -- AUTOMATICO 1: written by a run; TIPO_AJUSTE: DA rate difference, CP presumed credit, ...
  automatico                    numeric(1) DEFAULT 0,
  tipo_ajuste                   varchar(2)
);

CREATE TABLE norva_fis.apuracao_ipi (
  id_apuracao_ipi               numeric(10) PRIMARY KEY,
  codigo_empresa                numeric(6),
  estorno_credito numeric(15,2), estorno_debito numeric(15,2), saldo_credor_periodo_anterior numeric(15,2),
  deducao numeric(15,2), imposto_recolher numeric(15,2), saldo_credor_transportar numeric(15,2),
  valor_saida numeric(15,2), valor_entrada numeric(15,2), saldo_devedor numeric(15,2),
  total_debito numeric(15,2), total_credito numeric(15,2),
  ano numeric(4), mes numeric(2), data_inicial timestamp(0), data_final timestamp(0),
  tipo_escrituracao numeric(1), atividade_preponderante numeric(1),
  nome_contador varchar(100), cpf_contador varchar(14), crc_contador varchar(15), id_entidade_escritorio numeric(10),
  usuario_apuracao varchar(30), data_apuracao timestamp(0), usuario_fechamento varchar(30), data_fechamento timestamp(0)
);
CREATE TABLE norva_fis.apuracao_ipi_item (
  id_apuracao_ipi_item numeric(10) PRIMARY KEY,
  id_apuracao_ipi      numeric(10) NOT NULL REFERENCES norva_fis.apuracao_ipi,
  id_historico_ipi     numeric(10) REFERENCES norva_fis.historico_ipi,
  valor                numeric(15,2),
  observacao           varchar(4000),
  codigo_ajuste        varchar(10)
);

CREATE TABLE norva_fis.apuracao_icms_st (
  id_apuracao_icms_st  numeric(10) PRIMARY KEY,
  id_apuracao_icms     numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms ON DELETE CASCADE,
  uf                   varchar(2) NOT NULL,
  valor_saida numeric(15,2), valor_entrada numeric(15,2), saldo_credor_periodo_anterior numeric(15,2),
  valor_devolucao_icms_st numeric(15,2), valor_icms_extra_apuracao_st numeric(15,2),
  codigo_receita_efd varchar(10), id_tabela_obrigacao_icms numeric(10), data_vencimento_recolher timestamp(0),
  total_debito numeric(15,2), outro_debito numeric(15,2), total_credito numeric(15,2), outro_credito numeric(15,2),
  estorno_credito numeric(15,2), estorno_debito numeric(15,2), saldo_devedor numeric(15,2),
  imposto_recolher numeric(15,2), saldo_credor_transportar numeric(15,2), deducao numeric(15,2)
);
CREATE TABLE norva_fis.apuracao_icms_st_item (
  id_apuracao_icms_st_item numeric(10) PRIMARY KEY,
  id_apuracao_icms_st      numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms_st ON DELETE CASCADE,
  id_apuracao_icms         numeric(10),
  id_historico_icms        numeric(10) REFERENCES norva_fis.historico_icms,
  valor                    numeric(15,2),
  observacao               varchar(4000),
  codigo_ajuste            varchar(10),
  automatico               numeric(1)
);

CREATE TABLE norva_fis.apuracao_difal (
  id_apuracao_difal    numeric(10) PRIMARY KEY,
  id_apuracao_icms     numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms ON DELETE CASCADE,
  uf                   varchar(2) NOT NULL,
  origem               varchar(1) NOT NULL,
  valor_saida_difal numeric(15,2), valor_entrada_difal numeric(15,2), valor_saida_fcp numeric(15,2),
  valor_entrada_fcp numeric(15,2), saldo_credor_periodo_anterior numeric(15,2), valor_devolucao_difal numeric(15,2),
  codigo_receita_efd varchar(10), id_tabela_obrigacao_icms numeric(10), data_vencimento_recolher timestamp(0),
  total_debito numeric(15,2), outro_debito numeric(15,2), total_credito numeric(15,2), outro_credito numeric(15,2),
  estorno_credito numeric(15,2), estorno_debito numeric(15,2), saldo_devedor numeric(15,2),
  imposto_recolher numeric(15,2), saldo_credor_transportar numeric(15,2), deducao numeric(15,2)
);
CREATE TABLE norva_fis.apuracao_difal_item (
  id_apuracao_difal_item numeric(10) PRIMARY KEY,
  id_apuracao_difal      numeric(10) NOT NULL REFERENCES norva_fis.apuracao_difal ON DELETE CASCADE,
  id_historico_icms      numeric(10) REFERENCES norva_fis.historico_icms,
  valor                  numeric(15,2),
  observacao             varchar(4000),
  codigo_ajuste          varchar(10)
);

CREATE TABLE norva_fis.relacionamento_apuracao_icms (
  id_relacionamento_apuracao numeric(10) PRIMARY KEY,
  id_apuracao_icms_parcial   numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms ON DELETE CASCADE,
  id_apuracao_icms_principal numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms ON DELETE CASCADE
);
