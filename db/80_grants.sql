-- Grants and row security. Every user of the module acts through norva_user: it reads every
-- table and writes only those the module writes. What a user may do is decided for the user who
-- logged in (session_user), whatever role the session has set and whatever client it runs:
-- the rights of norva.permissao_usuario and the companies of norva.permissao_empresa_usuario
-- hold for every statement on the module's tables. The database's administrators (superusers,
-- who bypass row security) are no users of the module and are not held by them.
DO $$
DECLARE s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'norva%' LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA %I TO norva_user', s);
  END LOOP;
END $$;
-- the session's own rows (their views) and the audit log, which users add to and never change
GRANT INSERT, UPDATE, DELETE ON norva.norva_session, norva.clausula_in, norva_fis.inconsistencia_contabilizacao,
  norva_nfe.temp_inscricao_estadual_0150, norva_nfe.temp_inscricao_estadual_0015 TO norva_user;
GRANT INSERT ON norva.log_norva TO norva_user;
-- the digests stay with the owner; users check a password through norva.confere_senha_role
REVOKE ALL ON norva.senha_role FROM norva_user;

-- The right a statement needs (insert, update or delete) is checked once per statement.
CREATE FUNCTION norva.confere_direito_usuario() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND (r.rolsuper OR r.rolbypassrls)) THEN
    RETURN NULL;
  END IF;
  IF coalesce(CASE TG_OP WHEN 'INSERT' THEN norva_pkg_norva.get_no_insert()
                         WHEN 'UPDATE' THEN norva_pkg_norva.get_no_update()
                         ELSE norva_pkg_norva.get_no_delete() END, 0) = 1 THEN
    RAISE EXCEPTION 'permission denied for table %: user % may not %', TG_TABLE_NAME, session_user, lower(TG_OP)
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN NULL;
END $$;

-- The companies the user who logged in may work with; Null: every company.
CREATE FUNCTION norva.empresas_permitidas() RETURNS numeric[]
LANGUAGE sql STABLE AS $$
  SELECT array_agg(codigo_empresa) FROM norva.permissao_empresa_usuario WHERE usuario = upper(session_user)
$$;

