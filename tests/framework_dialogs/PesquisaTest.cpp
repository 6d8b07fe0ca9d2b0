#include "DialogsFixture.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"

using db::Variant;

namespace {

class PesquisaTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    fresh->exec(
        "create table norva.pesquisa_teste (codigo numeric, nome varchar(60), ativo numeric(1));"
        "insert into norva.pesquisa_teste values (1, 'Casa D''Oeste', 1), (2, 'Ana Paula', 1), (3, 'MARIANA', 0),"
        " (4, 'Juliana', 1), (5, 'Fábio_X', 1), (6, 'banana', 0)");
  }
  const QString sql = "select codigo, nome from norva.pesquisa_teste";
};

TEST_F(PesquisaTest, ApostropheFindsItsRowAndOneHitConfirmsAtOnce) {
  F_PesquisaGlobal5->Word_Search->setText("antigo");  // the last search is replaced by typing
  QString sqlPesquisa;
  Application().QueueModalAction([&](TForm*) {
    TF_PesquisaGlobal5* f = F_PesquisaGlobal5;
    EXPECT_EQ(f->ComboBox1->currentText(), "NOME");
    EXPECT_EQ(f->ComboBox2->currentText(), "Contendo");
    EXPECT_EQ(f->Word_Search->selectedText(), "antigo");
    f->Word_Search->setText("d'oe");
    tecla(f->Word_Search, Qt::Key_Return);
    sqlPesquisa = f->Query.SQL.Text();
  });
  const Variant v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
  EXPECT_EQ(v.toLongLong(), 1);
  // the value went as a parameter, never into the text
  EXPECT_FALSE(sqlPesquisa.contains("oe", Qt::CaseInsensitive));
  EXPECT_TRUE(sqlPesquisa.contains("WHERE Upper(\"nome\"::text) LIKE :ValorPesquisa"));
  EXPECT_FALSE(F_PesquisaGlobal5->Query.Active());
}

TEST_F(PesquisaTest, SeveralHitsStayOnTheFirstRowUntilEnterConfirms) {
  QString esperado;
  Application().QueueModalAction([&](TForm*) {
    TF_PesquisaGlobal5* f = F_PesquisaGlobal5;
    f->Word_Search->setText("ana");
    tecla(f->Word_Search, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Query.RecordCount(), 4);  // Ana Paula, MARIANA, Juliana, banana
    EXPECT_EQ(f->Query.RecNo(), 1);
    f->DBGrid1->ClickTitle(1);  // sort by nome, twice: one ORDER BY line
    f->DBGrid1->ClickTitle(1);
    EXPECT_EQ(f->Query.SQL.Text().count("ORDER BY \"nome\""), 1);
    EXPECT_EQ(f->Query.RecordCount(), 4);  // the search survives the sort
    f->Query.Next();
    esperado = f->Query.Fields(1).AsString();
    tecla(f->DBGrid1, Qt::Key_Return);
  });
  const Variant v = F_PesquisaGlobal5->Open(sql, 2, 2, 3, pgWordSearch);
  EXPECT_EQ(v.toString(), esperado);
  EXPECT_FALSE(esperado.isEmpty());
}

TEST_F(PesquisaTest, CancelGivesNullAndAnEmptyResultConfirmsNull) {
  Application().QueueModalAction([](TForm*) { tecla(F_PesquisaGlobal5->Word_Search, Qt::Key_Escape); });
  EXPECT_TRUE(F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch).isNull());
  Application().QueueModalAction([](TForm*) {
    F_PesquisaGlobal5->Word_Search->setText("zzz");
    F_PesquisaGlobal5->B_Localiza->Click();
    EXPECT_TRUE(F_PesquisaGlobal5->Query.IsEmpty());
    F_PesquisaGlobal5->B_OK->Click();
  });
  EXPECT_TRUE(F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch).isNull());
}

