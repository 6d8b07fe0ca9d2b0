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
-- the clock a test fixes is the owner's (users read it through norva.sysdate())
REVOKE ALL ON norva.relogio_teste FROM norva_user;
