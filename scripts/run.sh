#!/usr/bin/env bash
# Runs the system: norva-host on a throwaway PostgreSQL cluster loaded with the demo data.
# NORVA_LANGUAGE (1 Portuguese, 2 Spanish, 3 English) and NORVA_COMPANY choose the session's
# language and company. Without a display the screens run offscreen.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
# a cluster folder of this run's own, removed at the end
dir=$(mktemp -d "${TMPDIR:-/tmp}/tavre-run-pg.XXXXXX")
trap '"$here/tests/harness/pgcluster.sh" stop "$dir"; rm -rf "$dir"' EXIT
"$here/tests/harness/pgcluster.sh" start "$dir" "$here"
psql -X -q -h "$dir/sock" -U postgres -d postgres -c "CREATE DATABASE norva TEMPLATE norva_template"
# the demo database's password of the role norva_user (an installation sets its own)
export NORVA_ROLE_PASSWORD="${NORVA_ROLE_PASSWORD:-NORVAUSERDEMO2026ABCDEFGHIJKL}"
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # no display: the screens open offscreen and are saved as pictures
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  args=(--modeless --snapshot "$here/build/screens/norva-host.png")
  echo "no display: running offscreen"
fi
"$here/build/bin/norva-host" "${args[@]}" "host=$dir/sock dbname=norva user=FISCAL"
