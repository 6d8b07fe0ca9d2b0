-- EFD ICMS/IPI: the payable titles of entry notes (C140/C141), the settlements of cattle
-- purchases with their producer and complement notes (C113).

-- Payable titles of an entry note through its due dates; a supplier advance may use a title.
ALTER TABLE norva_fin.titulo_pagar
  ADD COLUMN IF NOT EXISTS id_especie_titulo numeric(6),
  ADD COLUMN IF NOT EXISTS numero_titulo     varchar(20);
CREATE TABLE IF NOT EXISTS norva_mat.vencimentos_nota (
  sequencial_vencimento    numeric(12) PRIMARY KEY,
  sequencial_nota_entrada  numeric(12) NOT NULL REFERENCES norva_mat.nota_entrada ON DELETE CASCADE,
  sequencial_titulo_pagar  numeric(10),
  data_vencimento          timestamp(0),
  valor                    numeric(15,2)
);
CREATE INDEX IF NOT EXISTS vencimentos_nota_nota ON norva_mat.vencimentos_nota (sequencial_nota_entrada);
CREATE TABLE IF NOT EXISTS norva_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor  numeric(12) PRIMARY KEY,
  sequencial_titulo_pagar     numeric(10) NOT NULL,
  valor                       numeric(15,2)
);

-- The installments of the titles of the period's model 01 notes (C140 takes each note's first
-- title, C141 that title's installments): receivable titles of exits (source 1), payable titles
-- of entries that no advance uses (2) and those an advance uses, valued by the due date (3).
-- NUM_PARC is the position among the note's installments of its source.
CREATE OR REPLACE FUNCTION norva_fis.efd_titulos_nota(p_empresa numeric, p_inicio timestamp, p_fim timestamp,
                                                      p_adiantamentos boolean DEFAULT true)
RETURNS TABLE (chave_nota text, fonte integer, chave text, ind_emit text, codigo_especie text, descricao text,
               numero_titulo text, valor_titulo numeric, num_parc bigint, data_vencimento timestamp, valor_parcela numeric)
LANGUAGE sql STABLE AS $$
  WITH n AS (
    SELECT n.chave_nota, n.id_nota_fiscal, n.tipo_documento, f.ind_emit, f.data_emissao
      FROM norva_fis.v_efd_nota n JOIN norva_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal
     WHERE n.registro_efd = 'C100' AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
       AND n.data_periodo BETWEEN p_inicio AND p_fim AND n.cod_sit NOT IN ('02', '03') AND trim(n.modelo) = '01'),
  t AS (
    SELECT n.chave_nota, 1 fonte, 'R' || lpad(t.sequencial_titulo_receber::text, 10, '0') titulo, n.ind_emit,
           t.id_especie_titulo, t.numero_titulo, t.valor valor_titulo, t.data_vencimento, t.valor valor_parcela,
           t.sequencial_titulo_receber::numeric ordem
      FROM n
      JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
      JOIN norva_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = s.sequencial_nota_saida
      JOIN norva_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
     WHERE n.tipo_documento = 1
    UNION ALL
    SELECT n.chave_nota, CASE WHEN a.adiantado THEN 3 ELSE 2 END, 'P' || lpad(t.sequencial_titulo_pagar::text, 10, '0'), n.ind_emit,
           t.id_especie_titulo, t.numero_titulo, CASE WHEN a.adiantado THEN v.valor ELSE t.valor END,
           CASE WHEN a.adiantado THEN greatest(t.data_vencimento, n.data_emissao) ELSE t.data_vencimento END,
           CASE WHEN a.adiantado THEN v.valor ELSE t.valor END, v.sequencial_vencimento
      FROM n
      JOIN norva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal
      JOIN norva_mat.vencimentos_nota v ON v.sequencial_nota_entrada = e.sequencial_nota_entrada
      JOIN norva_fin.titulo_pagar t ON t.sequencial_titulo_pagar = v.sequencial_titulo_pagar
      CROSS JOIN LATERAL (SELECT p_adiantamentos AND EXISTS (SELECT 1 FROM norva_fin.adiantamento_fornecedor d
                                          WHERE d.sequencial_titulo_pagar = t.sequencial_titulo_pagar) adiantado) a
     WHERE n.tipo_documento = 0)
  SELECT t.chave_nota, t.fonte, t.chave_nota || t.titulo, coalesce(t.ind_emit::text, '0'), e.codigo_especie, e.descricao,
         t.numero_titulo, t.valor_titulo, row_number() OVER (PARTITION BY t.chave_nota, t.fonte ORDER BY t.ordem),
         t.data_vencimento, t.valor_parcela
    FROM t LEFT JOIN norva_fin.especie_titulo e ON e.id_especie_titulo = t.id_especie_titulo