TEST_F(PesquisaTest, OneRowAtOpenWaitsAndRowIdIsHidden) {
  Application().QueueModalAction([](TForm*) {
    TF_PesquisaGlobal5* f = F_PesquisaGlobal5;
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->Panel1->isVisible());
    EXPECT_EQ(f->DBGrid1->ColumnCount(), 2);  // rowid hidden
    EXPECT_EQ(f->DBGrid1->ColumnTitle(0), "CODIGO");
    f->DBGrid1DblClick(f->DBGrid1);
  });
  const Variant v = F_PesquisaGlobal5->Open(
      "select ctid::text rowid, codigo, nome from norva.pesquisa_teste where codigo = 4", 2, 1, 1, pgSingle);
  EXPECT_EQ(v.toLongLong(), 4);

  Application().QueueModalAction([](TForm*) {
    EXPECT_EQ(F_PesquisaGlobal5->ComboBox1->findText("ROWID"), -1);
    EXPECT_EQ(F_PesquisaGlobal5->ComboBox1->currentText(), "NOME");
    EXPECT_TRUE(F_PesquisaGlobal5->Query.SQL.Text().endsWith("ORDER BY \"nome\""));
    F_PesquisaGlobal5->Close();
  });
  F_PesquisaGlobal5->Open("select ctid::text rowid, codigo, nome from norva.pesquisa_teste", 1, 3, 3, pgWordSearch,
                          "NOME");
}

// Search conditions by case option and operator, straight on the wrapped query.
TEST_F(PesquisaTest, OperatorsAndCaseOptions) {
  struct Caso {
    CaixaPesquisa caixa;
    const char* operador;
    const char* valor;
    const char* codigos;
  };
  const Caso casos[] = {
      {CaixaPesquisa::Maiusculas, "Contendo", "ana", "2,3,4,6"},
      {CaixaPesquisa::Identico, "Contendo", "ana", "4,6"},
      {CaixaPesquisa::Minusculas, "Iniciado", "MAR", "3"},
      {CaixaPesquisa::Maiusculas, "Finalizado", " ana\t", "3,4,6"},  // trimmed
      {CaixaPesquisa::Identico, "=", "banana", "6"},
      {CaixaPesquisa::Identico, "<>", "banana", "1,2,3,4,5"},
      {CaixaPesquisa::Maiusculas, "Iniciado", "_a", "1,3,6"},  // LIKE wildcards keep their meaning
      {CaixaPesquisa::Maiusculas, "Contendo", "", "1,2,3,4,5,6"},
      {CaixaPesquisa::Maiusculas, "Contendo", "'; drop table norva.pesquisa_teste; --", ""},
  };
  for (const Caso& c : casos) {
    db::TQuery q;
    q.SQL.SetText("SELECT * FROM (\r\n" + sql +
                  "\r\n) PESQUISA\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */\r\nORDER BY \"codigo\"");
    AplicaPesquisa(q, "nome", c.caixa, c.operador, c.valor);
    AplicaPesquisa(q, "nome", c.caixa, c.operador, c.valor);  // a second search replaces the first
    q.Open();
    QStringList codigos;
    for (q.First(); !q.Eof(); q.Next()) codigos << q.Fields(0).AsString();
    EXPECT_EQ(codigos.join(","), c.codigos) << c.operador << " " << c.valor;
    EXPECT_EQ(q.SQL.Text().count("\nWHERE "), 1);
  }
  // a number column compares as a number with the comparison operators
  db::TQuery q;
  q.SQL.SetText("SELECT * FROM (\r\n" + sql + "\r\n) PESQUISA\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */");
  AplicaPesquisa(q, "CODIGO", CaixaPesquisa::Identico, ">=", "5");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
}

