-- EFD ICMS/IPI blocks G, H, K and 1: the CIAP assets, the accounts' package, the DIPAM
-- parameters, the disabled CT-e, the NF-e contingency runs, the EFD item types and the banks' histories.

-- CIAP: the assets and their monthly installments; an exit's sub-operation ("exp" an export).
CREATE TABLE norva_fis.bem (
  id_bem                  numeric(10) PRIMARY KEY,
  codigo_bem              varchar(30) NOT NULL,
  codigo_empresa          numeric(6) NOT NULL,
  descricao               varchar(200),
  data_aquisicao          timestamp(0),
  data_baixa              timestamp(0),
  valor_original_ciap     numeric(15,2),
  valor_base_ciap         numeric(15,2),
  sequencial_item_entrada numeric(12),
  id_categoria            numeric(10),
  codigo_objeto_custo     varchar(60),
  observacao_local        varchar(500),
  vida_util               numeric(3)
);
CREATE TABLE norva_fis.conta_corrente_ciap (
  id_conta_corrente_ciap numeric(12) PRIMARY KEY,
  id_bem                 numeric(10) NOT NULL REFERENCES norva_fis.bem ON DELETE CASCADE,
  numero_parcela         numeric(3) NOT NULL,
  valor                  numeric(15,4),
  data_referencia        timestamp(0) NOT NULL,
  ativo                  numeric(1) DEFAULT 1
);

-- What 0300 to 0600 describe of the assets: their category's acquisition account, cost object,
-- use and life; components of a main asset.
CREATE TABLE norva_fis.bem_agregado (
  id_bem      numeric(10) NOT NULL REFERENCES norva_fis.bem,
  id_agregado numeric(10) NOT NULL REFERENCES norva_fis.bem,
  PRIMARY KEY (id_bem, id_agregado)
);
CREATE TABLE norva_fis.categoria (
  id_categoria            numeric(10) PRIMARY KEY,
  descricao               varchar(100) NOT NULL,
  codigo_conta_aquisicao  numeric(10)
);

-- Accounts: an account has children when another's classification starts with its own and a
-- dot; its level is the number of parts of its classification.
CREATE FUNCTION norva_fis_pkg_conta_contabil.possui_filhos(p_codigo numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM norva_fis.conta_contabil f, norva_fis.conta_contabil c
                            WHERE c.codigo_conta_contabil = p_codigo AND f.classificacao LIKE c.classificacao || '.%') THEN 1 ELSE 0 END $$;
CREATE FUNCTION norva_fis_pkg_conta_contabil.nivel(p_classificacao text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(array_length(string_to_array(p_classificacao, '.'), 1), 0)::numeric $$;

-- Values for the municipalities' share: the entry's origin ("FE" a producer's note, "ES" supplies)
-- and the producer's municipality; the DIPAM item code of a category.
CREATE TABLE norva_fis.parametro_dipam (
  codigo_empresa   numeric(6) NOT NULL,
  codigo_categoria numeric(6) NOT NULL,
  codigo_ipm       varchar(20),
  PRIMARY KEY (codigo_empresa, codigo_categoria)
);

-- Contingency: the issue form of a note (2 and 5 contingency), the authorised contingency
-- ranges, the voided NF-e and CT-e ranges.
CREATE TABLE norva_fis.cte_inutilizacao (
  id_cte_inutilizacao numeric(10) PRIMARY KEY,
  codigo_empresa      numeric(6) NOT NULL,
  serie               varchar(3),
  numero_inicial      numeric(9) NOT NULL,
  numero_final        numeric(9) NOT NULL,
  data_criacao        timestamp(0) NOT NULL
);

-- The last number of the contingency sequence the document belongs to: the end of the
-- authorised range of its parameter, else the end of the run of consecutive contingency numbers
-- of its series that contains it. Reads the module's contingency documents (installed after the
-- stand-in: its body is checked when it runs).
SET check_function_bodies = off;
CREATE FUNCTION norva_nfe.sequencia_contingencia(p_inicio timestamp, p_fim timestamp, p_numero numeric,
                                                            p_empresa numeric, p_serie text, p_parametro numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  WITH d AS (SELECT DISTINCT numero FROM norva_nfe.documentos_contingencia(p_inicio, p_fim, p_empresa) WHERE serie = trim(p_serie)),
  ilha AS (SELECT numero, numero - row_number() OVER (ORDER BY numero) grupo FROM d)
  SELECT coalesce((SELECT pc.numero_final FROM norva_ven.parametros_nfe_contingencia pc
                    WHERE pc.id_parametro_contingencia = p_parametro AND p_numero BETWEEN pc.numero_inicial AND pc.numero_final),
                  (SELECT max(i.numero) FROM ilha i WHERE i.grupo = (SELECT grupo FROM ilha WHERE numero = p_numero)),
                  p_numero)
$$;
RESET check_function_bodies;

-- Block K. EFD item types of the materials; the stock balance at a date (pipelined in the
-- enterprise database: one row with the balance in PESO).
CREATE TABLE norva_fis.tipo_item_efd (
  id_tipo_item_efd numeric(6) PRIMARY KEY,
  codigo_tipo_efd  varchar(2) NOT NULL,
  descricao        varchar(60)
);

-- Bank credits of register 1601: movements of a credit species whose history the company lists
-- for the EFD, by origin ("B" typed, "R" receipts, "O" counter-entries, "C" statements), with the
-- titles and cheques received in them; the account's agency is the participant.
CREATE TABLE norva_fis.empresa_historico_bancario_efd (
  codigo_empresa   numeric(6) NOT NULL,
  codigo_historico numeric(6) NOT NULL,
  PRIMARY KEY (codigo_empresa, codigo_historico)
);
