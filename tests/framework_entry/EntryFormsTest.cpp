// The data-entry bases on a small table of their own: rights, read-only openings, the save and
// delete transactions, the closing question and the translated texts.
#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "C_Print_Form5.h"
#include "DBGrid.h"
#include "DataControls.h"
#include "Dialogs.h"
#include "LibraryFixture.h"
#include "U_FiltroGlobal2.h"

#include <QBoxLayout>
#include <QTest>

namespace {

// List form over the test table. The inherited query and its three update statements are filled in
// by hand, so the whole write path runs against SQL that is visible here.
class ListaTeste : public TF_EntryGrid5 {
 public:
  explicit ListaTeste(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_ListaTeste"));
    // Both marker comments belong to the SQL text and are searched for by the title-click test.
    // The column order matters as well: that test names columns by index, so index 2 must stay
    // valor.
    MainTable.SQL.SetText(
        QStringLiteral("select id, nome, valor from norva.teste_cadastro\n/* Clausula WHERE */\n"
                       "/* Clausula ORDER BY */\norder by id"));
    UPD_MainTable.InsertSQL.SetText(
        QStringLiteral("insert into norva.teste_cadastro (id, nome, valor) values (:id, :nome, :valor)"));
    UPD_MainTable.ModifySQL.SetText(
        QStringLiteral("update norva.teste_cadastro set nome = :nome, valor = :valor where id = :old_id"));
    UPD_MainTable.DeleteSQL.SetText(QStringLiteral("delete from norva.teste_cadastro where id = :old_id"));
    Grade = new TDBGrid(Client, QStringLiteral("Grade"));
    Grade->SetDataSource(DS_MainTable);
    ClientLayout->addWidget(Grade);
    Grid = Grade;
  }
  TDBGrid* Grade;
};

// Record form bound to the list's own data source. What is typed here goes into the list query's
// current row, which is why the tests can check state and values through the list's table.
class EdicaoTeste : public TF_DetailGrid5 {
 public:
  EdicaoTeste(QWidget* owner, DataSource* fonte) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_EdicaoTeste"));
    edtNome = new TDBEdit(Client, QStringLiteral("edtNome"));
    edtNome->SetDataSource(fonte);
    edtNome->SetDataField(QStringLiteral("NOME"));
    edtValor = new TDBEdit(Client, QStringLiteral("edtValor"));
    edtValor->SetDataSource(fonte);
    edtValor->SetDataField(QStringLiteral("VALOR"));
    B_Calcula = new TSpeedButton(ToolBar, QStringLiteral("B_Calcula"), QStringLiteral("&Calcula"));
    B_Calcula->setEnabled(false);  // the screen's own state, to be given back after a read-only opening
    ToolBarLayout->insertWidget(2, B_Calcula);
    gradeItens = new TDBGrid(Client, QStringLiteral("gradeItens"));
    // Set editable explicitly, so that a read-only opening has something to change: Estado expects
    // false on a normal opening and true on a read-only one.
    gradeItens->SetReadOnly(false);
    for (QWidget* w :
         {static_cast<QWidget*>(edtNome), static_cast<QWidget*>(edtValor), static_cast<QWidget*>(gradeItens)})
      ClientLayout->addWidget(w);
  }
  // Gives a new row its key after the inherited handler has run. The null test keeps a key that is
  // already there, and an edited row is left alone because its state is not dsInsert.
  void FormShow(QObject* Sender) override {
    TF_DetailGrid5::FormShow(Sender);
    ++mostras;
    if (MainTable->State() == db::TDataSetState::dsInsert && MainTable->FieldByName("id").IsNull())
      MainTable->FieldByName("id").SetValue(db::Variant(ProximoId++));
  }
  TDBEdit *edtNome, *edtValor;
  TSpeedButton* B_Calcula;
  TDBGrid* gradeItens;
  int mostras = 0;
  // Starts at 100, clear of the fixture's rows 1 to 3. The first new row of a test therefore gets
  // 100 and the next one 101, and the tests look rows up by these numbers.
  int ProximoId = 100;
};

