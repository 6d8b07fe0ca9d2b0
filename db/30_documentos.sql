-- Fiscal documents: the native entry and exit notes, the electronic invoice store they point
-- to, materials, operation natures and the ICMS views the assessment and the EFD files read.
--
-- A document lives once in NORVA_NFE.NOTA_FISCAL (header) and NORVA_NFE.ITEM_NOTA (items, with
-- every tax figure); the native notes (NORVA_MAT.NOTA_ENTRADA, NORVA_MAT.NOTA_SAIDA) and their
-- items (NORVA_MAT.ITEM_ENTRADA, NORVA_VEN.ITEM_SAIDA_PRODUTO) carry the commercial side and the
-- links (ID_NOTA_FISCAL, ID_ITEM_NOTA).

-- Participants.
ALTER TABLE norva_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_entidade     varchar(20),
  ADD COLUMN IF NOT EXISTS fantasia            varchar(100),
  ADD COLUMN IF NOT EXISTS tipo_pessoa         varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS inscricao_estadual  varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_municipal varchar(20),
  ADD COLUMN IF NOT EXISTS contribuinte_icms   numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS suframa             varchar(9),
  ADD COLUMN IF NOT EXISTS codigo_municipio    numeric(7),
  ADD COLUMN IF NOT EXISTS cidade              varchar(60),
  ADD COLUMN IF NOT EXISTS endereco            varchar(100),
  ADD COLUMN IF NOT EXISTS numero              varchar(10),
  ADD COLUMN IF NOT EXISTS complemento         varchar(60),
  ADD COLUMN IF NOT EXISTS bairro              varchar(60),
  ADD COLUMN IF NOT EXISTS cep                 varchar(9),
  ADD COLUMN IF NOT EXISTS codigo_pais         numeric(5) DEFAULT 1058,
  ADD COLUMN IF NOT EXISTS telefone            varchar(20),
  ADD COLUMN IF NOT EXISTS e_mail              varchar(100),
  ADD COLUMN IF NOT EXISTS situacao            varchar(1) DEFAULT 'A';

-- The company's kind of person (J or F).
ALTER TABLE norva_fis.empresa ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J';

-- Operation natures: one row a CFOP.
CREATE TABLE IF NOT EXISTS norva_mat.natureza_operacao (
  cfop                 varchar(4) PRIMARY KEY,
  descricao            varchar(200) NOT NULL,
  geraregistroitem     numeric(1) DEFAULT 1,
  devolucao            numeric(1) DEFAULT 0,   -- 1: a return of goods
  ressarcimento_st     numeric(1) DEFAULT 0,   -- 1: an ICMS-ST refund entry
  operacao_st_dief     numeric(1)              -- 1: a tax-substitution operation in the DIEF
);

CREATE TABLE IF NOT EXISTS norva_mat.material (
  codigo_material     numeric(10) PRIMARY KEY,
  descricao           varchar(200) NOT NULL,
  unidade             varchar(6) NOT NULL DEFAULT 'UN',
  ncm                 varchar(8),
  cest                varchar(7),
  tipo_item_efd       varchar(2) DEFAULT '00',
  codigo_barras       varchar(14),
  aliquota_icms       numeric(5,2),
  classificacao_contabil varchar(30),     -- account code (CLASSIFICACAO of NORVA_FIS.CONTA_CONTABIL)
  valor_fundersul_unidade numeric(15,4)   -- FUNDERSUL contribution per unit sold (0/null: none)
);

