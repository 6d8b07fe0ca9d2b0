#pragma once
// The assessment detail screen as the user reaches it: the list form shows the company, its
// assessment is located and "Altera" opens the detail form modally. Tests of the screen derive
// from this set-up; the fixture of a test loads before the library takes the connection.
#include "Dialogs.h"
#include "FechaApuracao.h"
#include "LibraryFixture.h"
#include "U_ApuracaoIcmsIPI.h"
#include "U_ApuracaoIcmsIPIDetalhe.h"

#include <QFile>
#include <functional>
#include <utility>
#include <vector>

class DetalheApuracaoTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    for (const QString& sql : Fixture()) fresh->exec(sql);
    sync();
    Application().SetOnException(nullptr);
    Dialogs().Clear();
    Application().ClearModalRecord();
  }
  void TearDown() override {
    Application().ClearModalActions();
    fechaLista();
    LibraryTest::TearDown();
  }
  // The test's own rows, in order.
  virtual QStringList Fixture() const { return {}; }
  static QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  }
  QString banco(const QString& sql) { return fresh->value(sql); }
  // The next opening reads the list's rows again.
  void fechaLista() {
    if (F_ApuracaoIcmsIPI) F_ApuracaoIcmsIPI->Free();
    F_ApuracaoIcmsIPI = nullptr;
  }
  // Opens assessment id of the company in the detail form (through "Altera" of the list, which
  // stays open for the next call) and runs fn on it; an edit left pending is cancelled.
  void comDetalhe(int id, const std::function<void(TF_ApuracaoIcmsIPIDetalhe*)>& fn, int empresa) {
    if (!F_ApuracaoIcmsIPI) {
      F_ApuracaoIcmsIPI = TForm::Create<TF_ApuracaoIcmsIPI>(nullptr);
      F_ApuracaoIcmsIPI->Show();
    }
    TF_ApuracaoIcmsIPI* lista = F_ApuracaoIcmsIPI;
    ASSERT_TRUE(lista->QryEmpresa.Locate(QStringLiteral("CODIGO_EMPRESA"), db::Variant(empresa)));
    ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("ID_APURACAO_ICMS"), db::Variant(id)));
    Application().QueueModalAction([&fn](TForm* f) {
      auto* d = static_cast<TF_ApuracaoIcmsIPIDetalhe*>(f);
      fn(d);
      if (d->MainTable->State() != db::TDataSetState::dsBrowse) d->MainTable->Cancel();
      d->B_Sair->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(Application().PendingModalActions(), 0);
  }
};
