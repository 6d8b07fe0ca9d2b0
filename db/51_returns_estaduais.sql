-- State returns DMA, DIME, PGVAT and DIEF: the tables and views their record queries read, the
-- DIEF's accounts and previous-year figures.

-- DIEF: revenue codes and Anexo III rows, the operation code of tax substitution, the views of
-- the assessment's figures and of the previous year's expense and stock codes.
CREATE SEQUENCE norva_fis.sq_dief_anexo_iii;
CREATE TABLE norva_fis.dief_outras_obrigacoes (
  id_dief_outras_obrigacoes numeric(10) PRIMARY KEY,
  codigo                    numeric(4) NOT NULL UNIQUE,
  descricao                 varchar(200) NOT NULL
);

INSERT INTO norva_fis.dief_outras_obrigacoes (id_dief_outras_obrigacoes, codigo, descricao) VALUES
  (1, 1112, 'ICMS - Antecipação Especial'), (2, 1120, 'ICMS - Substituição Tributária por Entrada'),
  (3, 1137, 'ICMS - Diferencial de Alíquota'), (4, 1145, 'ICMS - Importação');
CREATE TABLE norva_fis.dief_anexo_iii (
  id_dief_anexo_iii         numeric(10) PRIMARY KEY,
  id_apuracao_icms          numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms ON DELETE CASCADE,
  id_dief_outras_obrigacoes numeric(10) NOT NULL REFERENCES norva_fis.dief_outras_obrigacoes,
  valor                     numeric(15,2) NOT NULL,
  ressarcimento             numeric(15,2) DEFAULT 0,
  valor_total               numeric(15,2)
);

-- The assessment's figures as the DIEF reports them.
CREATE VIEW norva_fis.v_apuracao_dief AS
SELECT a.id_apuracao_icms,
       coalesce(a.valor_saida, 0) valor_imposto_icms_debito,
       (SELECT coalesce(sum(i.valor), 0) FROM norva_fis.apuracao_icms_item i
          JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
         WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'D' AND h.estorno = 0) outros_debitos_icms,
       coalesce(a.estorno_credito, 0) estornos_credito_icms,
       coalesce(a.total_debito, 0) total_debito_imposto_icms,
       coalesce(a.valor_entrada, 0) valor_imposto_icms_credito,
       coalesce(a.estorno_debito, 0) estornos_debito_icms,
       (SELECT coalesce(sum(i.valor), 0) FROM norva_fis.apuracao_icms_item i
          JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
         WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'C' AND h.estorno = 0) outros_credito_icms,
       (SELECT coalesce(sum(i.valor), 0) FROM norva_fis.apuracao_icms_item i
          JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
         WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'C' AND h.estorno = 0) outros_credito_icms_anexoiii,
       coalesce(a.saldo_credor_periodo_anterior, 0) saldo_credor_icms,
       coalesce(a.total_credito, 0) total_credito_imposto_icms,
       coalesce(a.saldo_devedor, 0) saldo_devedor_icms,
       coalesce(a.deducao, 0) deducao_icms,
       coalesce(a.imposto_recolher, 0) imposto_recolher_icms,
       coalesce(a.saldo_credor_transportar, 0) saldocr_trans_seguinte_icms
  FROM norva_fis.apuracao_icms a;

-- Previous-year figures: the expense and stock codes, the accounts mapped to them and the
-- accounts' monthly balances.
CREATE TABLE norva_fis.parametros_despesas_dief (
  codigo_despesa_dief         numeric(3) PRIMARY KEY,
  descricao                   varchar(100) NOT NULL,
  id_parametros_despesas_dief numeric(6)
);
INSERT INTO norva_fis.parametros_despesas_dief VALUES
  (1, 'Água', 1), (2, 'Aluguel', 2), (3, 'Comissões', 3), (4, 'Combustíveis e lubrificantes', 4), (5, 'Energia elétrica', 5),
  (6, 'Fretes e carretos', 6), (7, 'Honorários', 7), (8, 'Salários e encargos', 8), (9, 'Telefone', 9), (10, 'Outras despesas', 10);
CREATE TABLE norva_fis.parametros_estoque_dief (
  codigo_estoque_dief        numeric(3) PRIMARY KEY,
  descricao                  varchar(100) NOT NULL,
  id_parametros_estoque_dief numeric(6)
);
INSERT INTO norva_fis.parametros_estoque_dief VALUES
  (1, 'Mercadorias para revenda', 1), (2, 'Matérias-primas', 2), (3, 'Estoque de terceiros em poder da empresa', 3);
