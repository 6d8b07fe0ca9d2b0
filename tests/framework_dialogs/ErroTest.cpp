#include "DialogsFixture.h"
#include "U_InconsistenciaContabilizacao.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"

#include <QClipboard>
#include <QDir>
#include "U_NORVA.h"
#include <QFile>
#include <QProcess>

namespace {

using ErroTest = DialogsTest;

// A statement of a handler that the database refuses.
void insereEmpresaRepetida() {
  db::TQuery q;
  q.SQL.SetText("insert into norva_fis.empresa (codigo_empresa, razao_social) values (1, 'Repetida')");
  q.ExecSQL();
}

TEST_F(ErroTest, DatabaseErrorShowsTheTextOfTheMessageFunction) {
  QString mostrado, copiado;
  Application().QueueModalAction([&](TForm* f) {
    EXPECT_EQ(f, F_Erro);
    mostrado = F_Erro->Memo1->toPlainText();
    F_Erro->Copiarinformaestcnicas1->Click();
    copiado = QApplication::clipboard()->text();
    tecla(F_Erro->Memo1, Qt::Key_Return);  // Enter closes
  });
  EXPECT_FALSE(Guarded(nullptr, insereEmpresaRepetida));
  EXPECT_EQ(mostrado, "Registro já cadastrado!");
  EXPECT_TRUE(F_Erro->MensagemTecnica().startsWith("duplicate key value violates unique constraint"));
  EXPECT_TRUE(F_Erro->MensagemTecnica().contains("SQLSTATE: 23505"));
  EXPECT_EQ(copiado,
            "****** Mensagem Exibida ******\r\nRegistro já cadastrado!\r\n\r\n"
            "****** Mensagem Técnica ******\r\n" +
                F_Erro->MensagemTecnica());
  EXPECT_FALSE(F_Erro->isVisible());
}

TEST_F(ErroTest, PlainExceptionAndSilentAbort) {
  Application().QueueModalAction([](TForm*) {
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), "Período já fechado: O'Brien");
    F_Erro->SpeedButton1->Click();
  });
  Guarded(nullptr, [] { throw Exception("Período já fechado: O'Brien"); });
  Guarded(nullptr, [] { Abort(); });
  EXPECT_EQ(Application().ModalFormsShown(), QStringList({"F_Erro"}));
  EXPECT_TRUE(Dialogs().Shown().isEmpty());
}

TEST_F(ErroTest, DatabaseThatCannotAnswerShowsTheRawMessage) {
  db::TDatabase& base = DataModule_Library->Database1;
  base.StartTransaction();
  try {
    insereEmpresaRepetida();
  } catch (const std::exception&) {
  }
  // the session's transaction is now aborted: the message function cannot run
  Application().QueueModalAction([](TForm*) {
    EXPECT_TRUE(F_Erro->Memo1->toPlainText().startsWith("Falha"));
    F_Erro->Close();
  });
  Guarded(nullptr, [] { throw Exception("Falha ao gravar"); });
  base.Rollback();
}

TEST_F(ErroTest, AccountingErrorShowsItsInconsistenciesAndClearsThem) {
  fresh->exec(
      "insert into norva_fis.lancamento_contabil_online values"
      " (1, 1, '2026-11-03', '3526', 'NFE', '1001', 1101, 9999, 150.00, 0),"
      " (2, 1, '2026-11-04', '3527', 'NFE', '1002', 1101, 1102, 0, 0),"
      " (3, 1, '2026-11-05', '3528', 'NFE', '1003', 1101, 1102, 80.00, 0),"
      " (4, 3, '2026-11-05', '4200', 'CTE', '77', null, 1102, 10.00, 0)");
  DataModule_Library->SetEmpresa(1);
  QStringList descricoes;
  QString total;
  Application().QueueModalAction([&](TForm* f) {
    EXPECT_EQ(f->objectName(), "F_ProcessarContabilizacaoInconsistencia");
    auto* lista = F_ProcessarContabilizacaoInconsistencia;
    EXPECT_EQ(lista->Caption(), "Inconsistências Contábeis");
    for (int r = 0; r < lista->DS_Inconsistencia->RecordCount(); ++r)
      descricoes << lista->DS_Inconsistencia->TextAt(r, lista->DS_Inconsistencia->FieldIndex("DESCRICAO"));
    total = lista->cxGrid1->FooterText(0);
    EXPECT_EQ(lista->sEmpresaContabil, NomeEmpresa(1));
    EXPECT_FALSE(lista->sEmpresaContabil.isEmpty());
    // the printed list
    const QString pasta = QString::fromLocal8Bit(qgetenv("TAVRE_ARTIFACTS")) + "/framework_dialogs_tests";
    QDir().mkpath(pasta);
    const QString pdf = pasta + "/inconsistencias.pdf";
    lista->Relatorio.PrintToPdf(pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(texto.contains(NomeEmpresa(1)));
    EXPECT_TRUE(texto.contains("Conta contábil de crédito 9999 não cadastrada."));
    ativa(lista);
    tecla(lista->cxGrid1, Qt::Key_Escape);  // Esc closes a single form
  });
  Guarded(nullptr, [] { throw Exception("ORA-20001: Erro na integração CTB_ONLINE do documento 1001"); });
  EXPECT_EQ(descricoes, QStringList({"Conta contábil de crédito 9999 não cadastrada.",
                                     "Valor do lançamento deve ser maior que zero."}));
  EXPECT_EQ(total, "Total:2");
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
  EXPECT_EQ(fresh->value("select count(*) from norva_fis.inconsistencia_contabilizacao_dados"), "0");
  EXPECT_EQ(Application().ModalFormsShown(), QStringList({"F_ProcessarContabilizacaoInconsistencia"}));

  // nothing to list: nothing shown at all
  Application().ClearModalRecord();
  fresh->exec("delete from norva_fis.lancamento_contabil_online where codigo_empresa = 1");
  Guarded(nullptr, [] { throw Exception("CTB_ONLINE"); });
  EXPECT_TRUE(Application().ModalFormsShown().isEmpty());
  EXPECT_EQ(fresh->value("select count(*) from norva_fis.inconsistencia_contabilizacao_dados"), "0");
}

TEST_F(ErroTest, DialogsLiveFromStartUpToLibExit) {
  QStringList nomes;
  for (TForm* f : Application().OwnedForms()) nomes << f->objectName();
  const QStringList ordem{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report",
                          "F_Erro"};
  EXPECT_EQ(nomes.mid(nomes.indexOf("F_PesquisaGlobal"), 5), ordem);
  TF_PesquisaGlobal5Report* relatorio = F_PesquisaGlobal5Report;
  CriaDialogosBiblioteca();  // a second start-up keeps them
  EXPECT_EQ(F_PesquisaGlobal5Report, relatorio);
  LiberaDialogosBiblioteca();
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  EXPECT_EQ(F_Erro, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5Report, relatorio);
  EXPECT_FALSE(Application().HasExceptionHandler());
}

TEST_F(ErroTest, SpanishLanguageLeavesTheseDialogsInPortuguese) {
  fresh->exec("insert into norva.norva_session values ('*BDE*LANGUAGE', '2', 1)");
  sync();
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 2);
  EXPECT_EQ(F_PesquisaGlobal5->B_Cancela->text(), "&Cancela");
  EXPECT_EQ(F_PesquisaGlobal5->Caption(), "Pesquisa ");
  EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), "Copiar informações técnicas");
}

}  // namespace
