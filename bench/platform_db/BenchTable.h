#pragma once
// The benchmarks' table: bench_rows, 1,000,000 rows of 20 columns (numbers, money, texts,
// dates), created once per database.

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline void run(PGconn* c, const char* sql) {
  PGresult* r = PQexec(c, sql);
  if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "%s\n%s", sql, PQerrorMessage(c));
    std::exit(1);
  }
  PQclear(r);
}

inline void ensureTable(PGconn* c, long long rows = 1000000) {
  PGresult* r = PQexec(c, "select count(*) from pg_class where relname = 'bench_rows'");
  const bool exists = PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == '1';
  PQclear(r);
  if (exists) return;
  char sql[2048];
  std::snprintf(sql, sizeof sql,
                "create table public.bench_rows as select g::bigint id, g %% 97 filial, g %% 1000 produto, "
                "g %% 7 + 1 tipo, g %% 12 + 1 mes, 2024 ano, ((g %% 100000) / 100.0)::numeric(14,2) valor, "
                "((g * 7 %% 100000) / 100.0)::numeric(14,2) base, ((g %% 1800) / 100.0)::numeric(5,2) aliquota, "
                "((g * 3 %% 100000) / 100.0)::numeric(14,2) imposto, 'PRODUTO ' || g descricao, "
                "'NF-' || lpad((g %% 999999)::text, 9, '0') documento, substr(md5(g::text), 1, 14) chave, "
                "case when g %% 5 = 0 then null else 'OBS ' || (g %% 50) end observacao, "
                "chr(65 + g %% 26) || chr(65 + g %% 23) uf, date '2024-01-01' + (g %% 365) emissao, "
                "date '2024-01-01' + (g %% 365) + 3 entrada, date '2024-02-01' + (g %% 300) vencimento, "
                "timestamp '2024-01-01 08:00' + (g %% 100000) * interval '37 seconds' registrado, "
                "timestamp '2024-03-01 00:00' + (g %% 5000) * interval '1 minute' alterado "
                "from generate_series(1, %lld) g",
                rows);
  run(c, sql);
  run(c, "alter table public.bench_rows add primary key (id)");
  run(c, "analyze public.bench_rows");
}

}  // namespace bench
