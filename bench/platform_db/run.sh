#!/usr/bin/env bash
# Starts a throwaway cluster with the demo data in a folder of this run's own and runs the
# data layer's benchmarks: statement cache, streaming, navigation and export.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/tavre-bench-pg.XXXXXX")
cleanup() {
  "$here/tests/harness/pgcluster.sh" stop "$dir" || true
  rm -rf "$dir"
}
trap cleanup EXIT
"$here/tests/harness/pgcluster.sh" start "$dir" "$here" >/dev/null
psql -X -q -h "$dir/sock" -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
conn="host=$dir/sock dbname=bench user=postgres"
"$here/build/bin/query_cache_bench" "$conn"
"$here/build/bin/stream_bench" "$conn"
"$here/build/bin/navigation_bench" "$conn"