// A screen's aliases as it wrote them: searched and sorted by each column.
TEST_F(PesquisaTest, AliasesSearchAndSortAsWritten) {
  struct Caso {
    const char* coluna;
    const char* operador;
    const char* valor;
    int linhas;
  };
  const Caso casos[] = {
      {"CÓDIGO", "<=", "2", 2},                     // accent
      {"DESCRIÇÃO", "Contendo", "ana", 4},          // capitals and accents
      {"VALOR TOTAL", ">=", "40", 3},               // blank inside
      {" NOME ", "Finalizado", "ana", 3},           // blanks around
      {"ID", ">", "4", 2},                          // capitals only
      {"NOME DO \"CLIENTE\"", "Contendo", "o", 2},  // a double quote
  };
  Application().QueueModalAction([&](TForm*) {
    TF_PesquisaGlobal5* f = F_PesquisaGlobal5;
    for (const Caso& c : casos) {
      const int i = f->ComboBox1->findText(c.coluna);
      ASSERT_GE(i, 0) << c.coluna;
      f->ComboBox1->setCurrentIndex(i);
      f->ComboBox2->setCurrentText(c.operador);
      f->Word_Search->setText(c.valor);
      f->B_Localiza->Click();
      EXPECT_EQ(f->Query.RecordCount(), c.linhas) << c.coluna;
      f->DBGrid1->ClickTitle(i);
      EXPECT_EQ(f->Query.RecordCount(), c.linhas) << c.coluna;
    }
    f->Close();
  });
  F_PesquisaGlobal5->Open(
      "select codigo \"Código\", nome \"Descrição\", codigo * 10 \"Valor Total\", nome \" Nome \","
      " codigo \"ID\", nome \"Nome do \"\"Cliente\"\"\" from norva.pesquisa_teste",
      1, 1, 1, pgWordSearch, "Código");
}

TEST_F(PesquisaTest, RejectedSqlRaisesBeforeTheDialogShows) {
  EXPECT_THROW(F_PesquisaGlobal5->Open("select nada from tabela_inexistente", 1, 1, 3, pgWordSearch),
               db::EDatabaseError);
  EXPECT_TRUE(Application().ModalFormsShown().isEmpty());
}

TEST_F(PesquisaTest, SearchMenuCaptionsOfEachDialog) {
  EXPECT_EQ(F_PesquisaGlobal5->Localizar1->text(), "Localizar");
  EXPECT_EQ(F_PesquisaGlobal5->Pesquisar1->text(), "&Localizar");
  EXPECT_EQ(F_PesquisaGlobal2->Localizar1->text(), "&Localizar");
  EXPECT_EQ(F_PesquisaGlobal->Pesquisar2->text(), "&Localizar");
}

TEST_F(PesquisaTest, SecondDialogSearchesWithoutAutomaticOk) {
  Application().QueueModalAction([](TForm*) {
    TF_PesquisaGlobal2* f = F_PesquisaGlobal2;
    EXPECT_EQ(f->ComboBox2->currentText(), "Contendo");
    f->Word_Search->setText("d'oeste");
    tecla(f->Word_Search, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Query.RecordCount(), 1);
    tecla(f->DBGrid1, Qt::Key_Return);
  });
  EXPECT_EQ(F_PesquisaGlobal2->Open(sql, 2, 2, 1, pgWordSearch).toString(), "Casa D'Oeste");
}

TEST_F(PesquisaTest, FirstDialogBindsWordSearchAndTogglesTheOrder) {
  TF_PesquisaGlobal* f = F_PesquisaGlobal;
  f->Query.SQL.SetText("select codigo, nome from norva.pesquisa_teste where upper(nome) like :WordSearch");
  f->ResultField = 2;
  f->WordSearch = true;
  Application().QueueModalAction([f](TForm*) {
    EXPECT_EQ(f->Query.RecordCount(), 6);  // emptied search: every row
    f->RadioIniciado->setChecked(true);
    f->Edit1->setText(" ju ");
    tecla(f->Edit1, Qt::Key_Return);
    EXPECT_EQ(f->Query.RecordCount(), 1);
    f->Edit1->setText("a");
    f->RadioConteudo->setChecked(true);
    f->B_Pesquisa->Click();
    f->OrdenaPorColuna(f->DBGrid1, 0);
    EXPECT_TRUE(f->Query.SQL.Text().endsWith(" order by \"codigo\" ASC /* ORDER ASC */"));
    f->OrdenaPorColuna(f->DBGrid1, 0);
    EXPECT_TRUE(f->Query.SQL.Text().endsWith(" order by \"codigo\" DESC /* ORDER DESC */"));
    EXPECT_EQ(f->Query.SQL.Text().count("order by"), 1);
    EXPECT_EQ(f->Query.Fields(0).AsString(), "6");
    tecla(f->DBGrid1, Qt::Key_Return);
  });
  EXPECT_EQ(f->Open().toString(), "banana");
  EXPECT_EQ(f->GetResults(1).toLongLong(), 6);
}

