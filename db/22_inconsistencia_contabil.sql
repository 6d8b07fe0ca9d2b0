-- NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the accounting postings of the fiscal documents that
-- the online accounting refused, and the list of their inconsistencies.

-- Postings waiting for the online accounting, one row a debit/credit pair.
CREATE TABLE norva_fis.lancamento_contabil_online (
  id_lancamento  numeric(12) PRIMARY KEY,
  codigo_empresa numeric(6) NOT NULL,
  data           timestamp(0) NOT NULL,
  chave          varchar(44),
  especie        varchar(10),
  documento      varchar(20),
  conta_debito   numeric(10),
  conta_credito  numeric(10),
  valor          numeric(15, 2),
  contabilizado  numeric(1) DEFAULT 0
);

-- The inconsistencies found, kept per database session; the view under the old name shows the
-- session its own rows, so users working at the same time neither see nor clear each other's.
CREATE TABLE norva_fis.inconsistencia_contabilizacao_dados (
  sessao         text NOT NULL DEFAULT norva.sessao_id(),
  codigo_empresa numeric(6),
  data           timestamp(0),
  chave          varchar(44),
  especie        varchar(10),
  documento      varchar(20),
  descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_sessao ON norva_fis.inconsistencia_contabilizacao_dados (sessao);
CREATE VIEW norva_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM norva_fis.inconsistencia_contabilizacao_dados WHERE sessao = norva.sessao_id()
  WITH CASCADED CHECK OPTION;

-- Checks the pending postings of the session's company (every company when none is set) and
-- writes one row for each fault found.
CREATE PROCEDURE norva_fis_pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql AS $$
DECLARE
  v_empresa numeric := norva_pkg_norva.get_empresa();
BEGIN
  INSERT INTO norva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT l.codigo_empresa, l.data, l.chave, l.especie, l.documento, f.descricao
    FROM norva_fis.lancamento_contabil_online l
    CROSS JOIN LATERAL (
      SELECT 'Conta contábil de débito não informada.' descricao WHERE l.conta_debito IS NULL
      UNION ALL
      SELECT 'Conta contábil de débito ' || l.conta_debito || ' não cadastrada.'
       WHERE l.conta_debito IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM norva_fis.conta_contabil c WHERE c.codigo_conta_contabil = l.conta_debito)
      UNION ALL
      SELECT 'Conta contábil de crédito não informada.' WHERE l.conta_credito IS NULL
      UNION ALL
      SELECT 'Conta contábil de crédito ' || l.conta_credito || ' não cadastrada.'
       WHERE l.conta_credito IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM norva_fis.conta_contabil c WHERE c.codigo_conta_contabil = l.conta_credito)
      UNION ALL
      SELECT 'Contas de débito e crédito iguais.' WHERE l.conta_debito = l.conta_credito
      UNION ALL
      SELECT 'Valor do lançamento deve ser maior que zero.' WHERE coalesce(l.valor, 0) <= 0
    ) f
   WHERE coalesce(l.contabilizado, 0) = 0
     AND (v_empresa IS NULL OR l.codigo_empresa = v_empresa);
END $$;

-- Clears the session's list.
CREATE PROCEDURE norva_fis_pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM norva_fis.inconsistencia_contabilizacao;
END $$;
