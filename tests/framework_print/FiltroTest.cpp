#include "C_Filter5.h"
#include "Dialogs.h"
#include "TestDatabase.h"
#include "U_FiltroGlobal2.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>

namespace {

struct Criterio {
  QString conector, campo, operador, valor1, valor2;
};

class FiltroTest : public testdb::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fresh->exec(
        "create table public.documento (codigo integer, nome varchar(40), emissao timestamp(0), valor numeric(12,2))");
    fresh->exec(
        "insert into public.documento values "
        "(1, 'Alfa', '2024-01-10', 10), (2, 'D''Ávila; drop', '2024-01-20', 20), (3, 'Beta', '2024-01-31', 30), "
        "(4, 'Gama', '2024-02-01', 40), (5, null, null, 50)");
    lista.Name = "MainTable";
    lista.SQL.SetText(sqlInicial);
    lista.ParamByName("minimo").SetAsInteger(0);
    lista.Open();
    dialogo = TForm::Create<TF_FiltroGlobal2>(nullptr);
    Dialogs().Clear();
  }
  void TearDown() override {
    Application().FreeOwnedForms();
    lista.Close();
    DatabaseTest::TearDown();
  }
  // Puts the rows in the dialog's criteria, confirms it and runs the filter.
  void filtra(const QVector<Criterio>& criterios, int resposta = mrOk) {
    for (const Criterio& c : criterios) {
      dialogo->Q_Criterio.Append();
      dialogo->Q_Criterio.FieldByName("CONECTOR").SetAsString(c.conector);
      dialogo->Q_Criterio.FieldByName("CAMPO").SetAsString(c.campo);
      dialogo->Q_Criterio.FieldByName("OPERADOR").SetAsString(c.operador);
      dialogo->Q_Criterio.FieldByName("VALOR1").SetAsString(c.valor1);
      dialogo->Q_Criterio.FieldByName("VALOR2").SetAsString(c.valor2);
      dialogo->Q_Criterio.Post();
    }
    Application().QueueModalAction([resposta](TForm* f) {
      auto* d = static_cast<TF_FiltroGlobal2*>(f);
      (resposta == mrOk ? d->B_OK : d->B_Cancela)->click();
    });
    dialogo->Filtro(lista);
  }
  QList<int> codigos() {
    QList<int> r;
    for (lista.First(); !lista.Eof(); lista.Next()) r << int(lista.FieldByName("CODIGO").AsInteger());
    return r;
  }
  const QString sqlInicial = QStringLiteral(
      "SELECT * FROM (SELECT codigo, nome, emissao, valor FROM public.documento WHERE valor >= :minimo) d\n"
      "/* Clausula WHERE */\n"
      "WHERE \n"
      "  \"codigo\" = 99\n"
      "/* Clausula ORDER BY */\n"
      "ORDER BY codigo");
  db::TQuery lista;
  TF_FiltroGlobal2* dialogo = nullptr;
};

}  // namespace

TEST_F(FiltroTest, InWithAListGivesOneBoundParameterPerItem) {
  filtra({{"E", "CODIGO", "DENTRO", "1,2,3", ""}});
  EXPECT_TRUE(dialogo->OK);
  EXPECT_EQ(
      lista.SQL.Lines(),
      QStringList({"SELECT * FROM (SELECT codigo, nome, emissao, valor FROM public.documento WHERE valor >= :minimo) d",
                   "/* Clausula WHERE */", "WHERE ", "  \"codigo\" IN (:FILTRO_P1,:FILTRO_P2,:FILTRO_P3)",
                   "/* Clausula ORDER BY */", "ORDER BY codigo"}));
  ASSERT_EQ(lista.ParamCount(), 4);
  EXPECT_EQ(lista.Params(0).Value, db::Variant(0));  // the query's own parameter keeps its value
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(lista.Params(i).Value.toLongLong(), i);
  EXPECT_TRUE(lista.Active());
  EXPECT_EQ(codigos(), QList<int>({1, 2, 3}));
  EXPECT_TRUE(Dialogs().Shown().isEmpty());
}

