#!/usr/bin/env bash
# Starts a throwaway cluster with the demo data and runs the statement-cache benchmark.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
dir="/tmp/tavre-bench-pg"
"$here/tests/harness/pgcluster.sh" start "$dir" "$here" >/dev/null
trap '"$here/tests/harness/pgcluster.sh" stop "$dir"' EXIT
psql -X -q -h "$dir/sock" -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
"$here/build/bin/query_cache_bench" "host=$dir/sock dbname=bench user=postgres"
