#!/usr/bin/env bash
# run.sh [ITEMS...]: the assessment screen on a big month of the demo company group (200,000 and
# 1,000,000 document items by default, made open by bench/efd/gera_mes.sql): the list's "Altera", "&Apurar",
# the closing and the books, with the seconds and the peak memory of each, the statements that
# took longer than 100 ms (with how many times each ran), and the machine's load.
set -euo pipefail
[ $# -gt 0 ] || set -- 200000 1000000
here=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$here/build" --target assessment_screen -j6 >/dev/null
dir=/tmp/assessment-bench-$$
trap 'bash "$here/tests/harness/pgcluster.sh" stop $dir >/dev/null 2>&1; rm -rf $dir' EXIT
bash "$here/tests/harness/pgcluster.sh" start $dir "$here" >/dev/null
for itens in "$@"; do
  db=bench_$itens
  command psql -X -q -h $dir/sock -U postgres -d postgres -c "CREATE DATABASE $db TEMPLATE norva_template"
  command psql -X -q -v ON_ERROR_STOP=1 -h $dir/sock -U postgres -d $db -v itens=$itens -f "$here/bench/efd/gera_mes.sql"
  command psql -X -q -h $dir/sock -U postgres -d postgres -c "ALTER DATABASE $db SET log_min_duration_statement = 100"
  id=$(command psql -X -A -t -h $dir/sock -U postgres -d $db -c "SELECT id_apuracao_icms FROM norva_fis.apuracao_icms WHERE codigo_empresa = 1 AND tipo = 'P' AND data_inicial = DATE '2024-10-01'")
before=$(wc -l < $dir/server.log)
  echo "== items: $itens  load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
  mkdir -p $dir/out_$itens
  /usr/bin/time -f "whole process: %e s, peak memory %M kB" "$here/build/bin/assessment_screen" "host=$dir/sock user=postgres dbname=$db" 1 "$id" $dir/out_$itens
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "statements over 100 ms (times run, total ms, start of the statement):"
  tail -n +$((before + 1)) $dir/server.log | awk '
    function out() { if (k != "") { n[k]++; t[k] += ms } k = "" }
    /duration: [0-9.]+ ms/ { out(); ms = $0; sub(/.*duration: /, "", ms); sub(/ ms.*/, "", ms)
                             k = $0; sub(/.*duration: [0-9.]+ ms  [^:]*: /, "", k); next }
    /^\t/ && k != "" { l = $0; gsub(/^\t */, " ", l); k = k l; next }
    { out() }
    END { out(); for (s in n) printf "  %3d  %8.0f  %s\n", n[s], t[s], substr(s, 1, 150) }' | sort -k2 -n -r | head -15
done
