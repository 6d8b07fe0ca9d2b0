-- State returns DMA, DIME, PGVAT and DIEF: the columns and tables their record queries read.
-- Tables that other files may also define are created only when missing, columns added only
-- when missing.

-- Company data the returns read from the company itself.
ALTER TABLE norva_fis.empresa
  ADD COLUMN IF NOT EXISTS cnae varchar(10),
  ADD COLUMN IF NOT EXISTS codigo_inspetoria varchar(2);

-- The city's IBGE code, found through the postal code.
ALTER TABLE norva_fin.cidade
  ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric(7);

-- The accountant and the accounting office of a fiscal year.
ALTER TABLE norva_fis.configuracao_exercicio
  ADD COLUMN IF NOT EXISTS contador_cpf varchar(14),
  ADD COLUMN IF NOT EXISTS end_escritorio_contabil varchar(60),
  ADD COLUMN IF NOT EXISTS bairro_escritorio_contabil varchar(40),
  ADD COLUMN IF NOT EXISTS num_escritorio_contabil varchar(10),
  ADD COLUMN IF NOT EXISTS fone_escritorio_contabil varchar(20),
  ADD COLUMN IF NOT EXISTS cep_escritorio_contabil varchar(9);

-- Book settings of a company: whether the taxes of producers' entry notes print in the books.
CREATE TABLE IF NOT EXISTS norva_pec.parametros (
  codigo_empresa         numeric(6) PRIMARY KEY,
  imprime_imposto_livros numeric(1) DEFAULT 1
);
ALTER TABLE norva_pec.parametros ADD COLUMN IF NOT EXISTS imprime_imposto_livros numeric(1) DEFAULT 1;


-- Regions of the states in the DMA of Bahia (DE: the other regions, outside records 08 and 09).
UPDATE norva_mat.estado SET codigo_regiao_uf = r.regiao
  FROM (VALUES ('AC', 'NO'), ('AM', 'NO'), ('AP', 'NO'), ('PA', 'NO'), ('RO', 'NO'), ('RR', 'NO'), ('TO', 'NO'),
               ('AL', 'NE'), ('BA', 'NE'), ('CE', 'NE'), ('MA', 'NE'), ('PB', 'NE'), ('PE', 'NE'), ('PI', 'NE'),
               ('RN', 'NE'), ('SE', 'NE'), ('DF', 'CO'), ('GO', 'CO'), ('MS', 'CO'), ('MT', 'CO'), ('ES', 'ES'),
               ('MG', 'DE'), ('PR', 'DE'), ('RJ', 'DE'), ('RS', 'DE'), ('SC', 'DE'), ('SP', 'DE')) r(uf, regiao)
 WHERE estado.uf = r.uf AND estado.codigo_regiao_uf IS NULL;

-- PGVAT: the participants' data the file reads.
ALTER TABLE norva_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_entidade    varchar(20),
  ADD COLUMN IF NOT EXISTS tipo_pessoa        varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_municipio   numeric(7),
  ADD COLUMN IF NOT EXISTS endereco           varchar(100),
  ADD COLUMN IF NOT EXISTS numero             varchar(10),
  ADD COLUMN IF NOT EXISTS bairro             varchar(60),
  ADD COLUMN IF NOT EXISTS cep                varchar(9),
  ADD COLUMN IF NOT EXISTS codigo_pais        numeric(5) DEFAULT 1058,
  ADD COLUMN IF NOT EXISTS telefone           varchar(20);

-- DIME: entry notes booked with their tax lines and categories (quadro 51).
ALTER TABLE norva_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS livro_fiscal numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao numeric(1) DEFAULT 0;
ALTER TABLE norva_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS id_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS data_livro timestamp(0),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS origem varchar(1);