TEST_F(FiltroTest, TypedTextsReachTheDatabaseAsValues) {
  // An apostrophe and a semicolon filter on that very text.
  filtra({{"E", "NOME", "IGUAL", "D'Ávila; drop", ""}});
  EXPECT_EQ(codigos(), QList<int>({2}));
  EXPECT_FALSE(lista.SQL.Text().contains("Ávila"));
  EXPECT_EQ(lista.ParamCount(), 2);

  // The rows of the previous use are replaced; OU joins with OR; LIKE gets its "%".
  dialogo->Q_Criterio.Close();
  dialogo->Q_Criterio.Open();
  filtra({{"E", "NOME", "INICIADO", "Al", ""},
          {"OU", "NOME", "FINALIZADO", "ma", ""},
          {"OU", "NOME", "CONTENDO", "et", ""},
          {"OU", "NOME", "NULO", "", ""}});
  EXPECT_EQ(codigos(), QList<int>({1, 3, 4, 5}));
  EXPECT_TRUE(lista.SQL.Lines().contains("OR  \"nome\" IS NULL "));
  EXPECT_EQ(lista.ParamByName("FILTRO_P1").Value, db::Variant("Al%"));
  EXPECT_EQ(lista.ParamByName("FILTRO_P2").Value, db::Variant("%ma"));
  EXPECT_EQ(lista.ParamByName("FILTRO_P3").Value, db::Variant("%et%"));
}

TEST_F(FiltroTest, BetweenDatesIncludesBothEnds) {
  filtra({{"E", "EMISSAO", "ENTRE", "20/01/2024", "01/02/2024"}, {"E", "VALOR", "MAIOR IGUAL", "25,5", ""}});
  EXPECT_EQ(codigos(), QList<int>({3, 4}));
  EXPECT_EQ(lista.ParamByName("FILTRO_P1").Value, db::Variant(QDateTime(QDate(2024, 1, 20), QTime(0, 0))));
  EXPECT_TRUE(lista.SQL.Lines().contains("  \"emissao\" BETWEEN :FILTRO_P1 AND :FILTRO_P2"));
}

TEST_F(FiltroTest, ABadDateLeavesTheQueryAsItWas) {
  const QString antes = lista.SQL.Text();
  EXPECT_THROW(filtra({{"E", "EMISSAO", "ENTRE", "01/01/2024", "31/02/2024"}}), EAbort);
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
  EXPECT_EQ(Dialogs().Shown()[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(lista.SQL.Text(), antes);
  EXPECT_EQ(lista.ParamCount(), 1);
  EXPECT_TRUE(lista.Active());
  EXPECT_FALSE(dialogo->OK);
  // A LIKE operator cannot be used on a date.
  Dialogs().Clear();
  dialogo->Q_Criterio.Close();
  dialogo->Q_Criterio.Open();
  EXPECT_THROW(filtra({{"E", "EMISSAO", "INICIADO", "01/01/2024", ""}}), EAbort);
  EXPECT_EQ(Dialogs().Shown().size(), 1);
  EXPECT_EQ(lista.SQL.Text(), antes);
}

TEST_F(FiltroTest, AnInvalidCriterionKeepsTheQueryAndSaysSo) {
  const QString antes = lista.SQL.Text();
  for (const Criterio& c :
       {Criterio{"E", "CODIGO", "DENTRO", "1,x,3", ""}, Criterio{"E", "NAO_EXISTE", "IGUAL", "1", ""}}) {
    Dialogs().Clear();
    dialogo->Q_Criterio.Close();
    dialogo->Q_Criterio.Open();
    filtra({c});
    EXPECT_EQ(Dialogs().ShownTexts(), QStringList{"Erro no Critério de Seleção!"});
    EXPECT_FALSE(dialogo->OK);
    EXPECT_EQ(lista.SQL.Text(), antes);
    EXPECT_TRUE(lista.Active());
    EXPECT_EQ(codigos(), QList<int>());
  }
}

TEST_F(FiltroTest, NoRowsRemoveTheCriteriaAndCancelChangesNothing) {
  const QString antes = lista.SQL.Text();
  filtra({{"E", "CODIGO", "IGUAL", "1", ""}}, mrCancel);
  EXPECT_FALSE(dialogo->OK);
  EXPECT_EQ(lista.SQL.Text(), antes);

  dialogo->Q_Criterio.Close();
  dialogo->Q_Criterio.Open();
  filtra({});
  EXPECT_TRUE(dialogo->OK);
  EXPECT_EQ(
      lista.SQL.Lines(),
      QStringList({"SELECT * FROM (SELECT codigo, nome, emissao, valor FROM public.documento WHERE valor >= :minimo) d",
                   "/* Clausula ORDER BY */", "ORDER BY codigo"}));
  EXPECT_EQ(codigos(), QList<int>({1, 2, 3, 4, 5}));
}

TEST_F(FiltroTest, AFailedTestInsideATransactionLeavesItUsable) {
  database->StartTransaction();
  fresh->exec("select 1");
  filtra({{"E", "CODIGO", "DENTRO", "1,x", ""}});
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{"Erro no Critério de Seleção!"});
  db::TQuery q;
  q.SQL.SetText("select count(*) from public.documento");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 5);
  database->Rollback();
}

