#!/usr/bin/env bash
# export.sh CODE OUT: the EFD file of layout CODE for the demo company group's month of that
# layout (inside the layout's edition), on a throwaway cluster with the demo data, with the
# inventory in block H (the month's assessment asks for block K and the company for the 1010
# registers); prints the time.
set -euo pipefail
code=${1:?layout code}; out=${2:?output file}
case "$code" in
  002) mes=2009-05-01 ;; 003) mes=2010-05-01 ;; 004) mes=2011-05-01 ;; 005) mes=2012-03-01 ;; 006) mes=2012-09-01 ;;
  007) mes=2013-06-01 ;; 008) mes=2014-06-01 ;; 009) mes=2015-06-01 ;; 010) mes=2016-06-01 ;; 011) mes=2017-06-01 ;;
  012) mes=2018-06-01 ;; 013) mes=2019-06-01 ;; 014) mes=2020-06-01 ;; 015) mes=2021-06-01 ;; 016) mes=2022-06-01 ;;
  017) mes=2023-06-01 ;; 018) mes=2024-06-01 ;;
  *) echo "no demo month of layout $code" >&2; exit 1 ;;
esac
here=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$here/build" --target efd_export -j6 >/dev/null
dir=/tmp/efd-bench-$$
trap 'bash "$here/tests/harness/pgcluster.sh" stop $dir >/dev/null 2>&1; rm -rf $dir' EXIT
bash "$here/tests/harness/pgcluster.sh" start $dir "$here" >/dev/null
psql -X -q -h $dir/sock -U postgres -d postgres -c "CREATE DATABASE bench TEMPLATE norva_template"
id=$(psql -X -A -t -h $dir/sock -U postgres -d bench -c "
  SELECT a.id_apuracao_icms FROM norva_fis.apuracao_icms a
   WHERE a.codigo_empresa = 1 AND a.tipo = 'P' AND a.data_inicial = '$mes' AND a.data_fechamento IS NOT NULL
     AND substr(norva_fis_pkg_apuracao_icms.buscaversaoefdfiscal(a.data_inicial), 1, 3) = '$code'")
[ -n "$id" ] || { echo "no closed assessment of $mes for layout $code in the demo data" >&2; exit 1; }
TAVRE_EFD_BLOCO_H=1 "$here/build/bin/efd_export" "host=$dir/sock user=postgres dbname=bench" "$code" "$out" 1 "$id"