-- DIEF: revenue codes and Anexo III rows, the operation code of tax substitution, the views of
-- the assessment's figures and of the previous year's expense and stock codes.
CREATE SEQUENCE IF NOT EXISTS norva_fis.sq_dief_anexo_iii;
CREATE TABLE IF NOT EXISTS norva_fis.dief_outras_obrigacoes (
  id_dief_outras_obrigacoes numeric(10) PRIMARY KEY,
  codigo                    numeric(4) NOT NULL UNIQUE,
  descricao                 varchar(200) NOT NULL
);
CREATE TABLE IF NOT EXISTS norva_fis.dief_anexo_iii (
  id_dief_anexo_iii         numeric(10) PRIMARY KEY,
  id_apuracao_icms          numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms ON DELETE CASCADE,
  id_dief_outras_obrigacoes numeric(10) NOT NULL REFERENCES norva_fis.dief_outras_obrigacoes,
  valor                     numeric(15,2) NOT NULL,
  ressarcimento             numeric(15,2) DEFAULT 0,
  valor_total               numeric(15,2)
);
ALTER TABLE norva_fis.configuracao_exercicio
  ADD COLUMN IF NOT EXISTS contador_email varchar(100),
  ADD COLUMN IF NOT EXISTS contador_fone varchar(20),
  ADD COLUMN IF NOT EXISTS contador_uf varchar(2);

-- The assessment's figures as the DIEF reports them.
CREATE OR REPLACE VIEW norva_fis.v_apuracao_dief AS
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
CREATE TABLE IF NOT EXISTS norva_fis.parametros_despesas_dief (
  codigo_despesa_dief numeric(3) PRIMARY KEY,
  descricao           varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS norva_fis.parametros_estoque_dief (
  codigo_estoque_dief numeric(3) PRIMARY KEY,
  descricao           varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS norva_fis.contas_dief (
  tipo                  varchar(1) NOT NULL,   -- D expense, E stock
  codigo_dief           numeric(3) NOT NULL,
  codigo_conta_contabil numeric(10) NOT NULL,
  PRIMARY KEY (tipo, codigo_dief, codigo_conta_contabil)
);
CREATE TABLE IF NOT EXISTS norva_fis.saldo_conta (
  codigo_empresa        numeric(6) NOT NULL,
  codigo_conta_contabil numeric(10) NOT NULL,
  id_filial             numeric(6),
  data                  timestamp(0) NOT NULL,
  total_debito          numeric(15,2) DEFAULT 0,
  total_credito         numeric(15,2) DEFAULT 0
);
INSERT INTO norva_fis.parametros_despesas_dief VALUES
  (1, 'Água'), (2, 'Aluguel'), (3, 'Comissões'), (4, 'Combustíveis e lubrificantes'), (5, 'Energia elétrica'),
  (6, 'Fretes e carretos'), (7, 'Honorários'), (8, 'Salários e encargos'), (9, 'Telefone'), (10, 'Outras despesas')
ON CONFLICT DO NOTHING;
INSERT INTO norva_fis.parametros_estoque_dief VALUES
  (1, 'Mercadorias para revenda'), (2, 'Matérias-primas'), (3, 'Estoque de terceiros em poder da empresa')
ON CONFLICT DO NOTHING;
CREATE OR REPLACE VIEW norva_fis.v_despesas_dief AS
  SELECT codigo_despesa_dief id, descricao despesa FROM norva_fis.parametros_despesas_dief;
CREATE OR REPLACE VIEW norva_fis.v_estoque_dief AS
  SELECT codigo_estoque_dief id, descricao estoque FROM norva_fis.parametros_estoque_dief;

-- Value of a DIEF code over the previous year for a company group, the branches of key 55:
-- the opening balance of the mapped accounts, and with movimento their movement in the year.
CREATE OR REPLACE FUNCTION norva_fis.dief_valor_ano_anterior(p_empresa numeric, p_tipo text, p_codigo numeric,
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
CREATE OR REPLACE FUNCTION norva_fis.formata_logradouro(p_endereco text, p_parte text) RETURNS text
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

INSERT INTO norva_fis.dief_outras_obrigacoes (id_dief_outras_obrigacoes, codigo, descricao) VALUES
  (1, 1112, 'ICMS - Antecipação Especial'), (2, 1120, 'ICMS - Substituição Tributária por Entrada'),
  (3, 1137, 'ICMS - Diferencial de Alíquota'), (4, 1145, 'ICMS - Importação')
ON CONFLICT DO NOTHING;
