#!/usr/bin/env bash
# export.sh CODE OUT: the EFD file of layout CODE for the demo company group's month of that
# layout (norva_fis.efd_mes_demo, inside the layout's edition), on a throwaway cluster with the
# demo data, with the inventory in block H (the month's assessment asks for block K and the
# company for the 1010 registers); prints the time, then judges the file by the Guia's rules of
# its edition (guia_efd: each broken rule with its line; exit 1 when any).
set -euo pipefail
code=${1:?layout code}; out=${2:?output file}
[[ "$code" =~ ^[0-9]{3}$ ]] || { echo "layout code: three digits" >&2; exit 1; }
here=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$here/build" --target efd_export guia_efd -j6 >/dev/null
dir=/tmp/efd-bench-$$
trap 'bash "$here/tests/harness/pgcluster.sh" stop $dir >/dev/null 2>&1; rm -rf $dir' EXIT
bash "$here/tests/harness/pgcluster.sh" start $dir "$here" >/dev/null
psql -X -q -h $dir/sock -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
# the layout's demo month (norva_fis.efd_mes_demo) and its closed assessment of company 1
id=$(psql -X -A -t -h $dir/sock -U postgres -d bench -c "
  SELECT a.id_apuracao_icms FROM norva_fis.efd_mes_demo m
    JOIN norva_fis.apuracao_icms a ON a.data_inicial = m.data_inicial
   WHERE m.codigo = '$code' AND a.codigo_empresa = 1 AND a.tipo = 'P' AND a.data_fechamento IS NOT NULL
     AND substr(norva_fis_pkg_apuracao_icms.buscaversaoefdfiscal(a.data_inicial), 1, 3) = m.codigo")
[ -n "$id" ] || { echo "no closed demo assessment of layout $code" >&2; exit 1; }
TAVRE_EFD_BLOCO_H=1 "$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" "$code" "$out" 1 "$id"
"$here/build/bin/guia_efd" "$out"
