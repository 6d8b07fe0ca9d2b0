-- What norva_user may do with the module's objects: run its functions and procedures, read its
-- views and tables and use its sequences; write the inventory, whose rows row security holds to
-- the companies the user who logged in may work with, as the enterprise database holds the
-- assessments (norva.empresas_permitidas, norva.confere_direito_usuario). The objects are those
-- this install made (modulo_objetos_antes: what there was before it).
DO $$
DECLARE o record;
BEGIN
  FOR o IN SELECT p.oid::regprocedure AS nome, p.prokind
             FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname LIKE 'norva%' AND p.oid NOT IN (SELECT oid FROM modulo_objetos_antes WHERE catalogo = 'pg_proc'::regclass) LOOP
    EXECUTE format('GRANT EXECUTE ON %s %s TO norva_user', CASE o.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, o.nome);
  END LOOP;
  FOR o IN SELECT c.oid::regclass AS nome, c.relkind
             FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname LIKE 'norva%' AND c.relkind IN ('r', 'p', 'v', 'm', 'S')
              AND c.oid NOT IN (SELECT oid FROM modulo_objetos_antes WHERE catalogo = 'pg_class'::regclass) LOOP
    EXECUTE format(CASE WHEN o.relkind = 'S' THEN 'GRANT USAGE, SELECT ON SEQUENCE %s TO norva_user'
                        ELSE 'GRANT SELECT ON %s TO norva_user' END, o.nome);
  END LOOP;
END $$;

-- the inventory: its company is the row's, written as text
DO $$
DECLARE
  condicao constant text := '((SELECT norva.empresas_permitidas()) IS NULL OR empresa::numeric = ANY ((SELECT norva.empresas_permitidas())::numeric[]))';
BEGIN
  GRANT INSERT, UPDATE, DELETE ON norva_fis.inventario_efd TO norva_user;
  EXECUTE 'ALTER TABLE norva_fis.inventario_efd ENABLE ROW LEVEL SECURITY';
  EXECUTE format('CREATE POLICY empresa_leitura ON norva_fis.inventario_efd FOR SELECT USING (%s)', condicao);
  EXECUTE format('CREATE POLICY empresa_inclusao ON norva_fis.inventario_efd FOR INSERT WITH CHECK (%s)', condicao);
  EXECUTE format('CREATE POLICY empresa_alteracao ON norva_fis.inventario_efd FOR UPDATE USING (%1$s) WITH CHECK (%1$s)', condicao);
  EXECUTE format('CREATE POLICY empresa_exclusao ON norva_fis.inventario_efd FOR DELETE USING (%s)', condicao);
  CREATE TRIGGER direito_usuario BEFORE INSERT OR UPDATE OR DELETE ON norva_fis.inventario_efd
    FOR EACH STATEMENT EXECUTE FUNCTION norva.confere_direito_usuario();
END $$;