-- Entry categories (kind of purchase) with their rate-difference adjustment code.
CREATE TABLE IF NOT EXISTS norva_mat.categoria_nota_entrada (
  codigo_categoria            numeric(6) PRIMARY KEY,
  descricao                   varchar(100) NOT NULL,
  codigo_ajuste_dif_aliquota  varchar(10),
  isenta_valor_contabil       numeric(1) DEFAULT 0,
  id_historico_dif_aliquota   numeric(10),
  efd_registro0200            numeric(1) DEFAULT 1,
  ativo_imobilizado           numeric(1) DEFAULT 0,
  -- the EFD document families a category's notes go to (1) or not (0)
  efd_registroc100            numeric(1) DEFAULT 1,
  efd_registroc300            numeric(1) DEFAULT 1,
  efd_registroc350            numeric(1) DEFAULT 1,
  efd_registroc400            numeric(1) DEFAULT 1,
  efd_registroc500            numeric(1) DEFAULT 1,
  efd_registrod100            numeric(1) DEFAULT 1,
  efd_registrod500            numeric(1) DEFAULT 1,
  -- and the records under them, and the tables of block 0 and 1105 they feed (1 wanted)
  efd_registro0015            numeric(1) DEFAULT 1,
  efd_registro0150            numeric(1) DEFAULT 1,
  efd_registro0450            numeric(1) DEFAULT 1,
  efd_registroc110            numeric(1) DEFAULT 1,
  efd_registroc113            numeric(1) DEFAULT 1,
  efd_registroc114            numeric(1) DEFAULT 1,
  efd_registroc115            numeric(1) DEFAULT 1,
  efd_registroc120            numeric(1) DEFAULT 1,
  efd_registroc130            numeric(1) DEFAULT 1,
  efd_registroc140            numeric(1) DEFAULT 1,
  efd_registroc141            numeric(1) DEFAULT 1,
  efd_registroc160            numeric(1) DEFAULT 1,
  efd_registroc170            numeric(1) DEFAULT 1,
  efd_registroc172            numeric(1) DEFAULT 1,
  efd_registroc176            numeric(1) DEFAULT 1,
  efd_registroc190            numeric(1) DEFAULT 1,
  efd_registroc195            numeric(1) DEFAULT 1,
  efd_registroc310            numeric(1) DEFAULT 1,
  efd_registroc320            numeric(1) DEFAULT 1,
  efd_registroc321            numeric(1) DEFAULT 1,
  efd_registroc370            numeric(1) DEFAULT 1,
  efd_registroc390            numeric(1) DEFAULT 1,
  efd_registroc510            numeric(1) DEFAULT 1,
  efd_registroc590            numeric(1) DEFAULT 1,
  efd_registrod110            numeric(1) DEFAULT 1,
  efd_registrod120            numeric(1) DEFAULT 1,
  efd_registrod130            numeric(1) DEFAULT 1,
  efd_registrod160            numeric(1) DEFAULT 1,
  efd_registrod162            numeric(1) DEFAULT 1,
  efd_registrod190            numeric(1) DEFAULT 1,
  efd_registrod590            numeric(1) DEFAULT 1,
  efd_registro1105            numeric(1) DEFAULT 1
);

-- EFD adjustment categories of documents (presumed credit, FUNDEINFRA ...).
CREATE TABLE IF NOT EXISTS norva_ven.categoria_ajustes_efd (
  id_categoria_ajuste_efd   numeric(10) PRIMARY KEY,
  uf                        varchar(2) NOT NULL,
  finalidade                varchar(2) NOT NULL,   -- 'FI' FUNDEINFRA, 'CP' presumed credit
  descricao                 varchar(200),
  id_historico_icms         numeric(10),
  codigo_ajuste_doc_fiscal  varchar(10),
  percentual                numeric(7,4)
);

CREATE SEQUENCE IF NOT EXISTS norva_nfe.sq_nota_fiscal;
CREATE SEQUENCE IF NOT EXISTS norva_nfe.sq_item_nota;

-- The document. TIPO_DOCUMENTO 0 entry, 1 exit. SITUACAO_NFE: A authorised, C cancelled,
-- G denied, D being typed, P being processed. COD_SIT: the EFD situation code.
CREATE TABLE IF NOT EXISTS norva_nfe.nota_fiscal (
  id_nota_fiscal        numeric(12) PRIMARY KEY,
  codigo_empresa        numeric(6) NOT NULL,
  tipo_documento        numeric(1) NOT NULL,
  modelo                varchar(2) NOT NULL DEFAULT '55',
  serie                 varchar(3),
  documento             varchar(9) NOT NULL,
  chave_acesso          varchar(44),
  data_emissao          timestamp(0) NOT NULL,
  data_saida_entrada    timestamp(0),
  id_entidade           numeric(10),
  cfop                  varchar(4),
  situacao_nfe          varchar(1) NOT NULL DEFAULT 'A',
  cod_sit               varchar(2) NOT NULL DEFAULT '00',
  forma_emissao         varchar(20) NOT NULL DEFAULT 'Normal',
  ind_emit              numeric(1) NOT NULL DEFAULT 0,
  ind_pgto              numeric(1) DEFAULT 0,
  registro_efd          varchar(4) NOT NULL DEFAULT 'C100',
  modalidade_frete      numeric(1) DEFAULT 9,
  valor_mercadoria      numeric(15,2) DEFAULT 0,
  valor_desconto        numeric(15,2) DEFAULT 0,
  valor_frete           numeric(15,2) DEFAULT 0,
  valor_seguro          numeric(15,2) DEFAULT 0,
  valor_outras_despesas numeric(15,2) DEFAULT 0,
  valor_total           numeric(15,2) DEFAULT 0,
  cod_ajuste_difal      varchar(10),
  id_categoria_ajuste_efd numeric(10),
  importacao            numeric(1) DEFAULT 0,
  -- as the state returns read the document: its kind, the participant as typed on it, the
  -- GIA municipality codes and the return flags of the whole document
  especie                     varchar(5),
  cpf_cnpj                    varchar(18),
  rg_inscricao                varchar(20),
  tipo_entidade               varchar(1),
  uf_participante             varchar(2),
  nome_municipio              varchar(60),
  codigo_gia                  numeric(5),
  codigo_gia_dest             numeric(5),
  codigo_domicilio_tributario numeric(5),
  origem                      varchar(2),
  isenta_valor_contabil       numeric(1),
  situacao                    varchar(1),
  imprime_nota_devolucao      numeric(1) DEFAULT 0,
  nota_complemento            numeric(1),
  numero_nota_fiscal_produtor varchar(10),
  operacao_categoria          varchar(1)
);
CREATE INDEX IF NOT EXISTS nota_fiscal_periodo ON norva_nfe.nota_fiscal (codigo_empresa, tipo_documento, data_emissao);

