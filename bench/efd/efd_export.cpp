// efd_export CONNINFO LAYOUT OUT COMPANY ASSESSMENT: the EFD file of one assessment, offscreen,
// through the exporter registered for the layout; prints the time of the run.
#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "Tavrelib.h"
#include "U_ExportacaoEFD316.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <libpq-fe.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 6) {
    std::fprintf(stderr, "usage: efd_export CONNINFO LAYOUT OUT COMPANY ASSESSMENT\n");
    return 2;
  }
  QApplication app(argc, argv);
  PGconn* conn = PQconnectdb(argv[1]);
  if (PQstatus(conn) != CONNECTION_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(conn));
    return 1;
  }
  IniciaBiblioteca();
  DBSync(nullptr, conn, nullptr);
  PGresult* r = PQexec(conn, (QByteArray("select data_inicial::date, data_final::date from norva_fis.apuracao_icms where id_apuracao_icms = ") + argv[5]).constData());
  if (PQntuples(r) != 1) {
    std::fprintf(stderr, "no assessment %s\n", argv[5]);
    return 1;
  }
  const QDate ini = QDate::fromString(PQgetvalue(r, 0, 0), Qt::ISODate), fim = QDate::fromString(PQgetvalue(r, 0, 1), Qt::ISODate);
  PQclear(r);
  if (!exportadores::Busca(argv[2])) {
    std::fprintf(stderr, "no exporter for layout %s\n", argv[2]);
    return 1;
  }
  // the exporter's form as the dispatch creates it; the run is its generate button
  QElapsedTimer t;
  t.start();
  auto* f = TForm::Create<TF_ExportacaoEFD316>(nullptr, atoi(argv[4]), atoi(argv[5]), 0, ini, fim, QString::fromLocal8Bit(argv[3]),
                                               db::Variant::null());
  Dialogs().QueueAnswer(mrNo);
  int rc = 0;
  try {
    f->B_ImprimeClick(nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    rc = 1;
  }
  f->Free();
  std::printf("export %s: %.3f s\n", argv[2], t.elapsed() / 1000.0);
  LibExit();
  PQfinish(conn);
  return rc;
}
