/*
 * Runs the grid export, the changed-row test and the control lock against real widgets and a small
 * item table. The export tests queue the file name and answers first, then call ExportaGrid and
 * read the written workbook back cell by cell. RegistroAlterado is taken through the states of one
 * query, each edit being cancelled before the next. The control lock needs no database and works
 * on a widget tree of its own.
 */
#include "DBGrid.h"
#include "DataControls.h"
#include "Dialogs.h"
#include "QueryDataSource.h"
#include "TestDatabase.h"
#include "TestSupport.h"
#include "U_NORVA.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class ControlesTest : public testdb::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The columns cover text, decimals, whole numbers, a date and binary data, and the second row
    // leaves several of them null, so that the export and the changed-row test meet each kind.
    fresh->exec(
        "create table public.item (codigo varchar(6), descricao varchar(40), preco numeric(12,2), "
        "estoque integer, cadastro timestamp(0), foto bytea)");
    fresh->exec(
        "insert into public.item values ('0007', 'Parafuso ç', 1.25, 100, '2026-03-15 00:00:00', null), "
        "('0010', 'Porca', 0.5, null, null, null)");
    Dialogs().Clear();
  }
  // A grid over a query of the items.
  void abreGrade(const QString& sql) {
    q.SQL.SetText(sql);
    q.Open();
    dados = std::make_unique<TQueryDataSource>(&q);
    grade = std::make_unique<TDBGrid>(nullptr, "cxGrid1");
    grade->SetDataSource(dados.get());
  }
  void TearDown() override {
    // Taken down in the reverse order of building: the grid points at the source and the source at
    // the query, and both go before the database does.
    grade.reset();
    dados.reset();
    DatabaseTest::TearDown();
  }
  db::TQuery q;
  std::unique_ptr<TQueryDataSource> dados;
  std::unique_ptr<TDBGrid> grade;
};

}  // namespace

