-- Every user of the module acts through norva_user.
DO $$
DECLARE s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'norva%' LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA %I TO norva_user', s);
  END LOOP;
END $$;
-- the digests stay with the owner; users check a password through norva.confere_senha_role
REVOKE ALL ON norva.senha_role FROM norva_user;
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
