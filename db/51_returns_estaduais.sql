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

-- Columns of the document views the DMA reads, where the views stand as tables.
DO $$
DECLARE v text;
BEGIN
  FOREACH v IN ARRAY ARRAY['v_nota_saida_icms', 'v_nota_entrada_icms'] LOOP
    IF (SELECT c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'norva_fis' AND c.relname = v) = 'r' THEN
      EXECUTE format('ALTER TABLE norva_fis.%I ADD COLUMN IF NOT EXISTS imprime_nota_devolucao numeric(1) DEFAULT 0,
                        ADD COLUMN IF NOT EXISTS base_calculo numeric(15,2),
                        ADD COLUMN IF NOT EXISTS situacao varchar(1)', v);
    END IF;
  END LOOP;
END $$;

-- Regions of the states in the DMA of Bahia (DE: the other regions, outside records 08 and 09).
UPDATE norva_mat.estado SET codigo_regiao_uf = r.regiao
  FROM (VALUES ('AC', 'NO'), ('AM', 'NO'), ('AP', 'NO'), ('PA', 'NO'), ('RO', 'NO'), ('RR', 'NO'), ('TO', 'NO'),
               ('AL', 'NE'), ('BA', 'NE'), ('CE', 'NE'), ('MA', 'NE'), ('PB', 'NE'), ('PE', 'NE'), ('PI', 'NE'),
               ('RN', 'NE'), ('SE', 'NE'), ('DF', 'CO'), ('GO', 'CO'), ('MS', 'CO'), ('MT', 'CO'), ('ES', 'ES'),
               ('MG', 'DE'), ('PR', 'DE'), ('RJ', 'DE'), ('RS', 'DE'), ('SC', 'DE'), ('SP', 'DE')) r(uf, regiao)
 WHERE estado.uf = r.uf AND estado.codigo_regiao_uf IS NULL;

-- PGVAT: the company's kind of person, the participants' data and the document columns of
-- the EFD registers and items the file reads, where the views stand as tables.
ALTER TABLE norva_fis.empresa ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J';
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
DO $$
DECLARE v text;
BEGIN
  FOREACH v IN ARRAY ARRAY['v_nota_saida_icms', 'v_nota_entrada_icms'] LOOP
    IF (SELECT c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'norva_fis' AND c.relname = v) = 'r' THEN
      EXECUTE format('ALTER TABLE norva_fis.%I ADD COLUMN IF NOT EXISTS registro_efd varchar(4) DEFAULT ''C100'',
                        ADD COLUMN IF NOT EXISTS chave_acesso varchar(44),
                        ADD COLUMN IF NOT EXISTS ind_emit numeric(1) DEFAULT 1,
                        ADD COLUMN IF NOT EXISTS ncm varchar(10)', v);
    END IF;
  END LOOP;
END $$;

-- The participants of a PGVAT run (register 0150) with the registration chosen for each; the
-- rows are private to the database session, as the scratch lists are.
DO $$
BEGIN
  IF to_regclass('norva_nfe.temp_inscricao_estadual_0150') IS NULL THEN
    CREATE TABLE norva_nfe.temp_inscricao_estadual_0150_dados (
      sessao                  text NOT NULL DEFAULT norva.sessao_id(),
      inscricao_estadual_dest varchar(20),
      id_entidade_dest        varchar(20),
      tipo_dest               varchar(1),
      nome_dest               varchar(100),
      codigo_pais_dest        varchar(5),
      cnpj_dest               varchar(14),
      cpf_dest                varchar(11),
      codigo_municipio_dest   varchar(7),
      suframa_dest            varchar(9),
      logradouro_dest         varchar(100),
      numero_dest             varchar(10),
      bairro_dest             varchar(60),
      codigo_cliente          varchar(20),
      uf_dest                 varchar(2),
      cep                     varchar(9),
      fone                    varchar(20)
    );
    CREATE INDEX temp_inscricao_estadual_0150_sessao ON norva_nfe.temp_inscricao_estadual_0150_dados (sessao);
    CREATE VIEW norva_nfe.temp_inscricao_estadual_0150 AS
      SELECT inscricao_estadual_dest, id_entidade_dest, tipo_dest, nome_dest, codigo_pais_dest, cnpj_dest, cpf_dest,
             codigo_municipio_dest, suframa_dest, logradouro_dest, numero_dest, bairro_dest, codigo_cliente, uf_dest,
             cep, fone
        FROM norva_nfe.temp_inscricao_estadual_0150_dados WHERE sessao = norva.sessao_id()
      WITH CASCADED CHECK OPTION;
  END IF;
END $$;

-- DIME: entry notes booked with their tax lines and categories (quadro 51).
CREATE TABLE IF NOT EXISTS norva_mat.categoria_nota_entrada (
  codigo_categoria numeric(6) PRIMARY KEY,
  descricao        varchar(100) NOT NULL
);
ALTER TABLE norva_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS livro_fiscal numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS isenta_valor_contabil numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS norva_mat.nota_entrada (
  sequencial_nota_entrada numeric(12) PRIMARY KEY,
  codigo_empresa          numeric(6) NOT NULL,
  id_nota_fiscal          numeric(12),
  nota_entrada            varchar(9) NOT NULL,
  serie_nota              varchar(3),
  id_entidade             numeric(10),
  data_emissao            timestamp(0) NOT NULL,
  data_saida_entrada      timestamp(0) NOT NULL,
  codigo_categoria        numeric(6),
  cfop                    varchar(4)
);
ALTER TABLE norva_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS data_livro timestamp(0),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS origem varchar(2);
-- Tax lines of an entry note: CODIGO_TIPO_IMPOSTO 1 ICMS, 2 IPI, 11 the other bases;
-- CODIGO_TIPO_TRIBUTACAO 1 taxed, 5 retained.
CREATE TABLE IF NOT EXISTS norva_mat.tributacao_entrada (
  id_tributacao_entrada   numeric(12) PRIMARY KEY,
  sequencial_nota_entrada numeric(12) NOT NULL,
  codigo_tipo_imposto     numeric(3) NOT NULL,
  codigo_tipo_tributacao  numeric(3) NOT NULL,
  base_calculo            numeric(15,2),
  imposto_creditado       numeric(15,2)
);
