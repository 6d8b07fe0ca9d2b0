// Walking, summing and exporting a scrollable query, at growing sizes, to show each is linear
// (the time a row stays flat): a walk with a data source attached, a walk with a grid, a grid
// footer's sum, and the grid's export to .xlsx and .xls (.xls holds at most 65,536 rows).
//   navigation_bench CONNINFO    (bench/platform_db/run.sh starts a cluster for it)

#include "BenchTable.h"
#include "DBGrid.h"
#include "QueryDataSource.h"
#include "Workbook.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

volatile double g_sink = 0;

double seconds(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e9;
}

void openRows(db::TQuery& q, int rows) {
  q.Close();
  q.SQL.SetText("select id, valor from public.bench_rows where id <= :n order by id");
  q.ParamByName("n").SetAsInteger(rows);
  q.Open();
}

void line(const char* what, int rows, double secs) {
  std::printf("  %-30s %9d rows %9.3f s %8.2f us/row\n", what, rows, secs, secs * 1e6 / rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: navigation_bench CONNINFO\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  PGconn* c = PQconnectdb(argv[1]);
  if (PQstatus(c) != CONNECTION_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(c));
    return 1;
  }
  bench::ensureTable(c);
  db::TDatabase base;
  base.SetHandle(c);
  QTemporaryDir out;
  const int sizes[] = {50000, 100000, 200000};

  std::printf("walk with a data source attached (First..Next, one field read a row):\n");
  for (int n : sizes) {
    db::TQuery q(&base);
    openRows(q, n);
    TQueryDataSource ds(&q);
    long moves = 0;
    QObject::connect(&ds, &DataSource::RowChanged, [&](int) { ++moves; });
    line("query walk", n, seconds([&] {
           double s = 0;
           for (q.First(); !q.Eof(); q.Next()) s += q.Fields(1).AsFloat();
           g_sink = s + double(moves);
         }));
  }

  std::printf("walk with a grid on the query:\n");
  for (int n : sizes) {
    db::TQuery q(&base);
    openRows(q, n);
    TQueryDataSource ds(&q);
    TDBGrid grid(nullptr, QStringLiteral("Grade"));
    grid.resize(600, 400);
    grid.SetDataSource(&ds);
    line("grid walk", n, seconds([&] {
           double s = 0;
           for (ds.First(); !q.Eof(); q.Next()) s += ds.Value(1).toDouble();
           g_sink = s;
         }));
  }

  std::printf("grid footer sum:\n");
  for (int n : sizes) {
    db::TQuery q(&base);
    openRows(q, n);
    TQueryDataSource ds(&q);
    TDBGrid grid(nullptr, QStringLiteral("Grade"));
    TColumn id, valor;
    id.FieldName = QStringLiteral("ID");
    valor.FieldName = QStringLiteral("VALOR");
    valor.HasFooter = true;
    valor.Footer = Summary::Sum;
    valor.FooterFormat = QStringLiteral(",0.00");
    grid.SetColumns({id, valor});
    grid.SetDataSource(&ds);
    line("footer sum", n, seconds([&] { g_sink = grid.FooterText(1).size(); }));
  }

  std::printf("export of the grid (2 columns):\n");
  for (const bool xls : {false, true}) {
    const int exportSizes[] = {16000, 32000, 65000};
    for (int k = 0; k < 3; ++k) {
      const int n = xls ? exportSizes[k] : sizes[k];
      db::TQuery q(&base);
      openRows(q, n);
      TQueryDataSource ds(&q);
      TDBGrid grid(nullptr, QStringLiteral("Grade"));
      grid.SetDataSource(&ds);
      const QString path = out.filePath(xls ? QStringLiteral("grade.xls") : QStringLiteral("grade.xlsx"));
      line(xls ? "XLS export" : "XLSX export", n, seconds([&] {
             const Workbook book = WorkbookFromGrid(grid, QStringLiteral("Planilha1"));
             xls ? book.SaveXls(path) : book.SaveXlsx(path);
           }));
    }
  }
  base.SetHandle(nullptr);
  PQfinish(c);
  return 0;
}
