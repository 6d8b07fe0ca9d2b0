#!/usr/bin/env bash
# run.sh [ITEMS [RUNS]]: a big month (200,000 document items by default) for the demo company group, made by
# the tests' month generator and assessed and closed as the screen does; the whole 018 export of it (block H
# included) with its time and peak memory, and the time of COPY out of the
# server of the month's document rows, twice: through the EFD item view, and as the plain join of the notes and
# their items (all columns), the real limit; the ratio of the export to each, and the machine's load. Each figure
# is taken RUNS times (3 by default), one round after the other, and the medians are printed last, with the
# server's CPU seconds of the export and of the plain join's COPY beside; then the line writer against fwrite.
set -euo pipefail
itens=${1:-200000}
rodadas=${2:-3}
here=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$here/build" --target efd_export -j6 >/dev/null
# the Guia checker as a command, where it is built
guia=""; cmake --build "$here/build" --target guia_efd -j6 >/dev/null 2>&1 && guia="$here/build/bin/guia_efd"
dir=/tmp/efd-bench-$$
trap 'bash "$here/tests/harness/pgcluster.sh" stop $dir >/dev/null 2>&1; rm -rf $dir' EXIT
bash "$here/tests/harness/pgcluster.sh" start $dir "$here" >/dev/null
psql() { command psql -X -q -v ON_ERROR_STOP=1 -h $dir/sock -U postgres -d bench "$@"; }
command psql -X -q -h $dir/sock -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
psql -v itens=$itens -f "$here/bench/efd/gera_mes.sql"
id=$(psql -A -t -c "SELECT id_apuracao_icms FROM norva_fis.apuracao_icms WHERE codigo_empresa = 1 AND tipo = 'P' AND data_inicial = DATE '2024-10-01'")
"$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" --fecha 1 "$id" 2>&1
# as a month long committed: hint bits and visibility set, statistics taken; no vacuum of it in the
# background, which would land in one round's figures
psql -c "VACUUM ANALYZE"
psql -c "ALTER SYSTEM SET autovacuum = off" -c "SELECT pg_reload_conf()" >/dev/null
out=$dir/efd.txt
carga() { echo "load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"; }
# CPU seconds the cluster has used so far (the server, the sessions it reaped and those alive): what a
# busy machine's other builds do not inflate as much as the elapsed time
cpu() {
  local pm t c k; pm=$(head -1 $dir/data/postmaster.pid)
  sleep 0.5  # the sessions of what just ended gone (a session half gone would be counted nowhere)
  t=$(awk '{print $14 + $15 + $16 + $17}' /proc/$pm/stat)
  for c in $(cat /proc/$pm/task/*/children 2>/dev/null); do k=$(awk '{print $14 + $15}' /proc/$c/stat 2>/dev/null || true); t=$((t + ${k:-0})); done
  echo "scale=2; $t / $(getconf CLK_TCK)" | bc
}
copia() {  # seconds of a COPY of the query to /dev/null, and the server's CPU seconds of it
  local start c0; c0=$(cpu); start=$(date +%s.%N)
  psql -c "\\copy ($1) TO '/dev/null'"
  echo "$(echo "$(date +%s.%N) - $start" | bc) $(echo "$(cpu) - $c0" | bc)"
}
mediana() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
vista="SELECT * FROM norva_fis.v_efd_item_c100 WHERE codigo_empresa IN (SELECT norva_fis.grupo_empresa(1)) AND data_periodo BETWEEN DATE '2024-10-01' AND DATE '2024-10-31'"
plano="SELECT n.*, i.* FROM norva_nfe.nota_fiscal n JOIN norva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal WHERE n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(1)) AND CASE WHEN n.tipo_documento = 0 THEN n.data_saida_entrada ELSE n.data_emissao END BETWEEN DATE '2024-10-01' AND DATE '2024-10-31'"
exps=""; copias=""; planos=""; mems=""; r1=""; r2=""; cexps=""; cplanos=""; r3=""
for r in $(seq "$rodadas"); do
  c0=$(cpu)
  TAVRE_EFD_TEMPOS=1 TAVRE_EFD_BLOCO_H=1 /usr/bin/time -f "%e %M" -o $dir/time "$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" 018 "$out" 1 "$id" >/dev/null 2>$dir/tempos \
    || { grep -v "^@ \| ms$" $dir/tempos >&2; exit 1; }
  read -r secs kb < $dir/time
  cexp=$(echo "$(cpu) - $c0" | bc)
  if [ "$r" = 1 ]; then
    echo "phases:"; grep "^@ " $dir/tempos | sed 's/^@ //' | tr '\n' ';'; echo
    echo "slowest register queries (ms to the first rows; * read ahead on a connection of its own, + declared ahead on the run's):"; grep -v "^@ " $dir/tempos | grep " ms$" | sort -k2 -n -r | head -8 | tr '\n' ';'; echo
    echo "items: $itens  lines: $(wc -l < $out)"
    # the file by the Guia Prático's rules of its edition
    if [ -n "$guia" ]; then
      "$guia" "$out" >$dir/guia || { echo "the 018 file breaks the Guia's rules:"; head -20 $dir/guia; exit 1; }
      echo "Guia checker: the 018 file passes"
    else
      echo "Guia checker: no guia_efd command in this build, the file not judged"
    fi
  fi
  read -r c _ <<< "$(copia "$vista")"; read -r p cp <<< "$(copia "$plano")"
  echo "round $r: export ${secs} s, peak memory $((kb / 1024)) MB; copy of the EFD item view ${c} s (ratio $(echo "scale=2; $secs / $c" | bc)); copy of the plain join ${p} s (ratio $(echo "scale=2; $secs / $p" | bc)); $(carga)"
  echo "  server CPU: export ${cexp} s, copy of the plain join ${cp} s (ratio $(echo "scale=2; $cexp / $cp" | bc))"
  cexps="$cexps $cexp"; cplanos="$cplanos $cp"; r3="$r3 $(echo "scale=3; $cexp / $cp" | bc)"
  exps="$exps $secs"; copias="$copias $c"; planos="$planos $p"; mems="$mems $((kb / 1024))"
  r1="$r1 $(echo "scale=3; $secs / $c" | bc)"; r2="$r2 $(echo "scale=3; $secs / $p" | bc)"
done
echo "medians of $rodadas rounds: export $(echo $exps | mediana) s, peak memory $(echo $mems | mediana) MB; copy of the EFD item view $(echo $copias | mediana) s, ratio export/copy: $(echo $r1 | mediana); copy of the plain join of notes and items $(echo $planos | mediana) s, ratio export/copy: $(echo $r2 | mediana); $(carga)"
echo "medians of the server's CPU: export $(echo $cexps | mediana) s, copy of the plain join $(echo $cplanos | mediana) s, ratio $(echo $r3 | mediana)"
echo "line writer ($(carga)):"
"$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" --linhas 2>/dev/null
