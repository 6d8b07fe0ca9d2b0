// Generates one state return of the demo company group for October 2026 through the exporter
// registry the assessment detail screen calls, offscreen, and prints the time it took.
//   bench_returns_export CONNINFO KIND OUT     KIND: gia-sp, gia-0210, gia-ms, gia-mt, sintegra, dma, dime, pgvat, dief
#include "Application.h"
#include "C_Print_Form5.h"
#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "Tavrelib.h"
#include "U_ExportacaoDIEF.h"
#include "U_ExportacaoDIME.h"
#include "U_ExportacaoSintegra.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <libpq-fe.h>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CONNINFO KIND OUT\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  PGconn* conn = PQconnectdb(argv[1]);
  if (PQstatus(conn) != CONNECTION_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(conn));
    return 1;
  }
  const QString kind = QString::fromLatin1(argv[2]);
  struct Caso {
    const char* kind;
    const char* tipo;  // kind of the registry
    int empresa;
    const char* uf;  // the demo company's state for the run, when another
    int apuracao = 0;
  };
  const Caso casos[] = {
      {"gia-sp", "GIA", 3, nullptr},      {"gia-0210", "GIA0210", 1, nullptr},  {"gia-ms", "GIA", 3, "MS"},
      {"gia-mt", "GIA", 3, "MT"},         {"sintegra", "SINTEGRA", 1, nullptr}, {"dma", "DMA", 4, nullptr, 9401},
      {"dime", "DIME", 4, nullptr, 9401}, {"pgvat", "PGVAT", 4, nullptr, 9401}, {"dief", "DIEF", 4, nullptr, 9401}};
  const Caso* caso = nullptr;
  for (const Caso& c : casos)
    if (kind == QLatin1String(c.kind)) caso = &c;
  if (!caso) {
    std::fprintf(stderr, "unknown kind %s\n", argv[2]);
    return 2;
  }
  // the demo has no company in MS or MT: the throwaway database moves company 3 there
  if (caso->uf)
    PQclear(PQexec(conn, QStringLiteral("UPDATE norva_fis.empresa SET uf = '%1' WHERE codigo_empresa = %2")
                             .arg(QLatin1String(caso->uf))
                             .arg(caso->empresa)
                             .toUtf8()
                             .constData()));
  IniciaBiblioteca();
  DBSync(nullptr, conn, nullptr);
  Dialogs().SetScripted(true);
  // a shown form: options as they come, generate, close
  Application().QueueModalAction([](TForm* f) {
    if (auto* s = dynamic_cast<TF_ExportacaoSintegra*>(f)) {
      s->CheckBox1->setChecked(true);
      s->B_Visualiza->Click();
    } else if (dynamic_cast<TF_ExportacaoDIME*>(f) || dynamic_cast<TF_ExportacaoDIEF*>(f)) {
      static_cast<TF_Print_Form5*>(f)->B_Visualiza->Click();
    } else {
      static_cast<TF_Print_Form5*>(f)->B_Imprime->Click();
    }
    static_cast<TF_Print_Form5*>(f)->B_Sair->Click();
  });
  exportadores::Pedido p;
  p.codigoEmpresa = caso->empresa;
  p.idApuracao = caso->apuracao;
  p.versao = QStringLiteral("01");  // the PGVAT layout
  p.dataInicial = QDate(2026, 10, 1);
  p.dataFinal = QDate(2026, 10, 31);
  p.caminhoArquivo = QString::fromLocal8Bit(argv[3]);
  const exportadores::Exportador* e = exportadores::Busca(QString::fromLatin1(caso->tipo));
  QElapsedTimer t;
  t.start();
  int rc = 0;
  try {
    (*e)(p);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "failed: %s\n", ex.what());
    for (const QString& texto : Dialogs().ShownTexts()) std::fprintf(stderr, "  %s\n", texto.toLocal8Bit().constData());
    rc = 1;
  }
  const qint64 ms = t.elapsed();
  QFile f(p.caminhoArquivo);
  const qint64 bytes = f.open(QIODevice::ReadOnly) ? f.size() : 0;
  std::printf("%s: %lld bytes in %lld ms\n", argv[2], static_cast<long long>(bytes), static_cast<long long>(ms));
  LibExit();
  PQfinish(conn);
  return rc;
}
