#!/usr/bin/env bash
# Generates a state return of the demo company group for October 2026 on a throwaway cluster
# with the demo data, through the exporters' registry the detail screen calls (offscreen), and
# prints the time.   bench/returns/export.sh KIND OUT   (KIND: gia-sp, gia-0210, gia-ms, gia-mt, sintegra, dma, dime,
# pgvat, dief)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 KIND OUT" >&2; exit 2; }
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "$2")
dir="/tmp/tavre-bench-returns-pg-$$"   # one cluster per run: runs side by side do not meet
"$here/tests/harness/pgcluster.sh" start "$dir" "$here" >/dev/null
trap '"$here/tests/harness/pgcluster.sh" stop "$dir"; rm -rf "$dir"' EXIT
psql -X -q -h "$dir/sock" -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
"$here/build/bin/bench_returns_export" "host=$dir/sock dbname=bench user=postgres" "$1" "$out"