// What the read-only opening switches, as seen on the form.
struct Estado {
  // The order of these fields is a contract: estadoDe and both constants fill them by position. A
  // field added or moved here has to be added or moved in all three, or the values silently shift.
  bool grava, novo, sair, calcula, grava1, novo1, sair1, adiciona1, separador, gradeSomenteLeitura;
  bool operator==(const Estado&) const = default;
};
Estado estadoDe(EdicaoTeste* f) {
  // Has to be called from inside a modal action when the state during an opening is wanted. Once
  // the opening call has returned, the form has already put its controls back.
  return {f->B_Grava->isEnabled(), f->B_Novo->isEnabled(),   f->B_Sair->isEnabled(), f->B_Calcula->isEnabled(),
          f->Grava1->isEnabled(),  f->Novo1->isEnabled(),    f->Sair1->isEnabled(),  f->Adiciona1->isEnabled(),
          f->N1->isEnabled(),      f->gradeItens->ReadOnly()};
}
// Calcula is false even here because the form's constructor disables that button. An opening that
// simply enabled every control on its way out would fail the comparison.
const Estado kLivre{true, true, true, false, true, true, true, true, true, false};
// Only the two ways out, B_Sair and Sair1, stay enabled; the final true means that the item grid
// has become read-only.
const Estado kSomenteLeitura{false, false, true, false, false, false, true, false, false, true};

// Types as a user would. Selecting everything first makes the keys replace the old value instead
// of adding to it: "Mudado" over "Dois" gives "Mudado".
void tipa(TDBEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, texto);
}

}  // namespace

// Builds the table and both forms anew for each test. Tests queue what should happen on the modal
// form, then make the call that shows it, and judge the outcome afterwards.
class EntryFormsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // Each constraint serves a test: the check refuses a negative valor, and the child row holds
    // row 3 against deletion. PostgreSQL itself names the check teste_cadastro_valor_check, the
    // name the failing save looks for.
    fresh->exec(
        "create table norva.teste_cadastro (id numeric(6) primary key, nome varchar(40) not null, "
        "valor numeric(10,2) check (valor >= 0));"
        "create table norva.teste_filho (id numeric(6) references norva.teste_cadastro);"
        "insert into norva.teste_cadastro values (1, 'Um', 10), (2, 'Dois', 20), (3, 'Três', 30);"
        "insert into norva.teste_filho values (3)");
    sync();
    Application().SetOnException(nullptr);  // errors as plain boxes here; the error dialog has tests of its own
    // Boxes and modal forms recorded during the set-up are dropped, so a test can count from zero.
    Dialogs().Clear();
    Application().ClearModalRecord();
    lista = TForm::Create<ListaTeste>(nullptr);
    // The record form takes the list as owner and shares its data source, so it must not outlive
    // the list. It is built with plain new, hence the explicit DoCreate.
    edicao = new EdicaoTeste(lista, lista->DS_MainTable);
    edicao->DoCreate();
    lista->MainTable.Open();
    tabela = &lista->MainTable;
  }
  // The order matters: unused modal actions go first so that none reaches a later test, then the
  // forms, and the database last because the forms' queries work on it.
  void TearDown() override {
    Application().ClearModalActions();
    lista->Free();
    LibExit();
    fresh.reset();
  }
  // Queues an action on the next modal form; a form the action leaves open fails the test.
  void naProximaTela(std::function<void()> acao) {
    // Must be called before the opening it is meant for, since a modal call does not return until
    // the form is closed. The actions capture locals of the test by reference, so they have to run
    // before the test body ends.
    Application().QueueModalAction([acao](TForm* f) {
      f->activateWindow();  // focus moves between the edits as the user's typing moves it
      if (!QTest::qWaitForWindowActive(f)) ADD_FAILURE() << "form not active";
      // An exception is turned into a test failure here rather than being left to travel through
      // the modal loop that runs the action.
      try {
        acao();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the action raised: " << e.what();
      }
      if (f->isVisible()) {
        ADD_FAILURE() << "form left open; dialogs: " << Dialogs().ShownTexts().join('|').toStdString();
        // The qualified call runs QDialog's own done instead of an override. The form closes at
        // once, and the blocked opening call can return to the test.
        f->QDialog::done(mrCancel);
      }
    });
  }
  // The arguments are pasted into the SQL as they are: "null" leaves a right in place and "1"
  // takes it away. For example, ("null", "1", "null") forbids only updating. The delete in front
  // keeps a single row for the user.
  void direitos(const char* insert, const char* update, const char* del) {
    fresh->exec(QStringLiteral("delete from norva.permissao_usuario where usuario = 'POSTGRES';"
                               "insert into norva.permissao_usuario values ('POSTGRES', %1, %2, %3)")
                    .arg(insert, update, del));
  }
  // Asks the database through fresh and not through the form's query, so the answer cannot come
  // from rows held in the form. Values come back as text in the column's scale: 10 in
  // numeric(10,2) reads "10.00".
  QString valorNoBanco(const QString& sql) { return fresh->value(sql, fresh->connect()); }

  ListaTeste* lista = nullptr;
  EdicaoTeste* edicao = nullptr;
  db::TQuery* tabela = nullptr;
};

