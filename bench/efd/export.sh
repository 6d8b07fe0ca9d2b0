#!/usr/bin/env bash
# export.sh CODE OUT: the EFD file of layout CODE for the demo company group's assessment in a
# period of that layout, on a throwaway cluster with the demo data; prints the time.
set -euo pipefail
code=${1:?layout code}; out=${2:?output file}
here=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$here/build" --target efd_export -j6 >/dev/null
dir=/tmp/efd-bench-$$
trap 'bash "$here/tests/harness/pgcluster.sh" stop $dir >/dev/null 2>&1; rm -rf $dir' EXIT
bash "$here/tests/harness/pgcluster.sh" start $dir "$here" >/dev/null
psql -X -q -h $dir/sock -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
id=$(psql -X -A -t -h $dir/sock -U postgres -d bench -c "
  SELECT a.id_apuracao_icms FROM norva_fis.apuracao_icms a
   WHERE a.codigo_empresa = 1 AND a.tipo = 'P'
     AND substr(norva_fis_pkg_apuracao_icms.buscaversaoefdfiscal(a.data_inicial), 1, 3) = '$code'
   ORDER BY (SELECT count(*) FROM norva_nfe.nota_fiscal n WHERE n.codigo_empresa = 1
              AND n.data_emissao BETWEEN a.data_inicial AND a.data_final) DESC, a.data_inicial DESC LIMIT 1")
[ -n "$id" ] || { echo "no assessment of layout $code in the demo data" >&2; exit 1; }
"$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" "$code" "$out" 1 "$id"