-- The tables the module writes, each with the condition that puts its row in a company the user
-- may work with (%s: a company code; the list is read once per statement). A row of an assessment,
-- item or document follows its parent, which row security limits in turn. The module's own tables
-- are limited in reading too; the documents and titles of the other modules, which the module
-- reads whole, only in writing. The module's inventory table gets the same rules from the
-- module's install script (modulo/90_permissoes.sql).
DO $$
DECLARE
  t record;
  empresa constant text := '((SELECT norva.empresas_permitidas()) IS NULL OR %s = ANY ((SELECT norva.empresas_permitidas())::numeric[]))';
  condicao text;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('norva_fis.apuracao_icms', 'codigo_empresa', NULL, true),
      ('norva_fis.apuracao_ipi', 'codigo_empresa', NULL, true),
      ('norva_fis.apuracao_icms_item', NULL, 'norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = apuracao_icms_item.id_apuracao_icms', true),
      ('norva_fis.apuracao_ipi_item', NULL, 'norva_fis.apuracao_ipi p WHERE p.id_apuracao_ipi = apuracao_ipi_item.id_apuracao_ipi', true),
      ('norva_fis.apuracao_icms_st', NULL, 'norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = apuracao_icms_st.id_apuracao_icms', true),
      ('norva_fis.apuracao_icms_st_item', NULL, 'norva_fis.apuracao_icms_st p WHERE p.id_apuracao_icms_st = apuracao_icms_st_item.id_apuracao_icms_st', true),
      ('norva_fis.apuracao_difal', NULL, 'norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = apuracao_difal.id_apuracao_icms', true),
      ('norva_fis.apuracao_difal_item', NULL, 'norva_fis.apuracao_difal p WHERE p.id_apuracao_difal = apuracao_difal_item.id_apuracao_difal', true),
      ('norva_fis.relacionamento_apuracao_icms', NULL, 'norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = relacionamento_apuracao_icms.id_apuracao_icms_principal', true),
      ('norva_fis.ressarcimento', NULL, 'norva_fis.apuracao_icms_item p WHERE p.id_apuracao_icms_item = ressarcimento.id_apuracao_icms_item', true),
      ('norva_fis.historico_icms_inf_adicionais', NULL, 'norva_fis.apuracao_icms_item p WHERE p.id_apuracao_icms_item = historico_icms_inf_adicionais.id_apuracao_icms_item', true),
      ('norva_fis.historico_icms_doc', NULL, 'norva_fis.apuracao_icms_item p WHERE p.id_apuracao_icms_item = historico_icms_doc.id_apuracao_icms_item', true),
      ('norva_fis.historico_icms_doc_itens', NULL, 'norva_fis.historico_icms_doc p WHERE p.id_historico_icms_doc = historico_icms_doc_itens.id_historico_icms_doc', true),
      ('norva_fis.dief_anexo_iii', NULL, 'norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = dief_anexo_iii.id_apuracao_icms', true),
      ('norva_fis.bloco_k230', NULL, 'norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = bloco_k230.id_apuracao_icms', true),
      ('norva_nfe.item_nota', NULL, 'norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal = item_nota.id_nota_fiscal', false),
      ('norva_nfe.nota_fiscal_ajuste', NULL, 'norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal = nota_fiscal_ajuste.id_nota_fiscal', false),
      ('norva_mat.item_entrada', NULL, 'norva_nfe.item_nota i JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal WHERE i.id_item_nota = item_entrada.id_item_nota', false),
      ('norva_ven.item_saida_produto', NULL, 'norva_nfe.item_nota i JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal WHERE i.id_item_nota = item_saida_produto.id_item_nota', false),
      ('norva_mat.item_nota_servico', NULL, 'norva_nfe.item_nota i JOIN norva_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal WHERE i.id_item_nota = item_nota_servico.id_item_nota', false),
      ('norva_fin.titulo_pagar', 'codigo_empresa', NULL, false),
      ('norva_fin.custo_titulo_pagar', NULL, 'norva_fin.titulo_pagar n WHERE n.sequencial_titulo_pagar = custo_titulo_pagar.sequencial_titulo_pagar', false)
    ) AS x(tabela, coluna, pai, leitura) LOOP
    -- a parent named n is a document or title, whose company is checked here; a parent named p
    -- is limited by its own row security
    condicao := CASE WHEN t.coluna IS NOT NULL THEN format(empresa, t.coluna)
                     WHEN t.pai LIKE '% n %' THEN format('EXISTS (SELECT 1 FROM %s AND %s)', t.pai, format(empresa, 'n.codigo_empresa'))
                     ELSE format('EXISTS (SELECT 1 FROM %s)', t.pai) END;
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO norva_user', t.tabela);
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t.tabela);
    EXECUTE format('CREATE POLICY empresa_leitura ON %s FOR SELECT USING (%s)', t.tabela, CASE WHEN t.leitura THEN condicao ELSE 'true' END);
    EXECUTE format('CREATE POLICY empresa_inclusao ON %s FOR INSERT WITH CHECK (%s)', t.tabela, condicao);
    EXECUTE format('CREATE POLICY empresa_alteracao ON %1$s FOR UPDATE USING (%2$s) WITH CHECK (%2$s)', t.tabela, condicao);
    EXECUTE format('CREATE POLICY empresa_exclusao ON %s FOR DELETE USING (%s)', t.tabela, condicao);
    EXECUTE format('CREATE TRIGGER direito_usuario BEFORE INSERT OR UPDATE OR DELETE ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION norva.confere_direito_usuario()', t.tabela);
  END LOOP;
END $$;

-- Session-private rows are reached only through their views (owned by the loader): every base
-- table of the norva schemas with a "sessao" column, the same rule norva.limpa_sessoes_encerradas
-- follows. Views over them are security barriers, so no function of a user's query sees the rows
-- of another session before the view's filter.
DO $$
DECLARE t regclass;
BEGIN
  FOR t IN SELECT c.oid::regclass
             FROM pg_class c
             JOIN pg_namespace n ON n.oid = c.relnamespace
             JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'sessao' AND NOT a.attisdropped
            WHERE c.relkind IN ('r', 'p') AND n.nspname LIKE 'norva%' LOOP
    EXECUTE format('REVOKE ALL ON %s FROM PUBLIC, norva_user', t);
  END LOOP;
  FOR t IN SELECT DISTINCT v.oid::regclass
             FROM pg_class v
             JOIN pg_rewrite r ON r.ev_class = v.oid
             JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid
             JOIN pg_class c ON c.oid = d.refobjid AND c.relkind IN ('r', 'p')
             JOIN pg_namespace n ON n.oid = c.relnamespace
             JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'sessao' AND NOT a.attisdropped
            WHERE v.relkind = 'v' AND n.nspname LIKE 'norva%' AND v.oid <> c.oid LOOP
    EXECUTE format('ALTER VIEW %s SET (security_barrier = true)', t);
  END LOOP;
END $$;
REVOKE ALL ON FUNCTION norva.limpa_sessoes_ao_iniciar() FROM PUBLIC, norva_user;
-- the clock a test fixes is the owner's (users read it through norva.sysdate())
REVOKE ALL ON norva.relogio_teste FROM norva_user;
