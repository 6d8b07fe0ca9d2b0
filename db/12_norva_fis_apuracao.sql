-- NORVA_FIS: the ICMS/IPI assessments and what they refer to.

ALTER TABLE norva_fis.empresa
  ADD COLUMN tipo_pessoa varchar(1) DEFAULT 'J',
  ADD COLUMN versao_pref varchar(10),
  ADD COLUMN data_vigencia_bloco_k timestamp(0),
  ADD COLUMN perfil_efd varchar(1) DEFAULT 'A',
  ADD COLUMN gera_bloco_1400 numeric(1) DEFAULT 0,
  ADD COLUMN gera_registro_c197_pcat66 numeric(1),
  ADD COLUMN gera_registro_d197_pcat66 numeric(1);

-- Entities (customers, suppliers, offices) and suppliers.
CREATE TABLE norva_ven.entidade (
  id_entidade   numeric(10) PRIMARY KEY,
  nome          varchar(100) NOT NULL,
  cnpj          varchar(18),
  cpf           varchar(14),
  email         varchar(100),
  uf            varchar(2)
);
CREATE TABLE norva_mat.fornecedor (
  id_entidade numeric(10) PRIMARY KEY REFERENCES norva_ven.entidade,
  situacao    varchar(1) NOT NULL DEFAULT 'A'
);

-- Adjustment histories: TIPO D debit, C credit, E deduction; ESTORNO 1 a reversal.
CREATE TABLE norva_fis.historico_icms (
  id_historico_icms             numeric(10) PRIMARY KEY,
  descricao                     varchar(200) NOT NULL,
  codigo_subitem                varchar(10),
  descricao_fundamentacao_legal varchar(400),
  tipo                          varchar(1) NOT NULL,
  estorno                       numeric(1) NOT NULL DEFAULT 0,
  extra_apuracao                numeric(1) NOT NULL DEFAULT 0,
  codigo_ajuste                 varchar(10)
);
CREATE TABLE norva_fis.historico_ipi (
  id_historico_ipi numeric(10) PRIMARY KEY,
  descricao        varchar(200) NOT NULL,
  tipo             varchar(1) NOT NULL,
  estorno          numeric(1) NOT NULL DEFAULT 0
);
CREATE TABLE norva_fis.tabela_obrigacao_icms (
  id_tabela_obrigacao_icms  numeric(10) PRIMARY KEY,
  codigo_obrigacao          varchar(3) NOT NULL,
  descricao_obrigacao_icms  varchar(200) NOT NULL
);
CREATE TABLE norva_fis.conta_contabil (
  codigo_conta_contabil numeric(10) PRIMARY KEY,
  conta                 varchar(30) NOT NULL,
  descricao             varchar(200) NOT NULL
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
  data_vencimento               timestamp(0)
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
  observacao           varchar(4000)
);

CREATE TABLE norva_fis.apuracao_icms_st (
  id_apuracao_icms_st  numeric(10) PRIMARY KEY,
  id_apuracao_icms     numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms,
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
  id_apuracao_icms_st      numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms_st,
  id_apuracao_icms         numeric(10),
  id_historico_icms        numeric(10) REFERENCES norva_fis.historico_icms,
  valor                    numeric(15,2),
  observacao               varchar(4000),
  codigo_ajuste            varchar(10)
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

-- Companies a user may work with: rows name a user and a company; a user without rows sees all.
CREATE TABLE norva.permissao_empresa_usuario (
  usuario        varchar(30) NOT NULL,
  codigo_empresa numeric(6) NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);
CREATE FUNCTION norva.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM norva.permissao_empresa_usuario WHERE usuario = upper(current_user)) THEN 1
           WHEN EXISTS (SELECT 1 FROM norva.permissao_empresa_usuario
                         WHERE usuario = upper(current_user) AND codigo_empresa = p_empresa) THEN 1
           ELSE 0 END
$$;

-- 11222333000181 -> 11.222.333/0001-81; other lengths are returned as given.
CREATE FUNCTION norva.formata_cnpj(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14 THEN substr(d,1,2)||'.'||substr(d,3,3)||'.'||substr(d,6,3)||'/'||substr(d,9,4)||'-'||substr(d,13,2)
              WHEN length(d) = 11 THEN substr(d,1,3)||'.'||substr(d,4,3)||'.'||substr(d,7,3)||'-'||substr(d,10,2)
              ELSE p END
    FROM (SELECT regexp_replace(coalesce(p, ''), '[^0-9]', '', 'g') d) x
$$;

-- A person's RG or a company's state registration in its state's usual grouping.
CREATE FUNCTION norva.formata_rg_inscricao(p text, p_tipo_pessoa text, p_uf text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN p IS NULL OR upper(btrim(p)) = 'ISENTO' THEN p
           WHEN p_tipo_pessoa = 'F' THEN p
           WHEN p_uf = 'SP' AND length(d) = 12 THEN substr(d,1,3)||'.'||substr(d,4,3)||'.'||substr(d,7,3)||'.'||substr(d,10,3)
           WHEN length(d) = 9 THEN substr(d,1,3)||'.'||substr(d,4,3)||'.'||substr(d,7,3)
           ELSE p END
    FROM (SELECT regexp_replace(p, '[^0-9]', '', 'g') d) x
$$;

-- PGVAT and DIEF return versions by period.
CREATE TABLE norva_fis.versao_declaracao (
  declaracao   varchar(10) NOT NULL,
  versao       varchar(40) NOT NULL,
  data_inicial timestamp(0) NOT NULL,
  data_final   timestamp(0),
  PRIMARY KEY (declaracao, data_inicial)
);
INSERT INTO norva_fis.versao_declaracao VALUES
  ('PGVAT', '01 - 1.0.0.2', '2015-01-01', NULL),
  ('DIEF', '2019.001 - layout 2019', '2019-01-01', '2022-12-31'),
  ('DIEF', '2023.001 - layout 2023', '2023-01-01', NULL);

CREATE FUNCTION norva_fis_pkg_apuracao_icms.buscaversaopgvat(p_data timestamp) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT versao FROM norva_fis.versao_declaracao
   WHERE declaracao = 'PGVAT' AND trunc(p_data) >= data_inicial AND (data_final IS NULL OR trunc(p_data) <= data_final)
   ORDER BY data_inicial DESC LIMIT 1
$$;
CREATE FUNCTION norva_fis_pkg_apuracao_icms.buscaversaodief(p_data timestamp) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT versao FROM norva_fis.versao_declaracao
   WHERE declaracao = 'DIEF' AND trunc(p_data) >= data_inicial AND (data_final IS NULL OR trunc(p_data) <= data_final)
   ORDER BY data_inicial DESC LIMIT 1
$$;