TEST_F(FiltroTest, RowsOfTheDialogFollowTheOperator) {
  Application().QueueModalAction([](TForm* f) {
    auto* d = static_cast<TF_FiltroGlobal2*>(f);
    // The user picks an operator.
    auto escolhe = [d](const QString& op) {
      const int i = d->DBComboBox2->findText(op);
      d->DBComboBox2->setCurrentIndex(i);
      emit d->DBComboBox2->activated(i);
    };
    EXPECT_EQ(d->DBComboBox1->Items(), QStringList({"CODIGO", "NOME", "EMISSAO", "VALOR"}));
    EXPECT_EQ(d->DBComboBox2->Items(), TF_FiltroGlobal2::Operadores);
    d->DBNavigator1Insert->click();
    db::TQuery& q = d->Q_Criterio;
    EXPECT_EQ(q.FieldByName("CONECTOR").AsString(), "E");
    EXPECT_EQ(q.FieldByName("OPERADOR").AsString(), "IGUAL");
    EXPECT_EQ(q.FieldByName("CAMPO").AsString(), "CODIGO");
    q.FieldByName("VALOR1").SetAsString("7");
    q.FieldByName("VALOR2").SetAsString("8");
    escolhe("NULO");
    EXPECT_TRUE(q.FieldByName("VALOR1").IsNull());
    EXPECT_TRUE(q.FieldByName("VALOR2").IsNull());
    d->DBEdit1Click(d->DBEdit1);
    EXPECT_TRUE(d->DBEdit1->isReadOnly());
    escolhe("ENTRE");
    d->DBEdit1Click(d->DBEdit1);
    d->DBEdit2Click(d->DBEdit2);
    EXPECT_FALSE(d->DBEdit1->isReadOnly());
    EXPECT_FALSE(d->DBEdit2->isReadOnly());
    q.FieldByName("VALOR1").SetAsString("2");
    q.FieldByName("VALOR2").SetAsString("3");
    escolhe("MAIOR");
    EXPECT_TRUE(q.FieldByName("VALOR2").IsNull());
    EXPECT_EQ(q.FieldByName("VALOR1").AsString(), "2");
    d->DBEdit2Click(d->DBEdit2);
    EXPECT_TRUE(d->DBEdit2->isReadOnly());
    // A second row, then deleted again without a question.
    d->DBNavigator1Insert->click();
    d->DBNavigator1Delete->click();
    d->B_OK->click();
  });
  dialogo->Filtro(lista);
  EXPECT_TRUE(dialogo->OK);
  EXPECT_EQ(codigos(), QList<int>({3, 4, 5}));
  EXPECT_TRUE(Dialogs().Shown().isEmpty());
}

TEST(Filter5, OkAndCancelCloseWithTheirResults) {
  for (int esperado : {int(mrOk), int(mrCancel)}) {
    auto* f = TForm::Create<TFilter5>(nullptr);
    EXPECT_EQ(f->SpeedButton2->text(), "&OK");
    EXPECT_EQ(f->SpeedButton1->text(), "&Cancela");
    auto* a = new QLineEdit(f);
    auto* b = new QLineEdit(f);
    f->layout()->addWidget(a);
    f->layout()->addWidget(b);
    Application().QueueModalAction([&](TForm*) {
      a->setFocus();
      QChar enter(u'\r');
      f->FormKeyPress(a, enter);
      EXPECT_TRUE(enter.isNull());
      EXPECT_EQ(f->ActiveControl(), b);
      (esperado == mrOk ? f->SpeedButton2 : f->SpeedButton1)->click();
    });
    EXPECT_EQ(f->ShowModal(), esperado);
    f->Free();
  }
}