-- The document's items with every tax figure.
CREATE TABLE IF NOT EXISTS norva_nfe.item_nota (
  id_item_nota                  numeric(12) PRIMARY KEY,
  id_nota_fiscal                numeric(12) NOT NULL REFERENCES norva_nfe.nota_fiscal ON DELETE CASCADE,
  numero_item                   numeric(4) NOT NULL,
  codigo_material               numeric(10),
  descricao                     varchar(200),
  ncm                           varchar(10),            -- as typed, dots included
  unidade                       varchar(6),
  quantidade                    numeric(15,4) DEFAULT 0,
  valor_unitario                numeric(15,6) DEFAULT 0,
  valor_item                    numeric(15,2) DEFAULT 0,
  valor_desconto                numeric(15,2) DEFAULT 0,
  cfop                          varchar(4),             -- may be missing on a badly typed item
  cst_icms                      varchar(3),
  valor_contabil                numeric(15,2) DEFAULT 0,
  base_calculo_icms             numeric(15,2) DEFAULT 0,
  aliquota_icms                 numeric(5,2) DEFAULT 0,
  valor_icms                    numeric(15,2) DEFAULT 0,
  valor_icms_isentas            numeric(15,2) DEFAULT 0,
  valor_icms_outras             numeric(15,2) DEFAULT 0,
  base_calculo_icms_st          numeric(15,2) DEFAULT 0,
  aliquota_icms_st              numeric(5,2) DEFAULT 0,
  valor_icms_st                 numeric(15,2) DEFAULT 0,
  cst_ipi                       varchar(2),
  base_calculo_ipi              numeric(15,2) DEFAULT 0,
  aliquota_ipi                  numeric(5,2) DEFAULT 0,
  vlr_ipi_item                  numeric(15,2) DEFAULT 0,
  cst_pis                       varchar(2),
  valor_pis                     numeric(15,2) DEFAULT 0,
  cst_cofins                    varchar(2),
  valor_cofins                  numeric(15,2) DEFAULT 0,
  tributacao_monofasica         numeric(1) DEFAULT 0,
  indice_mistura                numeric(7,4) DEFAULT 0,
  -- interstate sales to non-contributors: DIFAL to the destination, to the sender, and FCP
  aliquota_interna_uf_destino   numeric(5,2) DEFAULT 0,
  aliquota_interestadual        numeric(5,2) DEFAULT 0,
  valor_icms_inter_uf_destino   numeric(15,2) DEFAULT 0,
  valor_icms_inter_uf_rem       numeric(15,2) DEFAULT 0,
  valor_fcp_uf_destino          numeric(15,2) DEFAULT 0,
  -- purchases for use or assets from other states: rate difference owed on entry
  diferencial_aliquota_icms     numeric(5,2) DEFAULT 0,
  valor_icms_diferencial        numeric(15,4) DEFAULT 0,
  valor_estorno_debito_indevido numeric(15,2) DEFAULT 0,
  valor_desoneracao_icms        numeric(15,2) DEFAULT 0,
  cod_ajuste_icms_desonerado    varchar(10),
  cod_ajuste_credito_presumido  varchar(10),
  id_historico_cred_presumido   numeric(10),
  cod_ajuste_presumido_apuracao varchar(10),
  aliquota_credito_presumido    numeric(5,2),
  base_credito_presumido        numeric(15,2),
  valor_credito_presumido       numeric(15,2),
  valor_fundeinfra              numeric(15,2) DEFAULT 0,
  conferido                     numeric(1) DEFAULT 0,
  usuario_conferido             varchar(30),
  data_conferido                timestamp(0),
  -- the state returns' figures and the records each item goes to (Sintegra, DIEF)
  codigo_produto                varchar(20),
  valor_frete                   numeric(15,2),
  despesas_acessorias           numeric(15,2),
  valor_ipi_isentas             numeric(15,2),
  valor_ipi_outras              numeric(15,2),
  valor_icms_outras_gia         numeric(15,2),
  valor_ipi_outras_gia          numeric(15,2),
  valor_icms_st_substituido     numeric(15,2),
  base_calculo_icms_diferencial numeric(15,2),
  base_calculo                  numeric(15,2),
  reducao_base_icms             numeric(5,2),
  incide_ipi                    numeric(1),
  registro_50 numeric(1), registro_51 numeric(1), registro_53 numeric(1), registro_54 numeric(1),
  registro_61 numeric(1), registro_70 numeric(1), registro_71 numeric(1), registro_75 numeric(1),
  registro_76 numeric(1), registro_77 numeric(1), registro_85 numeric(1), registro_86 numeric(1),
  registro_88 numeric(1), registro_88st numeric(1), registro_88_grf numeric(1) DEFAULT 0,
  tipo_registro_54 varchar(1), tipo_registro_75 varchar(1), tipo_registro_76 numeric(1),
  tipo_registro_77 numeric(1), tipo_registro_88 varchar(1),
  operacao_st_dief              numeric(1),
  tipo_natureza                 varchar(2),
  valor_icms_st_total           numeric(15,2)
);
CREATE INDEX IF NOT EXISTS item_nota_nota ON norva_nfe.item_nota (id_nota_fiscal);