// Takes the update right away, opens the same row twice, tries the save directly, then restores
// the right and adds a row. The last part shows that nothing of the read-only state stays behind.
TEST_F(EntryFormsTest, ReadOnlyOpeningsAskNothingAndTheNextOpeningGivesEverythingBack) {
  EXPECT_EQ(estadoDe(edicao), kLivre);
  direitos("null", "1", "null");
  // The second round catches an opening that saves or restores the controls wrongly, which a
  // single opening would not show.
  for (int vez = 0; vez < 2; ++vez) {
    tabela->SetRecNo(2);
    Estado visto{};
    naProximaTela([&] {
      visto = estadoDe(edicao);
      tipa(edicao->edtNome, "Mudado");  // may be typed, not saved
      edicao->Sair1->trigger();         // Esc
    });
    // Blocks until the queued action has closed the form, so visto is filled in by the time the
    // next line reads it.
    edicao->AlteraRegistro(tabela);
    EXPECT_EQ(visto, kSomenteLeitura) << "opening " << vez;
    EXPECT_FALSE(edicao->isVisible());
    EXPECT_EQ(tabela->State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(tabela->FieldByName("nome").AsString(), "Dois");
  }
  EXPECT_TRUE(Dialogs().Shown().isEmpty()) << Dialogs().ShownTexts().join('|').toStdString();
  EXPECT_EQ(valorNoBanco("select nome from norva.teste_cadastro where id = 2"), "Dois");

  // the save path refuses even when reached past the disabled controls
  tabela->Edit();
  // Grava is called here without an opening, so the form is given its table by hand, already in
  // edit state.
  edicao->MainTable = tabela;
  EXPECT_THROW(edicao->Grava(), EAbort);
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{"Usuário sem permissão para esta operação."});
  tabela->Cancel();
  Dialogs().Clear();

  direitos("null", "null", "null");
  Estado visto{};
  naProximaTela([&] {
    visto = estadoDe(edicao);
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is being handled.
    Dialogs().QueueAnswer(mrNo);  // the new row has its default key: the question comes back
    edicao->B_Sair->click();
  });
  edicao->NovoRegistro(tabela);
  EXPECT_EQ(visto, kLivre);
  EXPECT_EQ(edicao->SavedObjectsCount(), 0);
  EXPECT_EQ(tabela->RecordCount(), 3);  // the new row is discarded
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
  EXPECT_EQ(Dialogs().Shown()[0].title,
            "Confirmação");       // the record form takes the class library's, in the session's language
  // Two read-only openings and one new record make three. The count would fall short if an opening
  // left the form's show handler switched off.
  EXPECT_EQ(edicao->mostras, 3);  // the show handler came back
}

