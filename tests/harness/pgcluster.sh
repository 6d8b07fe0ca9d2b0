#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for one test run or one run of the system.
#   pgcluster.sh start DIR SOURCE   initdb into DIR, start on a Unix socket in DIR/sock,
#                                   load SOURCE/db into the template databases norva_bare
#                                   (no demo data) and norva_template (with it)
#   pgcluster.sh stop DIR           stop it
# As root the server runs as the postgres system user.
set -euo pipefail
cmd=$1; dir=$(realpath -m "$2")
bindir=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || dirname "$(command -v pg_ctl)")
asdb() {
  if [ "$(id -u)" = 0 ]; then su postgres -s /bin/sh -c "$(printf '%q ' "$@")"; else "$@"; fi
}
case "$cmd" in
start)
  src=$3
  "$0" stop "$dir" >/dev/null 2>&1 || true
  rm -rf "$dir"; mkdir -p "$dir/sock"
  [ "$(id -u)" = 0 ] && chown -R postgres "$dir"
  asdb "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log"; exit 1; }
  asdb "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o "-c listen_addresses='' -c unix_socket_directories='$dir/sock' -c max_connections=300 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c timezone=America/Sao_Paulo" start >/dev/null \
    || { cat "$dir/server.log"; exit 1; }
  psql() { command psql -X -q -v ON_ERROR_STOP=1 -h "$dir/sock" -U postgres "$@"; }
  # norva_bare: schemas and stored code without the demo data (tests load fixtures of their
  # own into a copy); norva_template: the same with the demo data (the run command, the screens)
  psql -d postgres -c "CREATE DATABASE norva_bare" >/dev/null
  ( cd "$src/db" && grep -Ev '^\\i .*demo' load.sql | psql -d norva_bare -f - ) >"$dir/load.log" 2>&1 \
    || { cat "$dir/load.log"; exit 1; }
  psql -d postgres -c "CREATE DATABASE norva_template TEMPLATE norva_bare" >/dev/null
  ( cd "$src/db" && { echo '\set ON_ERROR_STOP 1'; grep -E '^\\i .*demo' load.sql; } | psql -d norva_template -f - ) \
    >>"$dir/load.log" 2>&1 || { cat "$dir/load.log"; exit 1; }
  # the planner's statistics of the demo data (copied with the template): a database in use has them
  psql -d norva_template -c "ANALYZE" >>"$dir/load.log" 2>&1 || { cat "$dir/load.log"; exit 1; }
  for t in norva_bare norva_template; do
    psql -d postgres -c "ALTER DATABASE $t WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
  done
  echo "cluster ready at $dir/sock"
  ;;
stop)
  [ -d "$dir/data" ] || exit 0
  asdb "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  ;;
*) echo "usage: $0 start DIR SOURCE | stop DIR" >&2; exit 2 ;;
esac
