#!/usr/bin/env bash
# run.sh [ITEMS]: a big month (200,000 document items by default) for the demo company group,
# the whole 018 export of it (block H included) with its time and peak memory, and the time of COPY out of the
# server of the month's document rows, twice: through the EFD item view, and as the plain join of the notes and
# their items (all columns), the real limit; the ratio of the export to each, and the machine's load.
set -euo pipefail
itens=${1:-200000}
here=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$here/build" --target efd_export -j6 >/dev/null
dir=/tmp/efd-bench-$$
trap 'bash "$here/tests/harness/pgcluster.sh" stop $dir >/dev/null 2>&1; rm -rf $dir' EXIT
bash "$here/tests/harness/pgcluster.sh" start $dir "$here" >/dev/null
psql() { command psql -X -q -v ON_ERROR_STOP=1 -h $dir/sock -U postgres -d bench "$@"; }
command psql -X -q -h $dir/sock -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
psql -v itens=$itens -f "$here/bench/efd/gera_mes.sql"
id=$(psql -A -t -c "SELECT id_apuracao_icms FROM norva_fis.apuracao_icms WHERE codigo_empresa = 1 AND tipo = 'P' AND data_inicial = DATE '2026-10-01'")
out=$dir/efd.txt
TAVRE_EFD_TEMPOS=1 TAVRE_EFD_BLOCO_H=1 /usr/bin/time -f "%e %M" -o $dir/time "$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" 018 "$out" 1 "$id" >/dev/null 2>$dir/tempos
echo "phases:"; grep "^@ " $dir/tempos | sed 's/^@ //' | tr '\n' ';'; echo
echo "slowest register queries (ms to the first rows):"; grep -v "^@ " $dir/tempos | grep " ms$" | sort -k2 -n -r | head -8 | tr '\n' ';'; echo
read -r secs kb < $dir/time
start=$(date +%s.%N)
psql -c "\\copy (SELECT * FROM norva_fis.v_efd_item_c100 WHERE codigo_empresa IN (SELECT norva_fis.grupo_empresa(1)) AND data_periodo BETWEEN DATE '2026-10-01' AND DATE '2026-10-31') TO '/dev/null'"
copy=$(echo "$(date +%s.%N) - $start" | bc)
start=$(date +%s.%N)
psql -c "\\copy (SELECT n.*, i.* FROM norva_nfe.nota_fiscal n JOIN norva_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal WHERE n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(1)) AND CASE WHEN n.tipo_documento = 0 THEN n.data_saida_entrada ELSE n.data_emissao END BETWEEN DATE '2026-10-01' AND DATE '2026-10-31') TO '/dev/null'"
plano=$(echo "$(date +%s.%N) - $start" | bc)
echo "items: $itens  lines: $(wc -l < $out)  load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "export: ${secs} s, peak memory $((kb / 1024)) MB"
echo "copy of the EFD item view: ${copy} s; ratio export/copy: $(echo "scale=2; $secs / $copy" | bc)"
echo "copy of the plain join of notes and items: ${plano} s; ratio export/copy: $(echo "scale=2; $secs / $plano" | bc)"
"$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" --linhas 2>/dev/null