CREATE TABLE norva_fis.contas_dief (
  tipo                  varchar(1) NOT NULL,   -- D expense, E stock
  codigo_dief           numeric(3) NOT NULL,
  codigo_conta_contabil numeric(10) NOT NULL,
  PRIMARY KEY (tipo, codigo_dief, codigo_conta_contabil)
);
CREATE TABLE norva_fis.saldo_conta (
  codigo_empresa        numeric(6) NOT NULL,
  codigo_conta_contabil numeric(10) NOT NULL,
  id_filial             numeric(6),
  data                  timestamp(0) NOT NULL,
  total_debito          numeric(15,2) DEFAULT 0,
  total_credito         numeric(15,2) DEFAULT 0
);
CREATE VIEW norva_fis.v_despesas_dief AS
  SELECT codigo_despesa_dief id, descricao despesa FROM norva_fis.parametros_despesas_dief;
CREATE VIEW norva_fis.v_estoque_dief AS
  SELECT codigo_estoque_dief id, descricao estoque FROM norva_fis.parametros_estoque_dief;

-- Value of a DIEF code over the previous year for a company group, the branches of key 55:
-- the opening balance of the mapped accounts, and with movimento their movement in the year.
CREATE FUNCTION norva_fis.dief_valor_ano_anterior(p_empresa numeric, p_tipo text, p_codigo numeric,
  p_inicio timestamp, p_fim timestamp, p_movimento boolean) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(CASE WHEN s.data < p_inicio OR p_movimento THEN coalesce(s.total_debito, 0) - coalesce(s.total_credito, 0) ELSE 0 END), 0)
    FROM norva_fis.saldo_conta s
    JOIN norva_fis.contas_dief c ON c.codigo_conta_contabil = s.codigo_conta_contabil AND c.tipo = p_tipo AND c.codigo_dief = p_codigo
   WHERE s.data < date_trunc('month', p_fim) + interval '1 month'
     AND coalesce(s.id_filial, 0) IN (SELECT numero FROM norva.clausula_in WHERE chave = 55)
     AND s.codigo_empresa IN (SELECT g.codigo_empresa FROM norva_fis.empresa g, norva_fis.empresa ex
                               WHERE ex.codigo_empresa = p_empresa AND trim(g.cgc) = trim(ex.cgc)
                                 AND trim(g.inscricao_estadual) = trim(ex.inscricao_estadual))
$$;

-- Street type, name and number of an address ("Rua Chile, 12"): 'T', 'L' or 'N'.
CREATE FUNCTION norva_fis.formata_logradouro(p_endereco text, p_parte text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  e text := trim(coalesce(p_endereco, ''));
  tipos text[] := ARRAY['RUA', 'AV', 'AVENIDA', 'TRAVESSA', 'TV', 'PRACA', 'PRAÇA', 'RODOVIA', 'ROD', 'ALAMEDA', 'AL', 'ESTRADA', 'LARGO'];
  primeira text := upper(rtrim(split_part(e, ' ', 1), '.'));
  tipo text := '';
  resto text := e;
  numero text := '';
BEGIN
  IF primeira = ANY (tipos) THEN
    tipo := split_part(e, ' ', 1);
    resto := trim(substr(e, length(tipo) + 1));
  END IF;
  IF position(',' IN resto) > 0 THEN
    numero := trim(substr(resto, position(',' IN resto) + 1));
    resto := trim(substr(resto, 1, position(',' IN resto) - 1));
  END IF;
  RETURN CASE upper(p_parte) WHEN 'T' THEN tipo WHEN 'L' THEN resto ELSE numero END;
END $$;

-- DIEF previous-year figures: the expense and stock codes mapped to the accounts of the chart,
-- the account's group and classification, the branch id of a branch and the opening balance of
-- an account at a date for one establishment (third argument: the branch id plus 1, 1 the head
-- office), from the accounts' monthly balances.
CREATE TABLE norva_fis.despesas_contas_dief (
  id_parametros_despesas_dief numeric(6) NOT NULL,
  codigo_conta_contabil       numeric(10) NOT NULL,
  PRIMARY KEY (id_parametros_despesas_dief, codigo_conta_contabil)
);
CREATE TABLE norva_fis.estoque_contas_dief (
  id_parametros_estoque_dief numeric(6) NOT NULL,
  codigo_conta_contabil      numeric(10) NOT NULL,
  PRIMARY KEY (id_parametros_estoque_dief, codigo_conta_contabil)
);

CREATE FUNCTION norva_fis_pkg_conta_contabil.saldo_anterior(p_conta numeric, p_data timestamp, p_filial numeric,
  p_centro_custo numeric, p_objeto_custo text, p_projeto numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(coalesce(s.total_debito, 0) - coalesce(s.total_credito, 0)), 0)
    FROM norva_fis.saldo_conta s
   WHERE s.codigo_conta_contabil = p_conta AND s.data < p_data AND coalesce(s.id_filial, 0) = p_filial - 1
$$;
