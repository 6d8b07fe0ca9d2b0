// Reads 200,000 rows of 20 columns: a plain libpq loop, a forward-only query (outside and
// inside a transaction) and a scrollable query, each in a child process of its own, and prints
// the time and the peak memory of each; the forward-only read again with 1,000,000 rows to
// show its memory stays flat.
//   stream_bench CONNINFO        (bench/platform_db/run.sh starts a cluster for it)

#include "BenchTable.h"
#include "Query.h"

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* kQuery = "select * from public.bench_rows where id <= :n";
volatile long long g_sink = 0;  // keeps the reads from being optimised away

long rssKb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  char line[256];
  long kb = 0;
  while (f && std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atol(line + 6);
  if (f) std::fclose(f);
  return kb;
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Every value of every row, as text.
long long plainLoop(PGconn* c, long long n) {
  const std::string limit = std::to_string(n);
  const char* values[1] = {limit.c_str()};
  PGresult* r =
      PQexecParams(c, "select * from public.bench_rows where id <= $1", 1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(c));
    std::exit(1);
  }
  long long sink = 0;
  const int rows = PQntuples(r), cols = PQnfields(r);
  for (int i = 0; i < rows; ++i)
    for (int k = 0; k < cols; ++k)
      if (!PQgetisnull(r, i, k)) sink += PQgetlength(r, i, k) + PQgetvalue(r, i, k)[0];
  PQclear(r);
  g_sink = sink;
  return rows;
}

// Every field of every row through the query's fields (each value converted to its type).
long long queryLoop(db::TDatabase& base, long long n, bool forward, bool transaction) {
  if (transaction) base.StartTransaction();
  db::TQuery q(&base);
  q.UniDirectional = forward;
  q.SQL.SetText(kQuery);
  q.ParamByName("n").SetAsInteger(n);
  long long rows = 0, sink = 0;
  for (q.Open(); !q.Eof(); q.Next()) {
    ++rows;
    for (int k = 0; k < q.FieldCount(); ++k) sink += q.Fields(k).IsNull();
  }
  q.Close();
  if (transaction) base.Commit();
  g_sink = sink;
  return rows;
}

int child(const char* conninfo, const std::string& mode, long long n) {
  PGconn* c = PQconnectdb(conninfo);
  if (PQstatus(c) != CONNECTION_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(c));
    return 1;
  }
  db::TDatabase base;
  base.SetHandle(c);
  const long before = rssKb();
  QElapsedTimer t;
  t.start();
  long long rows = mode == "libpq" ? plainLoop(c, n) : queryLoop(base, n, mode != "scroll", mode == "forward-tx");
  const double secs = double(t.nsecsElapsed()) / 1e9;
  std::printf("%.3f %ld %ld %lld\n", secs, before, peakKb(), rows);
  base.SetHandle(nullptr);
  PQfinish(c);
  return 0;
}

struct Figures {
  double secs = 0;
  long before = 0, peak = 0;
  long long rows = 0;
};

// Runs one measure in a fresh process, so that each peak is its own.
Figures measure(const char* self, const char* conninfo, const char* mode, long long n) {
  int fd[2];
  if (pipe(fd) != 0) std::exit(1);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    const std::string count = std::to_string(n);
    execl(self, self, conninfo, "--child", mode, count.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fd[1]);
  char buf[256] = {};
  ssize_t got = read(fd[0], buf, sizeof buf - 1);
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Figures f;
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(buf, "%lf %ld %ld %lld", &f.secs, &f.before, &f.peak, &f.rows) != 4) {
    std::fprintf(stderr, "measure %s %lld failed\n", mode, n);
    std::exit(1);
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: stream_bench CONNINFO\n");
    return 2;
  }
  if (argc == 5 && std::strcmp(argv[2], "--child") == 0) return child(argv[1], argv[3], std::atoll(argv[4]));
  PGconn* c = PQconnectdb(argv[1]);
  if (PQstatus(c) != CONNECTION_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(c));
    return 1;
  }
  bench::ensureTable(c);
  PQfinish(c);
  const char* self = "/proc/self/exe";
  std::string exe(4096, '\0');
  ssize_t len = readlink(self, exe.data(), exe.size() - 1);
  if (len > 0) exe.resize(size_t(len));

  measure(exe.c_str(), argv[1], "libpq", 200000);  // warm-up: table in the server's cache
  std::printf("read of 200,000 rows x 20 columns (every value read), one process each:\n");
  std::printf("  %-34s %8s %10s %12s %10s\n", "", "seconds", "vs libpq", "peak MB", "grew MB");
  Figures base;
  for (const char* mode : {"libpq", "forward", "forward-tx", "scroll"}) {
    Figures best;
    for (int i = 0; i < 3; ++i) {  // the best of three
      Figures f = measure(exe.c_str(), argv[1], mode, 200000);
      if (i == 0 || f.secs < best.secs) best = f;
    }
    if (std::strcmp(mode, "libpq") == 0) base = best;
    const char* label = std::strcmp(mode, "libpq") == 0        ? "plain libpq loop (whole result)"
                        : std::strcmp(mode, "forward") == 0    ? "forward-only, outside a transaction"
                        : std::strcmp(mode, "forward-tx") == 0 ? "forward-only, in a transaction"
                                                               : "scrollable query";
    std::printf("  %-34s %8.3f %9.2fx %12.1f %10.1f\n", label, best.secs, best.secs / base.secs, best.peak / 1024.0,
                (best.peak - best.before) / 1024.0);
  }
  std::printf("peak memory by size (MB):\n");
  std::printf("  %-34s %12s %12s\n", "", "200,000", "1,000,000");
  for (const char* mode : {"forward", "forward-tx", "libpq"}) {
    Figures small = measure(exe.c_str(), argv[1], mode, 200000);
    Figures big = measure(exe.c_str(), argv[1], mode, 1000000);
    if (big.rows != 1000000) std::fprintf(stderr, "%s read %lld rows\n", mode, big.rows);
    std::printf("  %-34s %12.1f %12.1f\n", mode, small.peak / 1024.0, big.peak / 1024.0);
  }
  return 0;
}
