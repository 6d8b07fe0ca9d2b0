#!/usr/bin/env bash
# The module's install script on a bare database that holds only what its header lists of the
# enterprise database: the list names every enterprise object the module's files name, the
# install makes every object of those files with norva_user's rights, and its functions run.
#   modulo_instala.sh PGDIR   (the test run's cluster, tests/harness/pgcluster.sh)
set -euo pipefail
pgdir=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
mod=$src/db/modulo
psql() { command psql -X -q -v ON_ERROR_STOP=1 -h "$pgdir/sock" -U postgres "$@"; }
valor() { psql -d "$db" -tA -c "$1"; }
falha() { echo "FAIL: $*" >&2; exit 1; }

# Qualified names a SQL text names outside comments and quotes, and the objects it creates.
nomeados() { sed "s/--.*//; s/'[^']*'//g" "$@" | grep -ohiE '\b(norva[a-z_]*|oracle)\.[a-z_0-9]+' | tr A-Z a-z | sort -u; }
criados() {
  sed 's/--.*//' "$@" | grep -oiE '^create\s+(or\s+replace\s+)?(function|procedure|view|table|sequence)\s+[a-z_0-9]+\.[a-z_0-9]+' \
    | awk '{print tolower($NF)}' | sort -u
}
# The enterprise objects the header lists ("--   schema: names", continued on "--     names").
listados() {
  sed -n '/^--   [a-z_]*: /,/^$/p' "$mod/install.sql" | grep '^--' \
    | awk '/^--   [a-z_]*: / { s = $2; sub(":", "", s); $1 = $2 = "" } /^--     / { $1 = "" } { for (i = 1; i <= NF; i++) if ($i != "") print s "." $i }' \
    | sort -u
}
faltam() { comm -23 <(nomeados "$@") <(sort -u <(criados "$mod"/[0-9]*.sql) <(listados) <(echo oracle.lpad)); }

# 1. The header's list names everything the module's files name; a name it leaves out shows.
[ "$(listados | wc -l)" -gt 50 ] || falha "the header's list was not read"
falta=$(faltam "$mod"/[0-9]*.sql)
[ -z "$falta" ] || falha "named by the module, missing from the header of install.sql: $falta"
plantado=$(mktemp); trap 'rm -f "$plantado"' EXIT
printf "SELECT x FROM norva_fis.tabela_plantada -- norva_fis.so_comentario\n WHERE y = 'norva.so_texto';\n" >"$plantado"
[ "$(faltam "$plantado")" = norva_fis.tabela_plantada ] || falha "a planted name does not show: $(faltam "$plantado")"

# The module's helpers live in db/modulo/ only (the classes of establishment are the enterprise's view).
fora=$(cd "$src/db" && grep -nE '^CREATE (OR REPLACE )?(FUNCTION|PROCEDURE|VIEW) norva_fis\.(efd_|v_efd_)' [0-9]*.sql \
         | grep -v 'norva_fis\.v_efd_clas_estabelecimento' || true)
[ -z "$fora" ] || falha "module helpers among the stand-in's files: $fora"

# 2. A database with the stand-in's schema (no module, no demo), then nothing but the listed
# objects and what they need to work.
db=modulo_instala_$$
psql -d postgres -c "CREATE DATABASE $db TEMPLATE template0"
trap 'rm -f "$plantado"; psql -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null' EXIT
( cd "$src/db" && grep -Ev '^\\i (.*demo|modulo/)' load.sql | psql -d "$db" -f - ) >/dev/null
[ "$(valor "SELECT count(*) FROM pg_proc WHERE proname LIKE 'efd%'")" = 0 ] || falha "the stand-in alone has module functions"
{ echo "CREATE TEMP TABLE listado (nome text);"; echo "COPY listado FROM STDIN;"; listados; echo '\.'; cat <<'EOF'
-- what the listed objects need to work: the relations and functions a kept view depends on, a
-- kept function names, a kept table's defaults and triggers use, until nothing is added
CREATE TEMP TABLE manter_rel AS SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
  WHERE n.nspname || '.' || c.relname IN (SELECT nome FROM listado);
CREATE TEMP TABLE manter_fun AS SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
  WHERE n.nspname || '.' || p.proname IN (SELECT nome FROM listado);
DO $$
DECLARE novos integer;
BEGIN
  LOOP
    WITH dep AS (
      SELECT d.refclassid, d.refobjid FROM pg_depend d JOIN pg_rewrite r ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid
       WHERE r.ev_class IN (SELECT oid FROM manter_rel)
      UNION ALL
      SELECT d.refclassid, d.refobjid FROM pg_depend d JOIN pg_attrdef a ON d.classid = 'pg_attrdef'::regclass AND d.objid = a.oid
       WHERE a.adrelid IN (SELECT oid FROM manter_rel)
      UNION ALL
      SELECT 'pg_proc'::regclass, g.tgfoid FROM pg_trigger g WHERE g.tgrelid IN (SELECT oid FROM manter_rel)),
    fontes AS (SELECT string_agg(p.prosrc, ' ') src FROM pg_proc p WHERE p.oid IN (SELECT oid FROM manter_fun)),
    r AS (INSERT INTO manter_rel
            SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace, fontes
             WHERE n.nspname LIKE 'norva%' AND c.relkind IN ('r', 'p', 'v', 'm', 'S') AND c.oid NOT IN (SELECT oid FROM manter_rel)
               AND (c.oid IN (SELECT refobjid FROM dep WHERE refclassid = 'pg_class'::regclass)
                    OR fontes.src ~* ('\m' || n.nspname || '\.' || c.relname || '\M'))
          RETURNING 1),
    f AS (INSERT INTO manter_fun
            SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace, fontes
             WHERE n.nspname LIKE 'norva%' AND p.oid NOT IN (SELECT oid FROM manter_fun)
               AND (p.oid IN (SELECT refobjid FROM dep WHERE refclassid = 'pg_proc'::regclass)
                    OR fontes.src ~* ('\m' || n.nspname || '\.' || p.proname || '\M'))
          RETURNING 1)
    SELECT (SELECT count(*) FROM r) + (SELECT count(*) FROM f) INTO novos;
    EXIT WHEN novos = 0;
  END LOOP;
END $$;
DO $$
DECLARE o record;
BEGIN
  FOR o IN SELECT c.oid, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname LIKE 'norva%' AND c.relkind IN ('r', 'p', 'v', 'm', 'S')
              AND c.oid NOT IN (SELECT oid FROM manter_rel) LOOP
    IF EXISTS (SELECT 1 FROM pg_class WHERE oid = o.oid) THEN
      EXECUTE format('DROP %s %s CASCADE', CASE o.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
                                                          WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END, o.oid::regclass);
    END IF;
  END LOOP;
  FOR o IN SELECT p.oid, p.prokind FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname LIKE 'norva%' AND p.oid NOT IN (SELECT oid FROM manter_fun) LOOP
    IF EXISTS (SELECT 1 FROM pg_proc WHERE oid = o.oid) THEN
      EXECUTE format('DROP %s %s CASCADE', CASE o.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, o.oid::regprocedure);
    END IF;
  END LOOP;
END $$;
EOF
} | psql -d "$db" >/dev/null 2>&1 || falha "the bare database could not be made"
sobra=$(valor "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                WHERE n.nspname LIKE 'norva%' AND c.relkind IN ('r', 'v')")
[ "$sobra" -lt 150 ] || falha "the bare database still holds $sobra tables and views"
for n in $(listados); do
  [ "$(valor "SELECT to_regclass('$n') IS NOT NULL OR EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace
                WHERE s.nspname || '.' || p.proname = '$n')")" = t ] || falha "listed, but not in the enterprise database: $n"
