// assessment_screen CONNINFO COMPANY ASSESSMENT OUTDIR: the assessment screen as a user works it,
// offscreen: the list's "Altera" opens the detail screen, "&Apurar" runs the month, "Fechar"
// closes it (reopened first when closed) and the books of ICMS, IPI and ST are printed to PDF.
// Prints the seconds of each step and the process's peak memory after it.
#include "Application.h"
#include "Dialogs.h"
#include "Tavrelib.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_ApuracaoIcmsIPIDetalhe.h"
#include "U_Apuracao_icms_ipi.h"
#include "U_NumEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <cstdio>
#include <libpq-fe.h>

namespace {

// Peak resident memory of the process so far, in MB.
long picoMb() {
  QFile f(QStringLiteral("/proc/self/status"));
  f.open(QIODevice::ReadOnly);
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
  return 0;
}

QElapsedTimer relogio;

void passo(const char* nome) {
  std::printf("%s: %.3f s, peak memory %ld MB\n", nome, relogio.elapsed() / 1000.0, picoMb());
  std::fflush(stdout);
  relogio.restart();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s CONNINFO COMPANY ASSESSMENT OUTDIR\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  PGconn* conn = PQconnectdb(argv[1]);
  if (PQstatus(conn) != CONNECTION_OK) {
    std::fprintf(stderr, "%s", PQerrorMessage(conn));
    return 1;
  }
  const int empresa = atoi(argv[2]), id = atoi(argv[3]);
  const QString saida = QString::fromLocal8Bit(argv[4]);
  IniciaBiblioteca();
  DBSync(nullptr, conn, nullptr);
  Application().SetOnException(
      [](QObject*, const std::exception& e) { std::fprintf(stderr, "error: %s\n", e.what()); });
  std::printf("start: peak memory %ld MB\n", picoMb());

  F_ApuracaoIcmsIPI = TForm::Create<TF_ApuracaoIcmsIPI>(nullptr);
  F_ApuracaoIcmsIPI->Show();
  TF_ApuracaoIcmsIPI* lista = F_ApuracaoIcmsIPI;
  if (!lista->QryEmpresa.Locate(QStringLiteral("CODIGO_EMPRESA"), db::Variant(empresa)) ||
      !lista->MainTable.Locate(QStringLiteral("ID_APURACAO_ICMS"), db::Variant(id))) {
    std::fprintf(stderr, "no assessment %d of company %d in the list\n", id, empresa);
    return 1;
  }
  QDateTime inicio, fim;
  int rc = 0;
  relogio.start();
  Application().QueueModalAction([&](TForm* f) {
    auto* d = static_cast<TF_ApuracaoIcmsIPIDetalhe*>(f);
    QApplication::processEvents();
    passo("open (Altera)");
    std::printf("  item rows read at opening: exits %d, entries %d\n", d->Q_NotaSaidaICMS.RowsFetched(),
                d->Q_NotaEntradaICMS.RowsFetched());
    try {
      if (d->btnReabrir->text() == QLatin1String("Reabrir")) {
        for (int i = 0; i < 4; ++i) Dialogs().QueueAnswer(mrYes);
        d->btnReabrir->click();
        Dialogs().Clear();
        relogio.restart();
      }
      d->btnApurar->click();
      QApplication::processEvents();
      passo("run (&Apurar)");
      // the payment fields the closing asks for
      auto paga = [](db::TQuery& q) {
        q.FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS")).SetAsInteger(1);
        q.FieldByName(QStringLiteral("CODIGO_RECEITA_EFD")).SetAsString(QStringLiteral("046-2"));
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER"))
            .SetAsDateTime(QDateTime(QDate(2026, 11, 20), QTime()));
      };
      paga(*d->MainTable);
      for (db::TQuery* q : {&d->Q_ResumoIcmsST, &d->Q_ResumoDIFAL, &d->Q_ResumoFCP})
        for (q->First(); !q->Eof(); q->Next()) {
          q->Edit();
          paga(*q);
          q->Post();
        }
      relogio.restart();
      for (int i = 0; i < 4; ++i) Dialogs().QueueAnswer(mrYes);
      d->btnReabrir->click();
      QApplication::processEvents();
      passo("close (Fechar)");
      if (d->btnReabrir->text() != QLatin1String("Reabrir"))
        std::fprintf(stderr, "not closed: %s\n", qPrintable(Dialogs().ShownTexts().join(QStringLiteral(" / "))));
      inicio = d->MainTable->FieldByName(QStringLiteral("DATA_INICIAL")).AsDateTime();
      fim = d->MainTable->FieldByName(QStringLiteral("DATA_FINAL")).AsDateTime();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "error: %s / %s\n", e.what(),
                   qPrintable(Dialogs().ShownTexts().join(QStringLiteral(" / "))));
      rc = 1;
    } catch (...) {
      std::fprintf(stderr, "aborted: %s\n", qPrintable(Dialogs().ShownTexts().join(QStringLiteral(" / "))));
      rc = 1;
    }
    if (d->MainTable->State() != db::TDataSetState::dsBrowse) d->MainTable->Cancel();
    relogio.restart();
    d->B_Sair->click();
  });
  lista->B_Altera->click();
  Application().ClearModalActions();
  passo("leave the screen (Sair)");

  // the books of the month, as the detail screen's print button opens them
  auto* livros = TForm::Create<TF_Apuracao_icms_ipi>(nullptr);
  F_Apuracao_icms_ipi = livros;
  livros->DataInicial = inicio;
  livros->DataFinal = fim;
  livros->CodigoEmpresa = empresa;
  livros->CodigoApuracao = id;
  livros->Show();
  livros->NumLivro->SetValue(1);
  livros->NumFolha->SetValue(2);
  for (QCheckBox* c : {livros->chkICMS, livros->chkIPI, livros->chkST}) c->setChecked(true);
  livros->PrintDialog1.Printer.setOutputFormat(QPrinter::PdfFormat);
  livros->PrintDialog1.Printer.setOutputFileName(saida + QStringLiteral("/livros.pdf"));
  for (int i = 0; i < 3; ++i) Dialogs().QueueAnswer(mrOk);
  relogio.restart();
  try {
    livros->B_Imprime->click();
  } catch (...) {
    std::fprintf(stderr, "books: %s\n", qPrintable(Dialogs().ShownTexts().join(QStringLiteral(" / "))));
    rc = 1;
  }
  passo("books (ICMS, IPI, ST)");
  livros->Free();
  F_Apuracao_icms_ipi = nullptr;
  F_ApuracaoIcmsIPI->Free();
  F_ApuracaoIcmsIPI = nullptr;
  LibExit();
  PQfinish(conn);
  return rc;
}