-- Native entry notes.
CREATE TABLE IF NOT EXISTS norva_mat.nota_entrada (
  sequencial_nota_entrada numeric(12) PRIMARY KEY,
  codigo_empresa          numeric(6) NOT NULL,
  id_nota_fiscal          numeric(12) REFERENCES norva_nfe.nota_fiscal,
  nota_entrada            varchar(9) NOT NULL,
  serie_nota              varchar(3),
  id_entidade             numeric(10),
  data_emissao            timestamp(0) NOT NULL,
  data_saida_entrada      timestamp(0) NOT NULL,
  codigo_categoria        numeric(6),
  cfop                    varchar(4),
  observacao_livro        varchar(2000)
);

-- The documents an entry note lists as related to it (a supply note's exit or entry notes).
CREATE TABLE IF NOT EXISTS norva_mat.nota_entrada_documentos (
  sequencial_nota_entrada numeric(12) NOT NULL REFERENCES norva_mat.nota_entrada ON DELETE CASCADE,
  id_nota_fiscal          numeric(12) NOT NULL REFERENCES norva_nfe.nota_fiscal,
  PRIMARY KEY (sequencial_nota_entrada, id_nota_fiscal)
);
CREATE TABLE IF NOT EXISTS norva_mat.item_entrada (
  id_item_nota                  numeric(12) PRIMARY KEY REFERENCES norva_nfe.item_nota ON DELETE CASCADE,
  sequencial_nota_entrada       numeric(12) NOT NULL REFERENCES norva_mat.nota_entrada ON DELETE CASCADE,
  codigo_material               numeric(10),
  quantidade                    numeric(15,4),
  valor_unitario                numeric(15,6),
  codigo_bem                    numeric(10),
  cod_ajuste_credito_presumido  varchar(10),
  id_historico_cred_presumido   numeric(10),
  cod_ajuste_presumido_apuracao varchar(10),
  cod_ajuste_icms_desonerado    varchar(10)
);

-- Native exit notes and their product items.
CREATE TABLE IF NOT EXISTS norva_mat.nota_saida (
  sequencial_nota_saida   numeric(12) PRIMARY KEY,
  codigo_empresa          numeric(6) NOT NULL,
  id_nota_fiscal          numeric(12) REFERENCES norva_nfe.nota_fiscal,
  nota_saida              varchar(9) NOT NULL,
  serie_nota              varchar(3),
  id_entidade             numeric(10),
  data_emissao            timestamp(0) NOT NULL,
  data_saida              timestamp(0),
  cfop                    varchar(4),
  origem                  varchar(1) DEFAULT 'V',
  sequencial_pdv          numeric(10)
);
CREATE TABLE IF NOT EXISTS norva_ven.item_saida_produto (
  id_item_nota                  numeric(12) PRIMARY KEY REFERENCES norva_nfe.item_nota ON DELETE CASCADE,
  sequencial_nota_saida         numeric(12) NOT NULL REFERENCES norva_mat.nota_saida ON DELETE CASCADE,
  codigo_produto                numeric(10),
  quantidade                    numeric(15,4),
  valor_unitario                numeric(15,6),
  cod_ajuste_credito_presumido  varchar(10),
  id_historico_cred_presumido   numeric(10),
  cod_ajuste_presumido_apuracao varchar(10),
  cod_ajuste_icms_desonerado    varchar(10)
);

-- The tax lines of a document by tax type (1 ICMS, 2 IPI, 5 IRRF, 6 social security, 11 ISSQN),
-- with the kind of taxation (1 taxed, 2 exempt, 3 other, 4 ST base, 5 retained) and the nature:
-- an exit note's (by TIPO_IMPOSTO) and an entry note's (by CODIGO_TIPO_IMPOSTO).
CREATE TABLE IF NOT EXISTS norva_fis.tributacao_saida (
  sequencial_nota           numeric(12) NOT NULL REFERENCES norva_mat.nota_saida ON DELETE CASCADE,
  tipo_imposto              numeric(3) NOT NULL,
  base_calculo              numeric(15,2) DEFAULT 0,
  imposto_debitado          numeric(15,2) DEFAULT 0,
  codigo_tipo_tributacao    numeric(2) DEFAULT 1,
  codigo_natureza_operacao  numeric(6,1),
  PRIMARY KEY (sequencial_nota, tipo_imposto)
);
CREATE TABLE IF NOT EXISTS norva_mat.tributacao_entrada (
  id_tributacao_entrada     numeric(12) PRIMARY KEY,
  sequencial_nota_entrada   numeric(12) NOT NULL,
  codigo_tipo_imposto       numeric(3) NOT NULL,
  codigo_tipo_tributacao    numeric(3) NOT NULL,
  base_calculo              numeric(15,2),
  imposto_creditado         numeric(15,2),
  codigo_natureza_operacao  numeric(6,1)
);

-- The items of a document; a document without items whose ICMS sits in its tax lines (a freight
-- note, a utility bill): one line of its own, as an item row with no id, at the document's total, with the base and
-- tax of its ICMS lines, the situation of the smallest kind of taxation (1 taxed "000", 2
-- exempt "040", otherwise "090") and the greatest nature. The document views list it, so that
-- the assessment, the books and the returns count what the EFD's analytic lines count.
CREATE INDEX IF NOT EXISTS nota_saida_nota ON norva_mat.nota_saida (id_nota_fiscal);
CREATE INDEX IF NOT EXISTS nota_entrada_nota ON norva_mat.nota_entrada (id_nota_fiscal);
CREATE INDEX IF NOT EXISTS tributacao_entrada_nota ON norva_mat.tributacao_entrada (sequencial_nota_entrada);
CREATE OR REPLACE VIEW norva_fis.v_item_tributacao AS
SELECT r.*
  FROM (SELECT x.id_nota_fiscal, count(*) linhas, coalesce(sum(x.base), 0) base, coalesce(sum(x.imposto), 0) imposto,
               min(x.tributacao) tributacao, max(x.natureza) natureza
          FROM (SELECT s.id_nota_fiscal, t.base_calculo base, t.imposto_debitado imposto, t.codigo_tipo_tributacao tributacao,
                       trunc(t.codigo_natureza_operacao) natureza
                  FROM norva_fis.tributacao_saida t
                  JOIN norva_mat.nota_saida s ON s.sequencial_nota_saida = t.sequencial_nota
                 WHERE t.tipo_imposto = 1
                UNION ALL
                SELECT e.id_nota_fiscal, t.base_calculo, t.imposto_creditado, t.codigo_tipo_tributacao, trunc(t.codigo_natureza_operacao)
                  FROM norva_mat.tributacao_entrada t
                  JOIN norva_mat.nota_entrada e ON e.sequencial_nota_entrada = t.sequencial_nota_entrada
                 WHERE t.codigo_tipo_imposto = 1) x
         GROUP BY x.id_nota_fiscal) v
  JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = v.id_nota_fiscal
 CROSS JOIN LATERAL jsonb_populate_record(NULL::norva_nfe.item_nota, jsonb_build_object(
         'id_nota_fiscal', n.id_nota_fiscal, 'numero_item', 1,
         'descricao', CASE WHEN n.registro_efd = 'D100' THEN 'SERVICO TRANSPORTE' END,
         'quantidade', 1, 'unidade', 'UN', 'valor_unitario', coalesce(n.valor_total, 0), 'valor_item', coalesce(n.valor_total, 0), 'valor_desconto', 0,
         'cfop', coalesce(to_char(v.natureza, 'FM0000'), nullif(trim(n.cfop), '')),
         'cst_icms', CASE v.tributacao WHEN 1 THEN '000' WHEN 2 THEN '040' ELSE '090' END,
         'valor_contabil', coalesce(n.valor_total, 0), 'base_calculo_icms', v.base,
         'aliquota_icms', CASE WHEN v.base > 0 THEN trunc(v.imposto * 100 / v.base, 2) ELSE 0 END,
         'valor_icms', v.imposto,
         'valor_icms_isentas', CASE WHEN v.tributacao = 2 THEN coalesce(n.valor_total, 0) ELSE 0 END,
         'valor_icms_outras', CASE WHEN v.tributacao = 2 THEN 0 WHEN v.tributacao = 1 THEN greatest(coalesce(n.valor_total, 0) - v.base, 0)
                                   ELSE coalesce(n.valor_total, 0) END,
         'base_calculo_icms_st', 0, 'aliquota_icms_st', 0, 'valor_icms_st', 0, 'base_calculo_ipi', 0, 'aliquota_ipi', 0,
         'vlr_ipi_item', 0, 'valor_pis', 0, 'valor_cofins', 0, 'tributacao_monofasica', 0, 'indice_mistura', 0,
         'aliquota_interna_uf_destino', 0, 'aliquota_interestadual', 0, 'valor_icms_inter_uf_destino', 0,
         'valor_icms_inter_uf_rem', 0, 'valor_fcp_uf_destino', 0, 'diferencial_aliquota_icms', 0, 'valor_icms_diferencial', 0,
         'valor_estorno_debito_indevido', 0, 'valor_desoneracao_icms', 0, 'valor_fundeinfra', 0, 'conferido', 0)) r
 WHERE NOT EXISTS (SELECT 1 FROM norva_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal);

-- A document view is written once with {ITENS} where its items join: one view of the items
-- (NAME_ITENS), one of the lines of the documents without items (NAME_SEM_ITENS), and the view
-- of both, whose branches the planner flattens as it does a plain view.
CREATE OR REPLACE PROCEDURE norva_fis.cria_view_documentos(p_view text, p_consulta text)
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('CREATE OR REPLACE VIEW %s_itens AS %s', p_view,
                 replace(p_consulta, '{ITENS}', 'JOIN norva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal'));
  EXECUTE format('CREATE OR REPLACE VIEW %s_sem_itens AS %s', p_view,
                 replace(p_consulta, '{ITENS}', 'JOIN norva_fis.v_item_tributacao i ON i.id_nota_fiscal = n.id_nota_fiscal'));
  EXECUTE format('CREATE OR REPLACE VIEW %1$s AS SELECT * FROM %1$s_itens UNION ALL SELECT * FROM %1$s_sem_itens', p_view);
END $$;

-- The adjustment codes the screens change on the native items reach the document store.
CREATE OR REPLACE FUNCTION norva_nfe.sincroniza_ajuste_item() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE norva_nfe.item_nota
     SET cod_ajuste_credito_presumido = NEW.cod_ajuste_credito_presumido,
         id_historico_cred_presumido = NEW.id_historico_cred_presumido,
         cod_ajuste_presumido_apuracao = NEW.cod_ajuste_presumido_apuracao,
         cod_ajuste_icms_desonerado = NEW.cod_ajuste_icms_desonerado
   WHERE id_item_nota = NEW.id_item_nota;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS item_entrada_ajuste ON norva_mat.item_entrada;
CREATE TRIGGER item_entrada_ajuste AFTER UPDATE OF cod_ajuste_credito_presumido, id_historico_cred_presumido,
  cod_ajuste_presumido_apuracao, cod_ajuste_icms_desonerado ON norva_mat.item_entrada
  FOR EACH ROW EXECUTE FUNCTION norva_nfe.sincroniza_ajuste_item();
DROP TRIGGER IF EXISTS item_saida_produto_ajuste ON norva_ven.item_saida_produto;
CREATE TRIGGER item_saida_produto_ajuste AFTER UPDATE OF cod_ajuste_credito_presumido, id_historico_cred_presumido,
  cod_ajuste_presumido_apuracao, cod_ajuste_icms_desonerado ON norva_ven.item_saida_produto
  FOR EACH ROW EXECUTE FUNCTION norva_nfe.sincroniza_ajuste_item();

-- One row per document item (a document without items: the line of its tax lines), document
-- columns repeated. Participant state UF; company state UF_EMPRESA. CONFERIDO_ICMS 1 when
-- someone checked the item.
CALL norva_fis.cria_view_documentos('norva_fis.v_nota_saida_icms', $q$
SELECT n.codigo_empresa, n.id_nota_fiscal, i.id_item_nota, s.sequencial_nota_saida,
       1 AS tipo_documento, n.modelo, n.serie, n.documento, n.chave_acesso,
       n.data_emissao, coalesce(s.data_saida, n.data_emissao) AS data_saida_entrada,
       n.situacao_nfe, n.cod_sit, n.forma_emissao, n.ind_emit, n.ind_pgto, n.registro_efd,
       n.modalidade_frete, n.valor_total AS valor_total_nota, n.valor_mercadoria, n.valor_frete,
       n.valor_seguro, n.valor_outras_despesas, n.valor_desconto AS valor_desconto_nota,
       n.id_entidade, ent.nome AS nome_entidade, ent.cnpj, ent.cpf, ent.inscricao_estadual,
       coalesce(n.uf_participante, ent.uf) AS uf, ent.contribuinte_icms, emp.uf AS uf_empresa, s.sequencial_pdv,
       i.numero_item, coalesce(sp.codigo_produto, i.codigo_material) AS codigo_material,
       coalesce(m.descricao, i.descricao) AS descricao_material, coalesce(m.ncm, i.ncm) AS ncm,
       coalesce(m.unidade, i.unidade) AS unidade, i.quantidade, i.valor_unitario, i.valor_item,
       i.valor_desconto, i.cfop, nat.descricao AS descricao_cfop, i.cst_icms, i.valor_contabil,
       i.base_calculo_icms, i.aliquota_icms, i.valor_icms, i.valor_icms_isentas, i.valor_icms_outras,
       i.base_calculo_icms_st, i.aliquota_icms_st, i.valor_icms_st,
       i.cst_ipi, i.base_calculo_ipi, i.aliquota_ipi, i.vlr_ipi_item,
       i.cst_pis, i.valor_pis, i.cst_cofins, i.valor_cofins,
       i.tributacao_monofasica, i.indice_mistura,
       i.aliquota_interna_uf_destino, i.aliquota_interestadual,
       i.valor_icms_inter_uf_destino, i.valor_icms_inter_uf_rem, i.valor_fcp_uf_destino,
       i.valor_estorno_debito_indevido, i.valor_desoneracao_icms, i.cod_ajuste_icms_desonerado,
       i.cod_ajuste_credito_presumido, i.id_historico_cred_presumido, i.cod_ajuste_presumido_apuracao,
       i.aliquota_credito_presumido, i.base_credito_presumido, i.valor_credito_presumido,
       i.valor_fundeinfra, n.id_categoria_ajuste_efd, m.classificacao_contabil,
       CASE WHEN i.usuario_conferido IS NULL THEN 0 ELSE 1 END AS conferido_icms,
       i.usuario_conferido, i.data_conferido,
       s.sequencial_nota_saida AS sequencial_nota, n.especie, n.isenta_valor_contabil AS isenta_valor_contabil,
       emp.cgc AS cnpj_empresa, emp.inscricao_estadual AS inscricao_empresa, emp.tipo_pessoa AS tipo_pessoa_empresa,
       coalesce(n.cpf_cnpj, ent.cnpj, ent.cpf) AS cpf_cnpj, coalesce(n.rg_inscricao, ent.inscricao_estadual) AS rg_inscricao,
       coalesce(n.tipo_entidade, ent.tipo_pessoa) AS tipo_entidade, coalesce(n.nome_municipio, ent.cidade) AS nome_municipio,
       n.codigo_gia, n.codigo_gia_dest, n.codigo_domicilio_tributario, n.origem, n.valor_total,
       i.valor_ipi_isentas, i.valor_ipi_outras, i.valor_icms_outras_gia, i.valor_ipi_outras_gia,
       i.valor_icms_st_substituido, i.base_calculo_icms_diferencial, i.diferencial_aliquota_icms AS aliquota_icms_diferencial,
       i.codigo_produto, coalesce(i.descricao, m.descricao) AS descricao, coalesce(i.unidade, m.unidade) AS unidade_medida,
       i.valor_item AS total_item, i.despesas_acessorias, i.incide_ipi,
       i.registro_50, i.registro_51, i.registro_53, i.registro_54, i.tipo_registro_54, i.registro_88_grf,
       i.registro_61, i.registro_70, i.registro_71, i.registro_75, i.registro_76, i.registro_77,
       i.registro_85, i.registro_86, i.registro_88, i.registro_88st, n.numero_nota_fiscal_produtor,
       i.tipo_registro_75, i.tipo_registro_76, i.tipo_registro_77, i.tipo_registro_88, n.operacao_categoria,
       n.nota_complemento, coalesce(i.ncm, m.ncm) AS codigo_ncm, i.reducao_base_icms, n.imprime_nota_devolucao,
       i.base_calculo, n.situacao, coalesce(i.operacao_st_dief, nat.operacao_st_dief) AS operacao_st_dief,
       i.tipo_natureza, i.valor_icms_st_total, i.valor_icms_diferencial
  FROM norva_nfe.nota_fiscal n
  {ITENS}
  JOIN norva_fis.empresa emp ON emp.codigo_empresa = n.codigo_empresa
  LEFT JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
  LEFT JOIN norva_ven.item_saida_produto sp ON sp.id_item_nota = i.id_item_nota
  LEFT JOIN norva_mat.material m ON m.codigo_material = coalesce(sp.codigo_produto, i.codigo_material)
  LEFT JOIN norva_ven.entidade ent ON ent.id_entidade = n.id_entidade
  LEFT JOIN norva_mat.natureza_operacao nat ON nat.cfop = i.cfop
 WHERE n.tipo_documento = 1
$q$);

CALL norva_fis.cria_view_documentos('norva_fis.v_nota_entrada_icms', $q$
SELECT n.codigo_empresa, n.id_nota_fiscal, i.id_item_nota, e.sequencial_nota_entrada,
       0 AS tipo_documento, n.modelo, n.serie, n.documento, n.chave_acesso,
       n.data_emissao, coalesce(e.data_saida_entrada, n.data_saida_entrada, n.data_emissao) AS data_saida_entrada,
       n.situacao_nfe, n.cod_sit, n.forma_emissao, n.ind_emit, n.ind_pgto, n.registro_efd,
       n.modalidade_frete, n.valor_total AS valor_total_nota, n.valor_mercadoria, n.valor_frete,
       n.valor_seguro, n.valor_outras_despesas, n.valor_desconto AS valor_desconto_nota,
       n.id_entidade, ent.nome AS nome_entidade, ent.cnpj, ent.cpf, ent.inscricao_estadual,
       coalesce(n.uf_participante, ent.uf) AS uf, ent.contribuinte_icms, emp.uf AS uf_empresa, e.codigo_categoria, n.importacao,
       i.numero_item, coalesce(ie.codigo_material, i.codigo_material) AS codigo_material,
       coalesce(m.descricao, i.descricao) AS descricao_material, coalesce(m.ncm, i.ncm) AS ncm,
       coalesce(m.unidade, i.unidade) AS unidade, i.quantidade, i.valor_unitario, i.valor_item,
       i.valor_desconto, i.cfop, nat.descricao AS descricao_cfop, i.cst_icms, i.valor_contabil,
       i.base_calculo_icms, i.aliquota_icms, i.valor_icms, i.valor_icms_isentas, i.valor_icms_outras,
       i.base_calculo_icms_st, i.aliquota_icms_st, i.valor_icms_st,
       i.cst_ipi, i.base_calculo_ipi, i.aliquota_ipi, i.vlr_ipi_item,
       i.cst_pis, i.valor_pis, i.cst_cofins, i.valor_cofins,
       i.tributacao_monofasica, i.indice_mistura,
       i.aliquota_interna_uf_destino, i.aliquota_interestadual,
       i.valor_icms_inter_uf_destino, i.valor_icms_inter_uf_rem, i.valor_fcp_uf_destino,
       i.diferencial_aliquota_icms, i.valor_icms_diferencial, n.cod_ajuste_difal,
       i.valor_estorno_debito_indevido, i.valor_desoneracao_icms, i.cod_ajuste_icms_desonerado,
       i.cod_ajuste_credito_presumido, i.id_historico_cred_presumido, i.cod_ajuste_presumido_apuracao,
       i.aliquota_credito_presumido, i.base_credito_presumido, i.valor_credito_presumido,
       m.classificacao_contabil, ie.codigo_bem,
       CASE WHEN i.usuario_conferido IS NULL THEN 0 ELSE 1 END AS conferido_icms,
       i.usuario_conferido, i.data_conferido,
       e.sequencial_nota_entrada AS sequencial_nota, n.especie, coalesce(cat.isenta_valor_contabil, n.isenta_valor_contabil) AS isenta_valor_contabil,
       emp.cgc AS cnpj_empresa, emp.inscricao_estadual AS inscricao_empresa, emp.tipo_pessoa AS tipo_pessoa_empresa,
       coalesce(n.cpf_cnpj, ent.cnpj, ent.cpf) AS cpf_cnpj, coalesce(n.rg_inscricao, ent.inscricao_estadual) AS rg_inscricao,
       coalesce(n.tipo_entidade, ent.tipo_pessoa) AS tipo_entidade, coalesce(n.nome_municipio, ent.cidade) AS nome_municipio,
       n.codigo_gia, n.codigo_gia_dest, n.codigo_domicilio_tributario, n.origem, n.valor_total,
       i.valor_ipi_isentas, i.valor_ipi_outras, i.valor_icms_outras_gia, i.valor_ipi_outras_gia,
       i.valor_icms_st_substituido, i.base_calculo_icms_diferencial, i.diferencial_aliquota_icms AS aliquota_icms_diferencial,
       i.codigo_produto, coalesce(i.descricao, m.descricao) AS descricao, coalesce(i.unidade, m.unidade) AS unidade_medida,
       i.valor_item AS total_item, i.despesas_acessorias, i.incide_ipi,
       i.registro_50, i.registro_51, i.registro_53, i.registro_54, i.tipo_registro_54, i.registro_88_grf,
       i.registro_61, i.registro_70, i.registro_71, i.registro_75, i.registro_76, i.registro_77,
       i.registro_85, i.registro_86, i.registro_88, i.registro_88st, n.numero_nota_fiscal_produtor,
       i.tipo_registro_75, i.tipo_registro_76, i.tipo_registro_77, i.tipo_registro_88, n.operacao_categoria,
       n.nota_complemento, coalesce(i.ncm, m.ncm) AS codigo_ncm, i.reducao_base_icms, n.imprime_nota_devolucao,
       i.base_calculo, n.situacao, coalesce(i.operacao_st_dief, nat.operacao_st_dief) AS operacao_st_dief,
       i.tipo_natureza, i.valor_icms_st_total
  FROM norva_nfe.nota_fiscal n
  {ITENS}
  JOIN norva_fis.empresa emp ON emp.codigo_empresa = n.codigo_empresa
  LEFT JOIN norva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal
  LEFT JOIN norva_mat.item_entrada ie ON ie.id_item_nota = i.id_item_nota
  LEFT JOIN norva_mat.material m ON m.codigo_material = coalesce(ie.codigo_material, i.codigo_material)
  LEFT JOIN norva_ven.entidade ent ON ent.id_entidade = n.id_entidade
  LEFT JOIN norva_mat.natureza_operacao nat ON nat.cfop = i.cfop
  LEFT JOIN norva_mat.categoria_nota_entrada cat ON cat.codigo_categoria = e.codigo_categoria
 WHERE n.tipo_documento = 0
$q$);