TEST_F(PesquisaTest, ReportDialogMarksActiveRows) {
  TF_PesquisaGlobal5Report* f = F_PesquisaGlobal5Report;
  f->parametrosPesquisa.Sql = "select 0 sel, codigo, nome, ativo from norva.pesquisa_teste order by codigo";
  f->parametrosPesquisa.utilizaMultiplasSelecao = true;
  Application().QueueModalAction([f](TForm*) {
    EXPECT_EQ(f->parametrosPesquisa.nomeCampoAtivo, "ATIVO");
    EXPECT_EQ(f->Query.RecordCount(), 4);  // active ones only
    EXPECT_EQ(f->ComboBox1->count(), 2);   // codigo, nome
    f->cbInativos->click();                // both: every row
    EXPECT_EQ(f->Query.RecordCount(), 6);
    EXPECT_TRUE(f->LinhaInativa(2));
    f->b_SelecionarTodos->Click();
    f->b_InverterSelecao->Click();
    f->InverteMarca(0);  // a click on the check column
    f->Query.SetRecNo(2);
    f->DBGrid1DblClick(f->DBGrid1);  // marks the row and confirms
  });
  std::unique_ptr<QStringList> chaves = f->Open();
  ASSERT_TRUE(chaves);
  EXPECT_EQ(*chaves, QStringList({"1", "2"}));
  EXPECT_TRUE(f->parametrosPesquisa.Sql.isEmpty());  // reset after use
  EXPECT_EQ(fresh->value("select count(*) from norva.pesquisa_teste where codigo = 2"), "1");

  // neither box: message, and one row after a search confirms at once
  f->parametrosPesquisa.Sql = "select codigo, nome, ativo from norva.pesquisa_teste";
  Dialogs().QueueAnswer(mrOk);
  Application().QueueModalAction([f](TForm*) {
    f->cbAtivos->click();
    EXPECT_EQ(Dialogs().ShownTexts(), QStringList({"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"}));
    f->cbInativos->click();  // inactive only
    f->ComboBox2->setCurrentText("Iniciado");
    f->Word_Search->setText("mar");
    tecla(f->Word_Search, Qt::Key_Return);
  });
  chaves = f->Open();
  ASSERT_TRUE(chaves);
  EXPECT_EQ(*chaves, QStringList({"3"}));

  // one row when the dialog shows: chosen at once
  f->parametrosPesquisa.Sql = "select nome, codigo from norva.pesquisa_teste where codigo = 5";
  f->parametrosPesquisa.ResultField = 2;
  f->Word_Search->clear();  // the last search text stays otherwise
  chaves = f->Open();
  ASSERT_TRUE(chaves);
  EXPECT_EQ(*chaves, QStringList({"5"}));

  // an SQL text the database refuses: nothing, and the error is shown
  f->parametrosPesquisa.Sql = "select * from norva.tabela_inexistente";
  Application().QueueModalAction([](TForm* erro) {
    EXPECT_EQ(erro, F_Erro);
    erro->Close();
  });
  EXPECT_FALSE(f->Open());
}

TEST_F(PesquisaTest, FailedSearchKeepsTheDialogOpen) {
  Application().QueueModalAction([](TForm*) {
    TF_PesquisaGlobal5* f = F_PesquisaGlobal5;
    f->ComboBox1->setCurrentText("CODIGO");
    f->ComboBox2->setCurrentText(">");
    f->RadioIdentico->setChecked(true);
    f->Word_Search->setText("abc");  // no number
    Application().QueueModalAction([](TForm* erro) {
      EXPECT_EQ(erro, F_Erro);
      EXPECT_TRUE(F_Erro->MensagemTecnica().contains("numeric"));
      erro->Close();
    });
    tecla(f->Word_Search, Qt::Key_F3);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    f->RadioIdentico->setChecked(false);
    f->RadioMaiuscula->setChecked(true);
    f->Word_Search->setText("5");
    tecla(f->Word_Search, Qt::Key_F3);  // compared as text: only "6" follows "5"; one row confirms
  });
  EXPECT_EQ(F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch).toString(), "banana");
}

}  // namespace