$$;

-- Cattle purchase settlements: the entry note of the settlement, its purchase order (with the
-- buying company), the producer's notes of the order and the entry notes a settlement records
-- ("J" the purchase, "C" a complement of it).
CREATE TABLE IF NOT EXISTS norva_pec.propriedade_rural (
  id_propriedade_rural numeric(10) PRIMARY KEY,
  nome                 varchar(60),
  inscricao_produtor   varchar(20),
  cep                  varchar(9)
);
CREATE TABLE IF NOT EXISTS norva_pec.ordem_compra_gado (
  id_ordem_compra_gado numeric(10) PRIMARY KEY,
  data_ordem           timestamp(0)
);
CREATE TABLE IF NOT EXISTS norva_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor     numeric(10) PRIMARY KEY,
  id_ordem_compra_gado        numeric(10) NOT NULL,
  id_propriedade_rural        numeric(10) NOT NULL,
  numero_nota_fiscal_produtor varchar(10)
);
ALTER TABLE norva_pec.ordem_compra_gado ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE norva_pec.propriedade_rural ADD COLUMN IF NOT EXISTS id_entidade numeric(10);
ALTER TABLE norva_mat.natureza_operacao ADD COLUMN IF NOT EXISTS operacao varchar(1);  -- "E" entry, "S" exit
ALTER TABLE norva_pec.nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS serie                    varchar(3),
  ADD COLUMN IF NOT EXISTS data_emissao             timestamp(0),
  ADD COLUMN IF NOT EXISTS chave_acesso             varchar(44),
  ADD COLUMN IF NOT EXISTS modelo_documento_fiscal  numeric(2),  -- 5 NF-e, 4 producer's note, 7 not a fiscal document
  ADD COLUMN IF NOT EXISTS cfop                     varchar(4);
CREATE TABLE IF NOT EXISTS norva_pec.acerto (
  id_acerto                numeric(10) PRIMARY KEY,
  id_ordem_compra_gado     numeric(10) NOT NULL,
  sequencial_nota_entrada  numeric(12)
);
CREATE TABLE IF NOT EXISTS norva_pec.acerto_nota_fiscal (
  id_acerto                numeric(10) NOT NULL,
  sequencial_nota_entrada  numeric(12) NOT NULL,
  tipo_nota                varchar(1) NOT NULL,
  categoria_complemento    numeric(6),
  PRIMARY KEY (id_acerto, sequencial_nota_entrada)
);

-- The documents of a settlement that a note of the period refers to (C113): the producer's notes
-- of the settlement whose entry note it is, and for a complement the settlement's purchase notes.
-- Layouts 011 and 012 (p_cod_ver) have no complement kind, take the producer's notes of model 7
-- too, and name the producer as participant: the entity, followed by "-" and the producer's
-- registration when the property has no tax number of its own.
ALTER TABLE norva_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cnpj_propriedade varchar(18);
CREATE OR REPLACE FUNCTION norva_fis.efd_documentos_acerto(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_cod_ver text)
RETURNS TABLE (chave_nota text, tipo_documento numeric, ind_emit numeric, cod_part text, modelo text, serie text,
               documento text, data_emissao timestamp, chave_acesso text, tipo text)