// Only the insert right is missing, so adding is blocked while saving the current row stays
// possible. The second opening, with the right back, must match kLivre in full.
TEST_F(EntryFormsTest, WithoutInsertRightTheEditFormCannotAddARow) {
  direitos("1", "null", "null");
  Estado visto{};
  naProximaTela([&] {
    visto = estadoDe(edicao);
    edicao->B_Sair->click();
  });
  edicao->AlteraRegistro(tabela);
  EXPECT_FALSE(visto.novo);
  EXPECT_FALSE(visto.novo1);
  EXPECT_TRUE(visto.grava);
  direitos("null", "null", "null");
  naProximaTela([&] {
    visto = estadoDe(edicao);
    edicao->B_Sair->click();
  });
  edicao->AlteraRegistro(tabela);
  EXPECT_EQ(visto, kLivre);
}

// The state is copied into locals while the form is still open, because leaving with No discards
// the very row being checked.
TEST_F(EntryFormsTest, FailingSaveRollsBackAndKeepsTheTypedRowInEdit) {
  tabela->SetRecNo(1);
  bool emEdicao = false, aberta = false, semTransacao = false;
  QString nome, valor;
  naProximaTela([&] {
    tipa(edicao->edtNome, "Primeiro");
    tipa(edicao->edtValor, "-5");  // the table's check refuses it
    edicao->B_Grava->click();
    aberta = edicao->isVisible();
    emEdicao = tabela->State() == db::TDataSetState::dsEdit;
    nome = tabela->FieldByName("nome").AsString();
    valor = tabela->FieldByName("valor").AsString();
    // Read right after the refused save: the failure must not leave a transaction open behind the
    // form, even though the typed values are kept.
    semTransacao = !DataModule_Library->Database1.InTransaction();
    Dialogs().QueueAnswer(mrNo);  // "Dados alterados..." -> discard
    edicao->B_Sair->click();
  });
  edicao->AlteraRegistro(tabela);
  EXPECT_TRUE(aberta);
  EXPECT_TRUE(emEdicao);
  EXPECT_EQ(nome, "Primeiro");
  EXPECT_EQ(valor, "-5");
  EXPECT_TRUE(semTransacao);
  // One box comes from the refused save and one from the attempt to leave with unsaved data, in
  // that order. The size is asserted because the lines below index the list.
  ASSERT_EQ(Dialogs().Shown().size(), 2);
  EXPECT_EQ(Dialogs().Shown()[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(Dialogs().Shown()[0].text.contains("teste_cadastro_valor_check"))
      << Dialogs().Shown()[0].text.toStdString();
  EXPECT_EQ(Dialogs().Shown()[1].text, "Dados alterados. Deseja gravar o registro?");
  EXPECT_EQ(Dialogs().Shown()[1].buttons, mbYesNoCancel);
  EXPECT_EQ(valorNoBanco("select nome || '/' || valor from norva.teste_cadastro where id = 1"), "Um/10.00");
  EXPECT_EQ(tabela->FieldByName("nome").AsString(), "Um");  // No discarded the change
  EXPECT_FALSE(tabela->UpdatesPending());

  // mended and saved: written and committed
  Dialogs().Clear();
  naProximaTela([&] {
    // Typed with a decimal comma, as a Portuguese user would; the database must hold 15.50.
    tipa(edicao->edtValor, "15,5");
    edicao->B_Grava->click();
  });
  edicao->AlteraRegistro(tabela);
  EXPECT_TRUE(Dialogs().Shown().isEmpty()) << Dialogs().ShownTexts().join('|').toStdString();
  EXPECT_EQ(valorNoBanco("select valor from norva.teste_cadastro where id = 1"), "15.50");
  EXPECT_FALSE(tabela->UpdatesPending());
}

// The same action tries to leave twice: Cancel must keep the row in insert state, and Yes must
// write it and close. Row 100 in the database proves the save, as that key comes from FormShow.
TEST_F(EntryFormsTest, ClosingQuestionCancelKeepsTheFormAndYesSaves) {
  int fechamentos = 0;
  bool aindaAberta = false;
  naProximaTela([&] {
    tipa(edicao->edtNome, "Quatro");
    tipa(edicao->edtValor, "4");
    Dialogs().QueueAnswer(mrCancel);
    edicao->B_Sair->click();
    aindaAberta = edicao->isVisible() && tabela->State() == db::TDataSetState::dsInsert;
    ++fechamentos;
    Dialogs().QueueAnswer(mrYes);
    edicao->B_Sair->click();
  });
  edicao->NovoRegistro(tabela);
  EXPECT_TRUE(aindaAberta);
  // Guards against an action that never ran or stopped half way, in which case the later checks
  // would say little.
  EXPECT_EQ(fechamentos, 1);
  EXPECT_EQ(Dialogs().ShownTexts(),
            QStringList({"Dados alterados. Deseja gravar o registro?", "Dados alterados. Deseja gravar o registro?"}));
  EXPECT_EQ(valorNoBanco("select nome || '/' || valor from norva.teste_cadastro where id = 100"), "Quatro/4.00");
}

// B_Novo saves the typed row and starts another without closing the form. The second row can get
// key 101 only from FormShow, so that handler has to run again for it.
TEST_F(EntryFormsTest, NewAndSaveKeepsTheFormOpenOnTheNextNewRow) {
  naProximaTela([&] {
    tipa(edicao->edtNome, "Cem");
    edicao->B_Novo->click();
    tipa(edicao->edtNome, "Cento e um");
    edicao->B_Grava->click();
  });
  edicao->NovoRegistro(tabela);
  EXPECT_EQ(
      valorNoBanco("select string_agg(id || '=' || nome, ',' order by id) from norva.teste_cadastro where id >= 100"),
      "100=Cem,101=Cento e um");
}

// Three outcomes in turn: refused by the database, declined by the user, and carried out. A last
// call without the right must stop before the table is touched.
TEST_F(EntryFormsTest, DeleteCommitsOrLeavesTheRowInPlace) {
  // row 3 has a child row: the database refuses
  tabela->SetRecNo(3);
  Dialogs().QueueAnswer(mrYes);
  EXPECT_THROW(edicao->ExcluiRegistro(tabela, true, 0), db::EDatabaseError);
  EXPECT_EQ(tabela->RecordCount(), 3);
  // After the refusal the row is back in the list and still the current one, with no pending
  // change that a later save would send again.
  EXPECT_EQ(tabela->FieldByName("id").AsInteger(), 3);
  EXPECT_FALSE(tabela->UpdatesPending());
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
  EXPECT_EQ(valorNoBanco("select count(*) from norva.teste_cadastro"), "3");

  // No ends it; Yes deletes
  tabela->SetRecNo(2);
  Dialogs().QueueAnswer(mrNo);
  edicao->ExcluiRegistro(tabela, true, 0);
  EXPECT_EQ(tabela->RecordCount(), 3);
  Dialogs().QueueAnswer(mrYes);
  edicao->ExcluiRegistro(tabela, true, 0);
  EXPECT_EQ(tabela->RecordCount(), 2);
  EXPECT_EQ(valorNoBanco("select string_agg(id::text, ',' order by id) from norva.teste_cadastro"), "1,3");
  // One question for each of the three calls made with true, including the one the database
  // refused after the user had said Yes.
  EXPECT_EQ(Dialogs().ShownTexts(),
            QStringList({"Deseja excluir registro?", "Deseja excluir registro?", "Deseja excluir registro?"}));

  // without the delete right nothing is asked of the database
  direitos("null", "null", "1");
  // No answer is queued for this call: it passes false and mrYes instead. EAbort must come from
  // the missing right, and the count stays at 2.
  EXPECT_THROW(edicao->ExcluiRegistro(tabela, false, mrYes), EAbort);
  EXPECT_EQ(valorNoBanco("select count(*) from norva.teste_cadastro"), "2");
}

// Every case withholds the update right, yet B_Altera follows only whether there are rows. Adding
// follows the insert right, and deleting needs both the right and a row.
TEST_F(EntryFormsTest, ListButtonsFollowRightsAndRows) {
  struct Caso {
    const char *insert, *del;
    bool vazia;
    bool novo, altera, exclui;
  };
  // The empty cases must stay last: once the SQL has been replaced by the one with 1 = 0, nothing
  // in the loop puts the old text back.
  const Caso casos[] = {
      {"null", "null", false, true, true, true},
      {"1", "1", false, false, true, false},
      {"null", "1", true, true, false, false},
      {"null", "null", true, true, false, false},
  };
  for (const Caso& c : casos) {
    direitos(c.insert, "1", c.del);
    // Closed first so that the new SQL text and rights are taken up when FormShow runs.
    lista->MainTable.Close();
    if (c.vazia) lista->MainTable.SQL.SetText("select id, nome, valor from norva.teste_cadastro where 1 = 0");
    lista->FormShow(lista);
    EXPECT_EQ(lista->B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(lista->B_Altera->isEnabled(), c.altera);  // no update right: the opening is read-only
    EXPECT_EQ(lista->B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(lista->Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(lista->Novo1->isEnabled(), c.novo);
  }
}

TEST_F(EntryFormsTest, TitleClickReplacesTheOrderAndKeepsOneWhereMarker) {
  // Two clicks in a row, on nome and then valor: the second order must replace the first and not
  // be added to it.
  lista->CliqueTitulo(lista->Grade, 1);
  lista->CliqueTitulo(lista->Grade, 2);
  const QString sql = lista->MainTable.SQL.Text();
  EXPECT_EQ(sql.count("/* Clausula WHERE */"), 1);
  EXPECT_EQ(sql.count("/* Clausula ORDER BY */"), 1);
  // The quotation mark in the pattern keeps the marker comment from being counted, as that also
  // contains ORDER BY.
  EXPECT_EQ(sql.count("ORDER BY \""), 1);
  EXPECT_FALSE(sql.contains("order by id"));
  EXPECT_TRUE(sql.endsWith("ORDER BY \"valor\"")) << sql.toStdString();
  EXPECT_EQ(lista->MainTable.FieldByName("valor").AsInteger(), 10);
  EXPECT_TRUE(lista->MainTable.Active());

  // header clicks: ascending first, then descending when sorted ascending
  lista->CliqueTituloCxGrid(lista->Grade, 0);
  EXPECT_TRUE(lista->MainTable.SQL.Text().endsWith("ORDER BY \"id\" ASC"));
  lista->Grade->ClickTitle(0);  // the grid now shows the column sorted ascending
  lista->CliqueTituloCxGrid(lista->Grade, 0);
  EXPECT_TRUE(lista->MainTable.SQL.Text().endsWith("ORDER BY \"id\" DESC"));
  // Descending by id over rows 1 to 3 puts 3 first, so the query was really run again with the new
  // order.
  EXPECT_EQ(lista->MainTable.FieldByName("id").AsInteger(), 3);
}

TEST_F(EntryFormsTest, SpanishTextsOfTheBaseForms) {
  // The forms are built again once the language row is in the database, so they start in Spanish.
  // Until they are set anew, edicao and tabela still point at what went with the old list.
  lista->Free();
  lista = nullptr;
  fresh->exec("insert into norva.norva_session values ('*BDE*LANGUAGE', '2', 1)");
  sync();
  lista = TForm::Create<ListaTeste>(nullptr);
  edicao = new EdicaoTeste(lista, lista->DS_MainTable);
  edicao->DoCreate();
  lista->MainTable.Open();
  tabela = &lista->MainTable;
  EXPECT_EQ(lista->B_Novo->text(), "&Nuevo");
  EXPECT_EQ(lista->B_Altera->text(), "&Modifica");
  EXPECT_EQ(lista->Sair1->text(), "&Salir");
  EXPECT_EQ(lista->B_Novo->toolTip(), "Cria um novo registro");  // hints stay Portuguese
  EXPECT_EQ(edicao->B_Novo->text(), "&Nuevo");
  EXPECT_EQ(edicao->B_Sair->text(), "&Salir");
  EXPECT_EQ(edicao->B_Grava->text(), "&Grava");  // not translated
  EXPECT_EQ(edicao->Exclui1->text(), "&Elimina");
  Dialogs().QueueAnswer(mrNo);
  edicao->ExcluiRegistro(tabela, true, 0);
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{"¿Desea eliminar el registro?"});

  // and back to Portuguese with the switch
  DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(1);
  EXPECT_EQ(edicao->B_Novo->text(), "&Novo");
  EXPECT_EQ(lista->B_Altera->text(), "&Altera");
}

// Shows the same two boxes from three kinds of form in three languages, then a box belonging to no
// form. In these cases 1 is Portuguese, 2 Spanish and 3 English.
TEST_F(EntryFormsTest, MessageBoxCaptionsAreThoseOfTheFormShowingThem) {
  auto* impressao = TForm::Create<TF_Print_Form5>(nullptr);
  // a question and an error shown by a handler of the form
  const auto mostra = [](TForm* form) {
    Dialogs().Clear();
    Dialogs().QueueAnswer(mrNo);
    // Runs the boxes as a handler of the given form would, which ties them to that form's
    // captions; the later loop calls MessageDlg without it.
    Guarded(form, [] {
      MessageDlg("?", TMsgDlgType::mtConfirmation, mbYesNoCancel);
      MessageDlg("!", TMsgDlgType::mtError, mbOK);
    });
    const QList<ShownDialog>& d = Dialogs().Shown();
    // Flattens both boxes into four strings: title and buttons of the question, then of the error.
    // Any other number of boxes gives an empty list, which fails the comparison instead of
    // indexing past the end.
    return d.size() == 2 ? QStringList{d[0].title, d[0].captions.join(','), d[1].title, d[1].captions.join(',')}
                         : QStringList{};
  };
  const struct {
    int idioma;
    TForm* form;
    QStringList esperado;
  } casos[] = {
      // the class library's captions in the session's language: Qt's translations of its
      // standard buttons, the titles of our own; a form's own captions where it gives them
      {1, lista, {"Confirmação", "&Sim,&Não,Cancela", "Erro", "OK"}},
      {1, edicao, {"Confirmação", "&Sim,&Não,Cancelar", "Erro", "OK"}},
      {1, impressao, {"Confirmação", "&Sim,&Não,Cancelar", "Erro", "OK"}},
      {2, lista, {"Confirmação", "&Sí,&No,Cancelar", "Error", "Aceptar"}},
      {2, edicao, {"Confirmación", "&Sí,&No,Cancelar", "Error", "Aceptar"}},
      {2, impressao, {"Confirmación", "&Sí,&No,Cancelar", "Error", "Aceptar"}},
      {3, lista, {"Confirmação", "&Sim,&Não,Cancela", "Erro", "OK"}},
      {3, edicao, {"Confirm", "&Yes,&No,Cancel", "Error", "OK"}},
      {3, impressao, {"Confirm", "&Yes,&No,Cancel", "Error", "OK"}},
  };
  for (const auto& c : casos) {
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(c.idioma);
    EXPECT_EQ(mostra(c.form), c.esperado) << c.idioma << " " << c.form->objectName().toStdString();
  }
  DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(1);
  // a message of no form takes the class library's captions, in the session's language
  const struct {
    int idioma;
    const char *titulo, *botoes;
  } semForm[] = {
      {1, "Aviso", "&Sim,&Não,Cancelar"}, {2, "Advertencia", "&Sí,&No,Cancelar"}, {3, "Warning", "&Yes,&No,Cancel"}};
  for (const auto& c : semForm) {
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(c.idioma);
    Dialogs().Clear();
    Dialogs().QueueAnswer(mrNo);
    MessageDlg("!", TMsgDlgType::mtWarning, mbYesNoCancel);
    EXPECT_EQ(Dialogs().Shown()[0].title, QString::fromUtf8(c.titulo)) << c.idioma;
    EXPECT_EQ(Dialogs().Shown()[0].captions.join(','), QString::fromUtf8(c.botoes)) << c.idioma;
  }
  DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(1);
  // Created without an owner, so the test has to free it; freeing the list would not.
  impressao->Free();
}

// Grava1 is disabled beforehand to show that closing restores the earlier state and does not just
// enable everything. Unlike the read-only opening above, a consultation leaves Adiciona1 enabled.
TEST_F(EntryFormsTest, ConsultationDisablesTheSavePathsAndGivesThemBack) {
  edicao->Grava1->setEnabled(false);  // a state of the screen's own
  Estado visto{};
  naProximaTela([&] {
    visto = estadoDe(edicao);
    edicao->B_Sair->click();
  });
  edicao->ConsultaRegistro(tabela);
  EXPECT_FALSE(visto.grava);
  EXPECT_FALSE(visto.novo);
  EXPECT_FALSE(visto.novo1);
  EXPECT_FALSE(visto.grava1);
  EXPECT_TRUE(visto.adiciona1);
  EXPECT_TRUE(edicao->B_Grava->isEnabled());
  EXPECT_TRUE(edicao->B_Novo->isEnabled());
  EXPECT_FALSE(edicao->Grava1->isEnabled());
  EXPECT_EQ(tabela->State(), db::TDataSetState::dsBrowse);
}

TEST_F(EntryFormsTest, FilterRemembersItsCriteriaWhileShownAndPrintShowsTheListing) {
  lista->FormShow(lista);
  Application().QueueModalAction([](TForm* f) {
    auto* d = qobject_cast<TF_FiltroGlobal2*>(f);
    ASSERT_TRUE(d);
    d->Q_Criterio.Append();
    d->Q_Criterio.FieldByName("CONECTOR").SetAsString("E");
    d->Q_Criterio.FieldByName("CAMPO").SetAsString("VALOR");
    d->Q_Criterio.FieldByName("OPERADOR").SetAsString("MAIOR IGUAL");
    d->Q_Criterio.FieldByName("VALOR1").SetAsString("20");
    // The criterion is posted before OK so that it counts as a row of the dialog's table. VALOR of
    // at least 20 leaves the rows with 20 and 30, hence the two records below.
    d->Q_Criterio.Post();
    d->B_OK->click();
  });
  lista->B_Filtro->click();
  EXPECT_EQ(tabela->RecordCount(), 2);
  EXPECT_EQ(lista->Q_Criterio_Filtro2.RecordCount(), 1);
  EXPECT_EQ(lista->findChildren<TF_FiltroGlobal2*>().size(), 0);  // released after use

  // the next use starts from the remembered criterion; Cancel keeps the list as it is
  int recebidos = -1;
  Application().QueueModalAction([&](TForm* f) {
    auto* d = static_cast<TF_FiltroGlobal2*>(f);
    recebidos = d->Q_Criterio.RecordCount();
    d->B_Cancela->click();
  });
  lista->B_Filtro->click();
  EXPECT_EQ(recebidos, 1);
  EXPECT_EQ(tabela->RecordCount(), 2);
  EXPECT_EQ(lista->Q_Criterio_Filtro2.RecordCount(), 1);

  // printing the grid opens the listing's preview
  Application().ClearModalRecord();
  Application().QueueModalAction([](TForm* f) { f->Close(); });
  lista->B_Print->click();
  EXPECT_EQ(Application().ModalFormsShown(), QStringList{"F_Preview"});
  EXPECT_TRUE(Dialogs().Shown().isEmpty()) << Dialogs().ShownTexts().join('|').toStdString();

  // the criteria end with the showing
  lista->Close();
  EXPECT_FALSE(lista->Q_Criterio_Filtro2.Active());
}
