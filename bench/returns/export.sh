#!/usr/bin/env bash
# Generates a state return of the demo company group for October 2026 on a throwaway cluster
# with the demo data, through the exporters' registry the detail screen calls (offscreen), and
# prints the time.   bench/returns/export.sh KIND OUT [ITEMS [RUNS]]
#   KIND: gia-sp, gia-0210, gia-ms, gia-mt, sintegra, dma, dime, pgvat, dief
#   ITEMS: the big month of bench/efd/gera_mes.sql (ITEMS document items of company 1) added to
#   October 2026 of the demo data; RUNS: how many times the return is generated (default 1), each run's time and
#   the median printed with the machine's load before and after.
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 4 ] || { echo "usage: $0 KIND OUT [ITEMS [RUNS]]" >&2; exit 2; }
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "$2")
itens=${3:-}
runs=${4:-1}
dir="/tmp/tavre-bench-returns-pg-$$"   # one cluster per run: runs side by side do not meet
"$here/tests/harness/pgcluster.sh" start "$dir" "$here" >/dev/null
trap '"$here/tests/harness/pgcluster.sh" stop "$dir"; rm -rf "$dir"' EXIT
psql -X -q -h "$dir/sock" -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
if [ -n "$itens" ]; then
  psql -X -q -v ON_ERROR_STOP=1 -h "$dir/sock" -U postgres -d bench -v itens="$itens" -v mes=2026-10-01 -f "$here/bench/efd/gera_mes.sql"
  echo "items: $itens"
fi
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "load before: $(load) on $(nproc) cores"
times=()
for ((i = 1; i <= runs; i++)); do
  line=$("$here/build/bin/bench_returns_export" "host=$dir/sock dbname=bench user=postgres" "$1" "$out")
  echo "$line"
  times+=("$(sed -E 's/.* in ([0-9]+) ms$/\1/' <<<"$line")")
done
echo "load after: $(load)"
if [ "$runs" -gt 1 ]; then
  echo "median: $(printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {print (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2)}') ms over $runs runs"
fi