done

# 3. The install, from another folder, makes every object of the module's files.
( cd / && psql -d "$db" -f "$mod/install.sql" ) >/dev/null || falha "the install failed"
for n in $(criados "$mod"/[0-9]*.sql); do
  [ "$(valor "SELECT to_regclass('$n') IS NOT NULL OR EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace
                WHERE s.nspname || '.' || p.proname = '$n')")" = t ] || falha "not installed: $n"
done
[ "$(criados "$mod"/[0-9]*.sql | wc -l)" -gt 80 ] || falha "the module's objects were not read"
[ "$(valor "SELECT count(*) FROM pg_tables WHERE tablename = 'modulo_objetos_antes'")" = 0 ] || falha "the install left its work table"

# 4. norva_user's rights: every module function, view and table; the inventory written under row security.
[ "$(valor "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             WHERE n.nspname = 'norva_fis' AND p.proname LIKE 'efd%' AND NOT has_function_privilege('norva_user', p.oid, 'EXECUTE')")" = 0 ] \
  || falha "a module function norva_user may not run"
[ "$(valor "SELECT has_table_privilege('norva_user', 'norva_fis.v_efd_item', 'SELECT')
                AND has_table_privilege('norva_user', 'norva_fis.inventario_efd', 'SELECT, INSERT, UPDATE, DELETE')
                AND has_sequence_privilege('norva_user', 'norva_fis.sq_inventario_efd', 'USAGE')
                AND (SELECT relrowsecurity FROM pg_class WHERE oid = 'norva_fis.inventario_efd'::regclass)
                AND (SELECT count(*) FROM pg_policy WHERE polrelid = 'norva_fis.inventario_efd'::regclass) = 4")" = t ] \
  || falha "norva_user's rights on the module's views, inventory and sequence"

# 5. Functions run: a value form, and the company group (companies 1 and 2 share CNPJ and
# registration, 3 has its own registration).
[ "$(valor "SELECT norva_fis.efd_valor(1234.567) || ' ' || norva_fis.efd_valor(NULL) || ' ' || norva_fis.efd_valor(-0.5)")" \
  = "1234,56 0,00 -0,50" ] || falha "efd_valor"
psql -d "$db" -c "INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf) VALUES
  (1, 'A', '11222333000181', '110042490114', 'SP'), (2, 'B', '11222333000181 ', '110042490114', 'SP'),
  (3, 'C', '11222333000181', '255398370', 'SC')" >/dev/null
[ "$(valor "SELECT string_agg(g::text, ',' ORDER BY g) FROM norva_fis.grupo_empresa(1) g")" = "1,2" ] || falha "grupo_empresa"
psql -d "$db" -c "INSERT INTO norva_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES (7, 'SAO PAULO', 'SP', 3550308);
                  INSERT INTO norva_fin.cep (cep, codigo_cidade) VALUES ('01310-100', 7)" >/dev/null
[ "$(valor "SELECT norva_fis.efd_municipio_cep('01310-100') || ' ' || coalesce(norva_fis.efd_municipio_cep('99999-999')::text, '-')")" \
  = "3550308 -" ] || falha "efd_municipio_cep"
echo "module installed on a bare database: $(valor "SELECT count(*) FROM pg_proc WHERE proname LIKE 'efd%'") functions"
