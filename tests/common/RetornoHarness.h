#pragma once
// The harness of the returns' tests: a fresh database with the folder's fixture, the library
// synchronised on it, the dialogs and modal records cleared, and the exporters reached through
// the registry as the detail screen reaches them.

#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "Form.h"
#include "Golden.h"
#include "LibraryFixture.h"

#include <QDir>
#include <functional>

class RetornoHarness : public LibraryTest {
 protected:
  // fixture: a file under tests/ run after the library is synchronised; empty for none
  explicit RetornoHarness(QString fixture) : fixture_(std::move(fixture)) {}
  void SetUp() override {
    LibraryTest::SetUp();
    sync();
    Application().SetOnException(nullptr);
    Dialogs().Clear();
    Application().ClearModalRecord();
    if (!fixture_.isEmpty())
      fresh->exec(QString::fromUtf8(
          golden::ReadBytes(QDir(qEnvironmentVariable("TAVRE_SOURCE")).filePath("tests/" + fixture_))));
  }
  void TearDown() override {
    Application().ClearModalActions();
    LibraryTest::TearDown();
  }

 public:
  // A run of a company's month (October 2026 unless given) into nome, in the test's artifact folder.
  static exportadores::Pedido pedido(int empresa, const QString& nome, int idApuracao,
                                     const QDate& dataInicial = QDate(2026, 10, 1),
                                     const QDate& dataFinal = QDate(2026, 10, 31)) {
    exportadores::Pedido p;
    p.codigoEmpresa = empresa;
    p.idApuracao = idApuracao;
    p.dataInicial = dataInicial;
    p.dataFinal = dataFinal;
    p.caminhoArquivo = QDir(golden::ArtifactDir()).filePath(nome);
    return p;
  }

 protected:
  // Runs the exporter of a kind for a company and October 2026; returns the file's bytes.
  static QByteArray gera(const QString& tipo, int empresa, const QString& nome, int idApuracao) {
    const exportadores::Pedido p = pedido(empresa, nome, idApuracao);
    const exportadores::Exportador* e = exportadores::Busca(tipo);
    EXPECT_NE(e, nullptr) << tipo.toStdString();
    if (!e) return {};
    (*e)(p);
    return golden::ReadBytes(p.caminhoArquivo);
  }
  // Runs the exporter of a kind with its form, as the detail screen does: acao works the form
  // shown (of class Form), which is closed after; a run that aborts ends silently. The file's bytes.
  template <class Form>
  static QByteArray geraPeloForm(const QString& tipo, const exportadores::Pedido& p,
                                 const std::function<void(Form&)>& acao) {
    Application().QueueModalAction([&](TForm* f) {
      auto* form = qobject_cast<Form*>(f);
      ASSERT_NE(form, nullptr);
      acao(*form);
      f->Close();
    });
    try {
      (*exportadores::Busca(tipo))(p);
    } catch (const EAbort&) {
    }
    return golden::ReadBytes(p.caminhoArquivo);
  }
  static QStringList linhas(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }

  QString fixture_;
};