TEST_F(ControlesTest, ExportaGridWritesXlsxAndXlsWithTheGridsRows) {
  abreGrade("select codigo, descricao, preco, estoque, cadastro from public.item order by codigo");
  grade->SetColumns({{"CODIGO", "Código"},
                     {"DESCRICAO", "Descrição"},
                     {"PRECO", "Preço"},
                     {"ESTOQUE", "Estoque"},
                     {"CADASTRO", "Cadastro"}});
  const QString pasta = PastaArtefatos();

  // The name is queued first because ExportaGrid asks for it while it runs; the completion message
  // is then the second dialog.
  Dialogs().QueueFile(pasta + "/itens.xlsx");
  ExportaGrid(grade.get());
  ASSERT_EQ(Dialogs().Shown().size(), 2);
  const ShownDialog salvar = Dialogs().Shown()[0];
  EXPECT_EQ(salvar.kind, ShownDialog::SaveFile);
  EXPECT_EQ(salvar.title, "Exportar dados do grid");
  EXPECT_EQ(salvar.filter, "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
  EXPECT_EQ(salvar.defaultExt, "Null");
  EXPECT_EQ(Dialogs().Shown()[1].text, "Exportação do grid concluída.");
  EXPECT_EQ(Dialogs().Shown()[1].type, TMsgDlgType::mtInformation);
  // The prefix tells the cell's kind: T for text, N for a number, D for a date. Code 0007 must
  // stay text to keep its zeros. D3 and E3 are absent because null fields leave no cell.
  QMap<QString, QString> esperado = {{"A1", "T:Código"},     {"B1", "T:Descrição"}, {"C1", "T:Preço"},
                                     {"D1", "T:Estoque"},    {"E1", "T:Cadastro"},  {"A2", "T:0007"},
                                     {"B2", "T:Parafuso ç"}, {"C2", "N:1.25"},      {"D2", "N:100"},
                                     {"E2", "N:46096"},  // 15/03/2026
                                     {"A3", "T:0010"},       {"B3", "T:Porca"},     {"C3", "N:0.5"}};
  EXPECT_EQ(CelulasXlsx(pasta + "/itens.xlsx"), esperado);

  Dialogs().Clear();
  // The upper-case extension must be accepted too. The same cells are expected, except that the
  // date is read back here as a date and not as a day number.
  Dialogs().QueueFile(pasta + "/itens.XLS");
  ExportaGrid(grade.get());
  EXPECT_EQ(Dialogs().ShownTexts().last(), "Exportação do grid concluída.");
  esperado["E2"] = "D:2026-03-15";
  EXPECT_EQ(CelulasXls(pasta + "/itens.XLS"), esperado);
}

TEST_F(ControlesTest, ExportaGridRefusesOtherNamesAndAsksBeforeReplacing) {
  abreGrade("select codigo from public.item");
  const QString pasta = PastaArtefatos();

  // Cancelled: nothing, silently.
  Dialogs().QueueFile(QString());
  ExportaGrid(grade.get());
  EXPECT_EQ(Dialogs().Shown().size(), 1);

  // A name typed without an extension gets "Null" and is refused.
  Dialogs().QueueFile(pasta + "/sem_extensao");
  try {
    ExportaGrid(grade.get());
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Extensão de arquivo não suportada!");
  }
  EXPECT_FALSE(QFile::exists(pasta + "/sem_extensao.Null"));

  // An existing file: No keeps it, Yes replaces it.
  const QString arquivo = pasta + "/existe.xlsx";
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Six bytes, so the size check after the answer No shows that the old file was left untouched.
  f.write("antigo");
  f.close();
  Dialogs().Clear();
  Dialogs().QueueFile(arquivo);
  Dialogs().QueueAnswer(mrNo);
  ExportaGrid(grade.get());
  EXPECT_EQ(Dialogs().ShownTexts().value(1), "Arquivo já existe. Deseja substituí-lo?");
  EXPECT_EQ(Dialogs().Shown().size(), 2);
  EXPECT_EQ(QFile(arquivo).size(), 6);
  Dialogs().QueueFile(arquivo);
  Dialogs().QueueAnswer(mrYes);
  ExportaGrid(grade.get());
  EXPECT_EQ(CelulasXlsx(arquivo).value("A1"), "T:CODIGO");
}

// Being in edit state is not enough to count as changed; the values decide. No table, a closed
// query and an empty result must all give false.
TEST_F(ControlesTest, RegistroAlteradoLooksAtTheCurrentRow) {
  EXPECT_FALSE(RegistroAlterado(nullptr));
  q.SQL.SetText("select codigo, descricao, preco, foto from public.item order by codigo");
  EXPECT_FALSE(RegistroAlterado(&q));  // closed
  q.Open();
  EXPECT_FALSE(RegistroAlterado(&q));
  q.Edit();
  // The price is already 1.25, so setting it from text with a decimal comma must compare equal by
  // value.
  q.FieldByName("PRECO").SetAsString("1,25");  // the same value again, as text
  EXPECT_FALSE(RegistroAlterado(&q));
  q.FieldByName("DESCRICAO").SetAsString("Parafuso novo");
  EXPECT_TRUE(RegistroAlterado(&q));
  q.Cancel();
  q.Edit();
  q.FieldByName("FOTO").SetValue(db::Variant::blob("PNG"));
  EXPECT_TRUE(RegistroAlterado(&q));
  q.Cancel();
  q.Append();
  EXPECT_FALSE(RegistroAlterado(&q));  // a new row with every field null
  q.FieldByName("CODIGO").SetAsString("9");
  EXPECT_TRUE(RegistroAlterado(&q));
  q.Cancel();

  db::TQuery vazia;
  vazia.SQL.SetText("select codigo from public.item where 1 = 0");
  vazia.Open();
  EXPECT_FALSE(RegistroAlterado(&vazia));
}

// The edits sit inside a group box to show that the call reaches nested controls. Line edits
// become read-only but stay enabled, so their text can still be selected; the memo and the button
// are disabled, and the label is left alone.
TEST(Controles, HabilitaControlesLocksEditsAndDisablesTheRest) {
  QWidget tela;
  auto* layout = new QVBoxLayout(&tela);
  auto* grupo = new QGroupBox("Dados", &tela);
  auto* interno = new QVBoxLayout(grupo);
  auto* edit = new QLineEdit(grupo);
  auto* dbedit = new TDBEdit(grupo, "DBEdit1");
  auto* memo = new QPlainTextEdit(grupo);
  auto* botao = new QPushButton("OK", &tela);
  auto* rotulo = new QLabel("Nome", &tela);
  interno->addWidget(edit);
  interno->addWidget(dbedit);
  interno->addWidget(memo);
  layout->addWidget(grupo);
  layout->addWidget(botao);
  layout->addWidget(rotulo);

  HabilitaControles(&tela, false);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_TRUE(dbedit->isReadOnly());
  EXPECT_FALSE(memo->isEnabled());
  EXPECT_FALSE(botao->isEnabled());
  EXPECT_TRUE(rotulo->isEnabled());
  HabilitaControles(&tela, true);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_FALSE(dbedit->isReadOnly());
  EXPECT_TRUE(memo->isEnabled());
  EXPECT_TRUE(botao->isEnabled());
}