LANGUAGE sql STABLE AS $$
  WITH n AS (
    SELECT v.chave_nota, v.id_nota_fiscal, f.id_entidade, e.sequencial_nota_entrada
      FROM norva_mat.nota_entrada e
      JOIN norva_fis.v_efd_nota v ON v.id_nota_fiscal = e.id_nota_fiscal
      JOIN norva_nfe.nota_fiscal f ON f.id_nota_fiscal = e.id_nota_fiscal
     WHERE e.sequencial_nota_entrada IN (SELECT a.sequencial_nota_entrada FROM norva_pec.acerto a
                                          UNION SELECT c.sequencial_nota_entrada FROM norva_pec.acerto_nota_fiscal c WHERE c.tipo_nota = 'C')
       AND v.registro_efd = 'C100' AND v.tipo_documento = 0 AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
       AND v.data_periodo BETWEEN p_inicio AND p_fim AND v.cod_sit NOT IN ('02', '03')
       AND nullif(trim(f.observacoes), '') IS NOT NULL)
  SELECT DISTINCT n.chave_nota, CASE WHEN nat.operacao = 'E' THEN 0 ELSE 1 END::numeric,
         CASE WHEN norva.so_numero(coalesce(ent.cnpj, ent.cpf)) = norva.so_numero(emp.cgc) THEN 0 ELSE 1 END::numeric,
         CASE WHEN p_cod_ver NOT IN ('011', '012', '013') THEN n.id_entidade::text
              WHEN nullif(trim(r.cnpj_propriedade), '') IS NULL THEN concat(r.id_entidade, '-', r.inscricao_produtor)
              ELSE r.id_entidade::text END,
         CASE WHEN p.modelo_documento_fiscal = 5 THEN '55' WHEN p.modelo_documento_fiscal IS NULL THEN '04'
              ELSE lpad(p.modelo_documento_fiscal::text, 2, '0') END,
         p.serie, p.numero_nota_fiscal_produtor, p.data_emissao,
         CASE WHEN p.modelo_documento_fiscal = 5 THEN p.chave_acesso END, 'PRODUTOR'
    FROM n
    JOIN norva_pec.acerto a ON a.sequencial_nota_entrada = n.sequencial_nota_entrada
    JOIN norva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado
    JOIN norva_fis.empresa emp ON emp.codigo_empresa = o.codigo_empresa
    JOIN norva_pec.nota_fiscal_produtor p ON p.id_ordem_compra_gado = o.id_ordem_compra_gado
    JOIN norva_pec.propriedade_rural r ON r.id_propriedade_rural = p.id_propriedade_rural
    LEFT JOIN norva_ven.entidade ent ON ent.id_entidade = r.id_entidade
    LEFT JOIN norva_mat.natureza_operacao nat ON nat.cfop = p.cfop
   WHERE coalesce(p.modelo_documento_fiscal, 0) <> 7 OR p_cod_ver IN ('011', '012', '013')
  UNION
  SELECT DISTINCT n.chave_nota, v.tipo_documento, v.ind_emit, v.id_entidade::text, coalesce(trim(v.modelo), '55'), v.serie, v.documento,
         v.data_emissao, CASE WHEN coalesce(trim(v.modelo), '55') = '55' THEN v.chave_acesso END, 'COMPLEMENTO'
    FROM n
    JOIN norva_pec.acerto_nota_fiscal c ON c.sequencial_nota_entrada = n.sequencial_nota_entrada AND c.tipo_nota = 'C'
                                        AND c.categoria_complemento IS NOT NULL
    JOIN norva_pec.acerto_nota_fiscal j ON j.id_acerto = c.id_acerto AND j.tipo_nota = 'J'
    JOIN norva_mat.nota_entrada e ON e.sequencial_nota_entrada = j.sequencial_nota_entrada
    JOIN norva_fis.v_nota_entrada_icms v ON v.id_nota_fiscal = e.id_nota_fiscal
   WHERE p_cod_ver NOT IN ('011', '012')
