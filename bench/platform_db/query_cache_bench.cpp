// Reopens one parameterised query 10,000 times with new values, with the statement cache on
// and off, and prints the times and their ratio.
//   query_cache_bench CONNINFO        (bench/platform_db/run.sh starts a cluster for it)

#include "Query.h"

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <cstdio>

namespace {
double run(db::TDatabase& base, bool cache, int times) {
  base.StatementCache = cache;
  db::TQuery q(&base);
  q.SQL.SetText(
      "select codigo_empresa, razao_social, cgc, uf from norva_fis.empresa "
      "where codigo_empresa = :empresa and uf <> :uf order by razao_social");
  QElapsedTimer t;
  t.start();
  long long found = 0;
  for (int i = 0; i < times; ++i) {
    q.Close();
    q.ParamByName("empresa").SetAsInteger(1 + i % 3);
    q.ParamByName("uf").SetAsString(i % 2 ? "XX" : "YY");
    q.Open();
    found += q.RecordCount();
  }
  if (found != times) std::fprintf(stderr, "unexpected row count %lld\n", found);
  return double(t.nsecsElapsed()) / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: query_cache_bench CONNINFO\n");
    return 2;
  }
  PGconn* c = PQconnectdb(argv[1]);
  if (PQstatus(c) != CONNECTION_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(c));
    return 1;
  }
  db::TDatabase base;
  base.SetHandle(c);
  const int times = 10000;
  run(base, true, 200);  // warm-up
  double on = run(base, true, times);
  double off = run(base, false, times);
  std::printf("reopen x%d  cache on: %.3f s (%.1f us each)  cache off: %.3f s (%.1f us each)  off/on ratio: %.2f\n",
              times, on, on * 1e6 / times, off, off * 1e6 / times, off / on);
  base.SetHandle(nullptr);
  PQfinish(c);
  return 0;
}