$$;
-- The newer layouts' form: the current note's participant, both kinds.
CREATE OR REPLACE FUNCTION norva_fis.efd_documentos_acerto(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (chave_nota text, tipo_documento numeric, ind_emit numeric, id_entidade numeric, modelo text, serie text,
               documento text, data_emissao timestamp, chave_acesso text, tipo text)
LANGUAGE sql STABLE AS $$
  SELECT a.chave_nota, a.tipo_documento, a.ind_emit, a.cod_part::numeric, a.modelo, a.serie, a.documento, a.data_emissao,
         a.chave_acesso, a.tipo
    FROM norva_fis.efd_documentos_acerto(p_empresa, p_inicio, p_fim, '018') a
$$;

-- The producers that C113 names by their entity and their property's registration (011 to 013):
-- their 0150 lines, with that registration as IE.
CREATE OR REPLACE FUNCTION norva_fis.efd_produtores_0150(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_cod_ver text)
RETURNS TABLE (reg text, cod_part text, nome text, cod_pais text, cnpj text, cpf text, ie text, cod_mun text, suframa text,
               endereco text, num text, compl text, bairro text)
LANGUAGE sql STABLE AS $$
  SELECT '0150', p.cod_part, substr(trim(e.nome), 1, 100), '01058',
         coalesce(CASE WHEN e.tipo_pessoa = 'J' THEN nullif(norva.so_numero(e.cnpj), '') END, ' '),
         coalesce(CASE WHEN e.tipo_pessoa = 'F' THEN nullif(norva.so_numero(e.cpf), '') END, ' '),
         coalesce(nullif(norva.so_numero(split_part(p.cod_part, '-', 2)), ''), ' '),
         coalesce(to_char(e.codigo_municipio, 'FM0000000'), ' '), ' ', coalesce(substr(trim(e.endereco), 1, 60), ' '),
         coalesce(substr(trim(e.numero), 1, 10), ' '), ' ', coalesce(substr(trim(e.bairro), 1, 60), ' ')
    FROM (SELECT DISTINCT a.cod_part
            FROM norva_fis.efd_documentos_acerto(p_empresa, p_inicio, p_fim, p_cod_ver) a
           WHERE a.tipo = 'PRODUTOR' AND a.cod_part LIKE '%-%') p
    JOIN norva_ven.entidade e ON e.id_entidade::text = split_part(p.cod_part, '-', 1)
$$;

-- 1400: the sale category of an exit (its DIPAM parameter) and the situation of a CT-e.
ALTER TABLE norva_mat.nota_saida ADD COLUMN IF NOT EXISTS codigo_categoria numeric(6);
ALTER TABLE norva_fis.cte ADD COLUMN IF NOT EXISTS situacao varchar(1);

-- NORVA_MAT.CNPJ: "S" when the text holds a tax number (CNPJ) with valid check digits, "N" otherwise.
CREATE OR REPLACE FUNCTION norva_mat.cnpj(p_cnpj text) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d text := regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g');
  pesos int[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
  soma int;
  dv int;
BEGIN
  IF length(d) <> 14 OR d = repeat(substr(d, 1, 1), 14) THEN RETURN 'N'; END IF;
  FOR k IN 1..2 LOOP
    soma := 0;
    FOR i IN 1..11 + k LOOP
      soma := soma + substr(d, i, 1)::int * pesos[i + 2 - k];
    END LOOP;
    dv := CASE WHEN soma % 11 < 2 THEN 0 ELSE 11 - soma % 11 END;
    IF dv <> substr(d, 12 + k, 1)::int THEN RETURN 'N'; END IF;
  END LOOP;
  RETURN 'S';
END $$;

-- Block K: manual production postings (items of orders posted into a warehouse), the slaughter
-- (closed batches of a purchase order weighed per carcass, the species' product) and the
-- quartering of the carcasses into entry batches.
CREATE TABLE IF NOT EXISTS norva_ven.conta_corrente_produto (
  id_conta_corrente_produto  numeric(12) PRIMARY KEY,
  id_item_tabela_pcp         numeric(12),
  sequencial_produto         numeric(10) NOT NULL,
  codigo_almoxarifado        numeric(6) NOT NULL,
  data_saldo                 timestamp(0) NOT NULL,
  operacao                   varchar(1) DEFAULT 'E',
  quantidade                 numeric(15,3),
  quantidade2                numeric(15,3)
);
ALTER TABLE norva_pec.ordem_compra_gado ADD COLUMN IF NOT EXISTS id_linha_producao numeric(10);
CREATE TABLE IF NOT EXISTS norva_pec.especie_gado (
  id_especie_gado               numeric(6) PRIMARY KEY,
  descricao                     varchar(60),
  sequencial_produto            numeric(10),
  codigo_material_recebimento   numeric(10)
);
CREATE TABLE IF NOT EXISTS norva_pec.lote_abate (
  id_lote_abate          numeric(10) PRIMARY KEY,
  id_ordem_compra_gado   numeric(10) NOT NULL,
  data                   timestamp(0) NOT NULL,
  data_encerramento      timestamp(0),
  usuario_encerramento   varchar(30)
);
CREATE TABLE IF NOT EXISTS norva_pec.carcaca_pesagem (
  id_carcaca_pesagem  numeric(12) PRIMARY KEY,
  id_lote_abate       numeric(10) NOT NULL,
  id_especie_gado     numeric(6) NOT NULL,
  peso1               numeric(15,3),
  peso2               numeric(15,3)
);
CREATE TABLE IF NOT EXISTS norva_pcp.quarteio (
  id_quarteio         numeric(12) PRIMARY KEY,
  id_carcaca_pesagem  numeric(12) NOT NULL,
  id_lote_entrada     numeric(12) NOT NULL
);

-- The production rows of block K from every source: the entry batches, the manual postings of
-- the products posted by hand (orders "P", reprocessing "R") and the slaughter, whose order is
-- the first one of the line programmed on the batch's day and whose cost order is that of the
-- family of the product's group.
CREATE OR REPLACE FUNCTION norva_fis.efd_producao_fontes(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_especie text,
                                                         p_conjunta numeric)
RETURNS TABLE (sequencial_produto numeric, cod_item text, tipo_processo text, ordem_custo numeric, id_tabela_pcp numeric,
               programacao timestamp, inicio timestamp, fim timestamp, qtde numeric)
LANGUAGE sql STABLE AS $$
  SELECT * FROM norva_fis.efd_producao(p_empresa, p_inicio, p_fim, p_especie, p_conjunta)
  UNION ALL
  SELECT x.sequencial_produto, x.cod_item, x.tipo_processo, x.ordem_custo, x.id_tabela_pcp, date_trunc('day', x.data_programacao),
         CASE WHEN p_conjunta = 1 OR p_especie <> 'PRD' THEN date_trunc('day', x.data_programacao)
              ELSE greatest(least(date_trunc('day', x.data_programacao), p_fim), p_inicio) END,
         CASE WHEN x.data_encerramento IS NULL OR x.data_encerramento > p_fim + interval '1 day' - interval '1 second' THEN NULL
              WHEN x.data_encerramento < p_inicio AND p_conjunta = 0 AND p_especie = 'PRD' THEN p_inicio
              ELSE date_trunc('day', x.data_encerramento) END,
         x.qtde
    FROM (
      SELECT p.sequencial_produto, p.codigo_produto::text cod_item, l.tipo_processo::text tipo_processo, coalesce(f.ordem_custo, 1) ordem_custo,
             t.id_tabela_pcp, t.data_programacao, t.data_encerramento,
             CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN c.quantidade ELSE c.quantidade2 END qtde
        FROM norva_ven.conta_corrente_produto c
        JOIN norva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
        JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
        JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
        JOIN norva_ven.produto p ON p.sequencial_produto = c.sequencial_produto
        JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
        LEFT JOIN norva_pcp.familia f ON f.codigo_familia = t.codigo_familia
       WHERE c.data_saldo >= p_inicio AND c.data_saldo < p_fim + interval '1 day' AND coalesce(c.operacao, 'E') = 'E'
         AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
         AND coalesce(t.producao_conjunta, 0) = p_conjunta AND t.operacao = CASE WHEN p_especie = 'PRD' THEN 'P' ELSE 'R' END
         AND p.movimentacao_producao = 'M' AND coalesce(l.tipo_processo, ' ') <> 'B'
      UNION ALL
      SELECT p.sequencial_produto, p.codigo_produto::text, l.tipo_processo::text, coalesce(f.ordem_custo, 1), t.id_tabela_pcp,
             t.data_programacao, t.data_encerramento,
             CASE WHEN coalesce(p.codigo_unidade_medida, 'KG') = 'KG' THEN coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) ELSE 1 END
        FROM norva_pec.lote_abate la
        JOIN norva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
        JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
        JOIN norva_ven.produto p ON p.sequencial_produto = eg.sequencial_produto
        JOIN norva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
        JOIN norva_pcp.linha_producao l ON l.id_linha_producao = o.id_linha_producao AND coalesce(l.tipo_processo, ' ') <> 'B'
         AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
        JOIN LATERAL (SELECT t.* FROM norva_pcp.tabela_pcp t
                       WHERE t.id_linha_producao = l.id_linha_producao AND date_trunc('day', t.data_programacao) = date_trunc('day', la.data)
                         AND coalesce(t.producao_conjunta, 0) = p_conjunta AND t.origem = 'M'
                         AND t.operacao = CASE WHEN p_especie = 'PRD' THEN 'P' ELSE 'R' END
                       ORDER BY t.id_tabela_pcp LIMIT 1) t ON true
        LEFT JOIN norva_pcp.grupo g ON g.id_grupo = p.id_grupo
        LEFT JOIN norva_pcp.familia f ON f.codigo_familia = g.codigo_familia
       WHERE la.data_encerramento IS NOT NULL AND la.usuario_encerramento IS NOT NULL
         AND la.data >= p_inicio AND la.data < p_fim + interval '1 day') x
$$;

-- The production rows with the key of their document: now from every source.
CREATE OR REPLACE FUNCTION norva_fis.efd_producao_agrupada(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_especie text,
                                                           p_conjunta numeric, p_tipo numeric)
RETURNS TABLE (sequencial_produto numeric, cod_item text, tipo_processo text, ordem_custo numeric, id_tabela_pcp numeric,
               programacao timestamp, inicio timestamp, fim timestamp, qtde numeric, agrupamento text)
LANGUAGE sql STABLE AS $$
  SELECT x.*, CASE p_tipo WHEN 0 THEN to_char(x.inicio, 'YYYYMM') WHEN 1 THEN to_char(x.inicio, 'YYYYMMDD') ELSE x.id_tabela_pcp::text END
    FROM norva_fis.efd_producao_fontes(p_empresa, p_inicio, p_fim, p_especie, p_conjunta) x
$$;

-- Weighings of products for the yield of the slaughter (K235 offal).
CREATE TABLE IF NOT EXISTS norva_pcp.pesagem_produto (
  id_pesagem_produto  numeric(12) PRIMARY KEY,
  codigo_empresa      numeric(6) NOT NULL,
  sequencial_produto  numeric(10) NOT NULL,
  data_pesagem        timestamp(0) NOT NULL,
  peso                numeric(15,3),
  id_parametro_lote   numeric(10)
);

-- Consumption of block K from the slaughter, for one produced product in a window:
-- the carcasses quartered into the product's batches (of one order when given), per species product;
CREATE OR REPLACE FUNCTION norva_fis.efd_consumo_quarteio(p_inicio timestamp, p_fim timestamp, p_produto numeric, p_conjunta numeric,
                                                          p_tabela_pcp numeric DEFAULT NULL)
RETURNS TABLE (cod_item text, unid text, qtd numeric, data timestamp)
LANGUAGE sql STABLE AS $$
  SELECT pe.codigo_produto::text, trim(pe.codigo_unidade_medida), sum(le.peso), max(le.data_producao)
    FROM norva_pcp.lote_entrada le
    JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp AND coalesce(t.producao_conjunta, 0) = p_conjunta
    JOIN norva_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada
    JOIN norva_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = q.id_carcaca_pesagem
    JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
    JOIN norva_ven.produto pe ON pe.sequencial_produto = eg.sequencial_produto
   WHERE le.sequencial_produto = p_produto AND le.data_producao >= p_inicio AND le.data_producao < p_fim + interval '1 day'
     AND (p_tabela_pcp IS NULL OR le.id_tabela_pcp = p_tabela_pcp)
   GROUP BY pe.codigo_produto, pe.codigo_unidade_medida
$$;

-- and the offal: the heads slaughtered in the window per reception product that is a raw
-- material of the product's group, with the group's yield weight in the window (normal
-- production of orders joint or not as asked, or of every order when p_conjunta is null, product
-- weighings, manual entries, carcasses). With p_so_ficha the normal production and the weighings
-- count only for products that have a technical sheet.
DROP FUNCTION IF EXISTS norva_fis.efd_consumo_miudos(numeric, timestamp, timestamp, numeric, numeric);
CREATE OR REPLACE FUNCTION norva_fis.efd_consumo_miudos(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_produto numeric,
                                                        p_conjunta numeric, p_so_ficha boolean DEFAULT false)
RETURNS TABLE (cod_item text, unid text, cabecas bigint, data timestamp, rendimento numeric)
LANGUAGE sql STABLE AS $$
  WITH g AS (SELECT id_grupo FROM norva_ven.produto WHERE sequencial_produto = p_produto),
  rend AS (
    SELECT sum(y.peso) peso
      FROM (SELECT le.sequencial_produto, le.data_producao data, le.peso, true pede_ficha
              FROM norva_pcp.lote_entrada le
              JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote AND pl.origem = 'M' AND pl.rendimento = 1
              JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
               AND coalesce(t.producao_conjunta, 0) = coalesce(p_conjunta, coalesce(t.producao_conjunta, 0))
              JOIN norva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
               AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
            UNION ALL
            SELECT pp.sequencial_produto, pp.data_pesagem, pp.peso, true
              FROM norva_pcp.pesagem_produto pp
              JOIN norva_pcp.parametro_lote pl ON pl.id_parametro_lote = pp.id_parametro_lote AND pl.origem = 'M' AND pl.rendimento = 1
             WHERE pp.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
            UNION ALL
            SELECT c.sequencial_produto, c.data_saldo, c.quantidade, false
              FROM norva_ven.conta_corrente_produto c
              JOIN norva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
              JOIN norva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp AND t.origem = 'M'
               AND (p_conjunta IS DISTINCT FROM 0 OR coalesce(t.producao_conjunta, 0) = 0)
              JOIN norva_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
               AND a.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
             WHERE coalesce(c.operacao, 'E') = 'E'
            UNION ALL
            SELECT eg.sequencial_produto, la.data, coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0), false
              FROM norva_pec.carcaca_pesagem cp
              JOIN norva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
              JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado) y
      JOIN norva_ven.produto py ON py.sequencial_produto = y.sequencial_produto AND py.id_grupo = (SELECT id_grupo FROM g)
     WHERE y.data >= p_inicio AND y.data < p_fim + interval '1 day'
       AND (NOT (p_so_ficha AND y.pede_ficha)
            OR EXISTS (SELECT 1 FROM norva_pcp.ficha_tecnica f WHERE f.codigo_produto = py.codigo_produto::text)))
  SELECT pr.codigo_produto::text, trim(pr.codigo_unidade_medida), count(*), max(la.data), (SELECT peso FROM rend)
    FROM norva_pec.lote_abate la
    JOIN norva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
    JOIN norva_pcp.linha_producao l ON l.id_linha_producao = o.id_linha_producao
     AND l.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
    JOIN norva_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
    JOIN norva_pec.especie_gado eg ON eg.id_especie_gado = cp.id_especie_gado
    JOIN norva_ven.produto pr ON pr.codigo_material = eg.codigo_material_recebimento AND coalesce(pr.principal, 1) = 1
    JOIN norva_pcp.grupo_materia_prima gm ON gm.id_grupo = (SELECT id_grupo FROM g) AND gm.sequencial_produto = pr.sequencial_produto
   WHERE la.data >= p_inicio AND la.data < p_fim + interval '1 day'
   GROUP BY pr.codigo_produto, pr.codigo_unidade_medida
$$;
