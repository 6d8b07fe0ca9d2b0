/*
 * Runs the form, dialog, data control, grid and translation classes on real Qt widgets, with
 * queued answers and actions in place of a user. The dialog service and the application object are
 * shared by all tests; UiTest resets them before each test and afterwards checks that no answer is
 * left over and no modal form came up unexpectedly. Answers and modal actions have to be queued
 * before the call that opens the dialog or form, because that call returns only once it is closed.
 * Errors raised in event handlers go to the application's exception handler, where HandlerProbe
 * collects them.
 */
#include "Application.h"
#include "ControlRules.h"
#include "DBGrid.h"
#include "DataControls.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "Form.h"
#include "Translations.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Lets gtest print a QString as quoted text in failure messages; the function must be in QString's
// namespace to be found.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Records what reaches the application's exception handler.
struct HandlerProbe {
  QStringList messages;
  // Runs parallel to messages: the same index belongs to the same exception.
  QList<QObject*> senders;
  // The handler holds this, so a probe must stay where it was built until its destructor takes the
  // handler out again.
  HandlerProbe() {
    Application().SetOnException([this](QObject* s, const std::exception& e) {
      senders << s;
      messages << ExceptionMessage(e);
    });
  }
  // Clears the handler rather than restoring an earlier one, so probes are not meant to nest.
  // Without this the next error would write into a dead object.
  ~HandlerProbe() { Application().SetOnException({}); }
};

// Fixture that gives each test an empty script and checks that the script was fully used.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In scripted mode no real dialog opens, which would wait for a user and hang the run.
    Dialogs().SetScripted(true);
    Dialogs().Clear();
    Application().ClearModalActions();
    Application().ClearModalRecord();
  }
  void TearDown() override {
    // An answer left over means that fewer questions were asked than the test planned for.
    EXPECT_EQ(Dialogs().PendingAnswers(), 0) << "scripted answers left unused";
    EXPECT_TRUE(Application().UnexpectedModalForms().isEmpty());
  }
  // Keyboard focus and window shortcuts need an active window. A failed ASSERT here leaves this
  // helper, not the test that called it.
  static void activate(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
};

// Carla, Ana and Bruno are out of order by both code and name, so a sort is visible. Carla is the
// first current row, and Ana has no date to cover the null case. The parent owns the source.
MemoryDataSource* people(QObject* parent) {
  return new MemoryDataSource({{"CODIGO", FieldKind::Integer},
                               {"NOME", FieldKind::Text},
                               {"SITUACAO", FieldKind::Text},
                               {"ATIVO", FieldKind::Text},
                               {"ADMISSAO", FieldKind::Date}},
                              {{3, "Carla", "I", "S", QDate(2020, 1, 31)},
                               {1, "Ana", "A", "N", QVariant()},
                               {2, "Bruno", "A", "S", QDate(2019, 5, 2)}},
                              parent);
}

}  // namespace

// ---- handler guard

TEST_F(UiTest, GuardKeepsAbortSilentAndRoutesOtherFailuresToTheHandler) {
  HandlerProbe probe;
  QObject sender;
  // Guarded() returns true when the function ends normally and false on any exception, Abort()
  // included; Abort() is the one kind that is not reported.
  EXPECT_FALSE(Guarded(&sender, [] { Abort(); }));
  EXPECT_TRUE(probe.messages.isEmpty());
  EXPECT_FALSE(Guarded(&sender, [] { throw Exception("Falha ao gravar ção"); }));
  // An int is not a std::exception and has no text, so the handler gets "Unknown exception".
  EXPECT_FALSE(Guarded(&sender, [] { throw 42; }));
  EXPECT_TRUE(Guarded(&sender, [] {}));
  ASSERT_EQ(probe.messages, QStringList({"Falha ao gravar ção", "Unknown exception"}));
  EXPECT_EQ(probe.senders.first(), &sender);
}

TEST_F(UiTest, NoExceptionCrossesTheEventLoop) {
  HandlerProbe probe;
  TForm form;
  auto* button = new TSpeedButton(&form, "B_Imprime", "&Imprime");
  int calls = 0;
  button->OnClick = [&](QObject* s) {
    ++calls;
    EXPECT_EQ(s, button);
    // The first click throws a real error and the second aborts: calls reaches 2, but just one
    // message comes from the button.
    if (calls == 1) throw std::runtime_error("first");
    Abort();
  };
  // The handler itself failing is contained too.
  Application().SetOnException([&](QObject*, const std::exception& e) {
    // Recorded before the throw, so the message is kept although the handler itself fails.
    probe.messages << ExceptionMessage(e);
    throw std::runtime_error("handler failed");
  });
  // Zero timers run the clicks from inside the event loop, which Qt does not allow exceptions to
  // pass through.
  QTimer::singleShot(0, button, [button] { button->click(); });
  QTimer::singleShot(0, button, [button] { button->click(); });
  auto* item = new TMenuItem(&form, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
  item->OnClick = [](QObject*) { throw Exception("from menu"); };
  QTimer::singleShot(0, item, [item] { item->trigger(); });
  QTimer timer;
  timer.setSingleShot(true);
  // Wire() connects an ordinary Qt signal with the same guard that OnClick handlers have and hands
  // the sender to the function.
  Wire(&timer, &QTimer::timeout, &form, [&](QObject* s) {
    EXPECT_EQ(s, &timer);
    throw Exception("from a wired signal");
  });
  timer.start(0);
  // Spins the event loop long enough for the four queued timers to fire.
  QTest::qWait(20);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(probe.messages, QStringList({"first", "from menu", "from a wired signal"}));
}

TEST_F(UiTest, WithoutAHandlerTheErrorIsShownAsAnErrorMessage) {
  // With no handler set, the guard falls back to an error dialog. This relies on earlier probes
  // having cleared theirs.
  Guarded(nullptr, [] { throw Exception("Sem manipulador"); });
  ASSERT_EQ(Dialogs().Shown().size(), 1);
  EXPECT_EQ(Dialogs().Shown()[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(Dialogs().Shown()[0].text, "Sem manipulador");
}

// ---- dialog service

TEST_F(UiTest, ScriptedDialogsAnswerInOrderAndRecordEveryText) {
  Dialogs().SetTypeTitle(TMsgDlgType::mtConfirmation, "Confirmação");
  Dialogs().QueueAnswer(mrNo);
  Dialogs().QueueAnswer(mrYes);
  // A box with one button takes no answer from the queue.
  EXPECT_EQ(MessageDlg("Relatório exportado com sucesso", TMsgDlgType::mtInformation, mbOK), mrOk);
  // Gets mrNo, the first queued answer, which shows that the one-button box before it took none.
  EXPECT_EQ(MessageDlg("Deseja excluir registro?", TMsgDlgType::mtConfirmation, mbYesNo), mrNo);
  // MessageBox brings its own title, which is used in place of the one set for the dialog type.
  EXPECT_EQ(MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                       TMsgDlgType::mtConfirmation, mbYesNo),
            mrYes);
  const auto& shown = Dialogs().Shown();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].title, "Information");
  EXPECT_EQ(shown[1].title, "Confirmação");
  EXPECT_EQ(shown[1].buttons, mbYesNo);
  EXPECT_EQ(shown[2].title, ".:: Processo Concluído ::.");
  EXPECT_EQ(shown[2].text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
  EXPECT_EQ(shown[2].result, mrYes);
  // The service is shared with the other tests, so the title set above is put back.
  Dialogs().SetTypeTitle(TMsgDlgType::mtConfirmation, "Confirm");
}

TEST_F(UiTest, InputQueriesTakeTheirScriptedText) {
  QString value = "inicial";
  Dialogs().QueueInput("digitado");
  // The false marks this input as cancelled: its text is dropped and the caller's value keeps
  // "digitado".
  Dialogs().QueueInput("ignorado", false);
  EXPECT_TRUE(InputQuery("Página", "Ir para a página ...", value));
  EXPECT_EQ(value, "digitado");
  EXPECT_FALSE(InputQuery("Página", "Ir para a página ...", value));
  EXPECT_EQ(value, "digitado");
  ASSERT_EQ(Dialogs().Shown().size(), 2);
  EXPECT_EQ(Dialogs().Shown()[0].kind, ShownDialog::Input);
  EXPECT_EQ(Dialogs().Shown()[0].title, "Página");
  EXPECT_EQ(Dialogs().Shown()[0].text, "Ir para a página ...");
  EXPECT_EQ(Dialogs().Shown()[1].result, mrCancel);
}

TEST_F(UiTest, AnAnswerThatIsNotAButtonOfTheDialogFailsLoudly) {
  HandlerProbe probe;
  Dialogs().QueueAnswer(mrOk);
  // The guard turns the exception into a message that can be read. The unfit answer is still taken
  // off the queue, or TearDown would report it.
  Guarded(nullptr, [&] { MessageDlg("Deseja excluir registro?", TMsgDlgType::mtConfirmation, mbYesNo); });
  ASSERT_EQ(probe.messages.size(), 1);
  EXPECT_TRUE(probe.messages[0].contains("not a button"));
}

TEST_F(UiTest, AnUnansweredQuestionFailsLoudly) {
  HandlerProbe probe;
  // Stays at -1 because the exception leaves the function before the assignment.
  int answer = -1;
  Guarded(nullptr, [&] {
    answer = MessageDlg("Dados alterados. Deseja gravar o registro?", TMsgDlgType::mtConfirmation, mbYesNoCancel);
  });
  EXPECT_EQ(answer, -1);
  ASSERT_EQ(probe.messages.size(), 1);
  EXPECT_TRUE(probe.messages[0].contains("Deseja gravar o registro?"));
}

TEST_F(UiTest, FileDialogsRecordTheirOptionsAndApplyTheDefaultExtension) {
  const QString dir = QDir::tempPath();
  Dialogs().QueueFile(dir + "/saida");
  Dialogs().QueueFile(dir + "/saida.xlsx");
  // A null name stands for a cancelled dialog, so Execute() returns false.
  Dialogs().QueueFile(QString());
  TSaveDialog save;
  save.Filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
  save.Title = "Exportar dados do grid";
  // The extension is appended as it stands when the chosen name has none: "saida" becomes
  // "saida.Null", while "saida.xlsx" is left alone.
  save.DefaultExt = "Null";
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, dir + "/saida.Null");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, dir + "/saida.xlsx");
  TOpenDialog open;
  open.Title = "Abrir";
  EXPECT_FALSE(open.Execute());
  const auto& d = Dialogs().Shown();
  ASSERT_EQ(d.size(), 3);
  EXPECT_EQ(d[0].kind, ShownDialog::SaveFile);
  EXPECT_EQ(d[0].filter, "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
  EXPECT_EQ(d[0].title, "Exportar dados do grid");
  EXPECT_EQ(d[0].defaultExt, "Null");
  EXPECT_EQ(d[2].kind, ShownDialog::OpenFile);
  EXPECT_EQ(d[2].result, mrCancel);
  // The filter comes as description and pattern pairs split by "|". Qt wants each pattern in
  // parentheses after its description and the pairs joined by ";;".
  EXPECT_EQ(QtFileFilter(save.Filter), "Excel XLSX (*.xlsx) (*.XLSX);;Excel XLS (*.xls) (*.XLS)");
}

// ---- forms: modal show, close hooks, modal hook

class SmallForm : public TForm {
 public:
  // The hooks are set in the constructor, yet "create" is still logged, because TForm::Create()
  // fires OnCreate after construction. A form built directly on the stack does not go through
  // Create().
  explicit SmallForm(QWidget* owner) : TForm(owner) {
    // Modal forms are recorded under their object name, so the expected lists contain this text.
    setObjectName("F_Small");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    new QVBoxLayout(this);
    layout()->addWidget(Edit1);
    OnCreate = [this](QObject*) { events << "create"; };
    OnShow = [this](QObject*) { events << "show"; };
    OnCloseQuery = [this](QObject*, bool& can) {
      events << "closequery";
      can = allowClose;
    };
    OnClose = [this](QObject*, TCloseAction&) { events << "close"; };
    OnActivate = [this](QObject*) { events << "activate"; };
    OnDestroy = [this](QObject*) { destroyedFlag = true; };
  }
  QLineEdit* Edit1;
  QStringList events;
  // Read on each close attempt by OnCloseQuery; false makes the form refuse to close.
  bool allowClose = true;
  bool destroyedFlag = false;
};

TEST_F(UiTest, ModalFormsAreReachedThroughTheApplicationHook) {
  // With a null owner the form is entered in the application's list of owned forms, from which
  // FreeOwnedForms() later deletes it.
  auto* form = TForm::Create<SmallForm>(nullptr);
  EXPECT_TRUE(Application().OwnedForms().contains(form));
  // The action runs while the form is showing, inside ShowModal(), and has to close it or the form
  // counts as unexpected.
  Application().QueueModalAction([](TForm* f) {
    auto* s = static_cast<SmallForm*>(f);
    s->findChild<QLineEdit*>("Edit1")->setText("digitado");
    EXPECT_TRUE(s->isActiveWindow());
    s->allowClose = false;
    s->SetModalResult(mrOk);  // refused by OnCloseQuery: the form stays
    EXPECT_TRUE(s->isVisible());
    // A refused close resets the result to mrNone, so the modal loop goes on.
    EXPECT_EQ(s->ModalResult(), mrNone);
    s->allowClose = true;
    s->SetModalResult(mrOk);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->Edit1->text(), "digitado");
  // "closequery" appears twice, for the refused attempt and the accepted one; "close" follows the
  // accepted one alone.
  EXPECT_EQ(form->events, QStringList({"create", "show", "activate", "closequery", "closequery", "close"}));
  EXPECT_EQ(Application().ModalFormsShown(), QStringList({"F_Small"}));
  // Close on a modal form gives mrCancel.
  Application().QueueModalAction([](TForm* f) { f->Close(); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // Freeing the application's forms frees the forms they own, each after its OnDestroy.
  auto* owned = TForm::Create<SmallForm>(form);
  QStringList destroyed;
  form->OnDestroy = [&](QObject*) { destroyed << "owner"; };
  owned->OnDestroy = [&](QObject*) { destroyed << "owned"; };
  // QPointers turn null when their object is deleted, so they can be tested after the forms are
  // gone.
  QPointer<TForm> p(form), q(owned);
  Application().FreeOwnedForms();
  EXPECT_TRUE(p.isNull() && q.isNull());
  // The owner's hook runs before its child forms are deleted, so a form can still reach the forms
  // it owns in OnDestroy.
  EXPECT_EQ(destroyed, QStringList({"owner", "owned"}));
}

TEST_F(UiTest, ModalFormOpenedFromAnotherModalFormTakesTheNextAction) {
  auto* outer = TForm::Create<SmallForm>(nullptr);
  outer->setObjectName("F_Outer");
  QStringList order;
  // The inner form opens while the outer one is still in OnShow, before the outer has taken an
  // action. The first queued action therefore goes to the inner form.
  outer->OnShow = [&](QObject*) {
    auto* inner = TForm::Create<SmallForm>(outer);
    inner->setObjectName("F_Inner");
    order << QString::number(inner->ShowModal());
    inner->Free();
  };
  Application().QueueModalAction([&](TForm* f) {
    order << f->objectName();
    f->SetModalResult(mrYes);
  });
  Application().QueueModalAction([&](TForm* f) {
    order << f->objectName();
    f->SetModalResult(mrOk);
  });
  EXPECT_EQ(outer->ShowModal(), mrOk);
  // The inner action runs first, then its ShowModal() returns mrYes to OnShow, and last the outer
  // form takes the second action.
  EXPECT_EQ(order, QStringList({"F_Inner", QString::number(mrYes), "F_Outer"}));
  outer->Free();
}

TEST_F(UiTest, AModalFormWithoutAnActionIsClosedAndReported) {
  SmallForm form(nullptr);
  // With an empty queue the form is closed with mrCancel, so a test that forgets an action fails
  // instead of hanging.
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(Application().UnexpectedModalForms(), QStringList({"F_Small"}));
  // The unexpected form was intended here; without this TearDown would fail on it.
  Application().ClearModalRecord();
}

// ---- Enter as Tab

class KeysForm : public TForm {
 public:
  KeysForm() : TForm(nullptr) {
    // Lets the form see each key before the focused control does. OnKeyPress depends on it.
    KeyPreview = true;
    // The key is passed by reference, so the handler can change what the control receives.
    OnKeyPress = [this](QObject*, QChar& key) { EnterMovesFocus(key); };
    auto* l = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Memo1 = new TDBMemo(this, "Memo1");
    // The controls are created in the order Edit1, Edit2, Memo1, Grid1, which is also their tab
    // order.
    Grid1 = new TDBGrid(this, "Grid1");
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Memo1),
                       static_cast<QWidget*>(Grid1)})
      l->addWidget(w);
  }
  QLineEdit *Edit1, *Edit2;
  TDBMemo* Memo1;
  TDBGrid* Grid1;
};

TEST_F(UiTest, EnterMovesToTheNextControlExceptInMemoAndGrid) {
  KeysForm form;
  auto* data = people(&form);
  form.Grid1->SetDataSource(data);
  activate(&form);
  form.Edit1->setFocus();
  // Key_Return is the main Enter key and Key_Enter the one on the keypad; the grid steps further
  // down use the second.
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(form.focusWidget(), form.Edit2);
  // In a memo Enter stays a line break.
  form.Memo1->setFocus();
  QTest::keyClicks(form.Memo1, "um");
  QTest::keyClick(form.Memo1, Qt::Key_Return);
  QTest::keyClicks(form.Memo1, "dois");
  EXPECT_EQ(form.focusWidget(), form.Memo1);
  EXPECT_EQ(form.Memo1->toPlainText(), "um\ndois");
  // In a grid the column moves, from the last back to the first.
  form.Grid1->setFocus();
  // No columns were set, so the grid shows the five fields of the source. From index 3 Enter goes
  // to 4 and then wraps to 0.
  form.Grid1->SetSelectedIndex(3);
  QTest::keyClick(form.Grid1, Qt::Key_Enter);
  EXPECT_EQ(form.Grid1->SelectedIndex(), 4);
  QTest::keyClick(form.Grid1, Qt::Key_Enter);
  EXPECT_EQ(form.Grid1->SelectedIndex(), 0);
  EXPECT_EQ(form.focusWidget(), form.Grid1);
}

TEST_F(UiTest, EscReachesTheFormsMenuItemAndKeysOfAMessageBoxAreNotPreviewed) {
  KeysForm form;
  auto* sair = new TMenuItem(&form, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
  sair->OnClick = [&](QObject*) { form.Close(); };
  QStringList keys;
  // Replaces the Enter handling of KeysForm with a plain record of the keys the form previews.
  form.OnKeyPress = [&](QObject*, QChar& key) { keys << QString(key); };
  Application().QueueModalAction([](TForm* f) {
    ASSERT_TRUE(f->isActiveWindow());  // window shortcuts need the active window
    f->findChild<QLineEdit*>()->setFocus();
    // A window over the form (a message box's kind) keeps its keys to itself.
    QWidget box(f, Qt::Dialog);
    auto* boxEdit = new QLineEdit(&box);
    // The edit sits in a window of its own, so although that window is a child of the form, this
    // "a" must not reach the form's preview.
    QTest::keyClick(boxEdit, Qt::Key_A);
    QTest::keyClick(f->findChild<QLineEdit*>(), Qt::Key_B);
    // Esc triggers the menu item, whose handler closes the form. The shortcut takes the key, so it
    // does not show up in the recorded keys.
    QTest::keyClick(f->focusWidget(), Qt::Key_Escape);
    if (f->isVisible()) f->SetModalResult(mrAbort);  // fail rather than hang
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(keys, QStringList({"b"}));
}

TEST_F(UiTest, WithoutKeyPreviewEnterDoesNothing) {
  KeysForm form;
  form.KeyPreview = false;
  activate(&form);
  form.Edit1->setFocus();
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(form.focusWidget(), form.Edit1);
  EXPECT_TRUE(form.isVisible());
}

// ---- data-aware controls

TEST_F(UiTest, ComboStoresTheValueAndShowsTheItem) {
  TForm form;
  auto* data = people(&form);
  auto* combo = new TDBComboBox(&form, "cbSituacao");
  // The first list holds the shown texts and the second the stored values, matched by position.
  combo->SetItems({"Ativo", "Inativo"}, {"A", "I"});
  combo->SetDataSource(data);
  combo->SetDataField("SITUACAO");
  EXPECT_EQ(combo->currentText(), "Inativo");  // row 0 stores I
  data->Next();
  EXPECT_EQ(combo->currentText(), "Ativo");
  // The user picks "Inativo": the field gets "I" and the row goes into edit.
  combo->setCurrentIndex(1);
  // Qt emits activated() for a user's choice but not for setCurrentIndex(), so it is emitted by
  // hand. This signal is what makes the combo write to the field.
  emit combo->activated(1);
  EXPECT_EQ(data->State(), DataState::Edit);
  EXPECT_EQ(data->Value("SITUACAO").toString(), "I");
  data->Cancel();
  EXPECT_EQ(combo->currentText(), "Ativo");
  // An unknown stored value shows no item.
  data->SetValue(2, "X");
  EXPECT_EQ(combo->currentIndex(), -1);
  data->Cancel();
  // A new row shows nothing; deleting it brings the last row back.
  data->Insert();
  EXPECT_EQ(combo->currentIndex(), -1);
  // The inserted row was not posted, so deleting it just drops it and the count stays at 3.
  data->Delete();
  EXPECT_EQ(data->RecordCount(), 3);
  EXPECT_EQ(combo->currentText(), "Ativo");  // Bruno, the last row
  data->First();
  // Removes Carla, row 0; the row after her, Ana, becomes current.
  data->Delete();
  EXPECT_EQ(data->RecordCount(), 2);
  EXPECT_EQ(data->Value("NOME").toString(), "Ana");
}

TEST_F(UiTest, EditCheckBoxRadioLookupAndDateFollowAndWriteTheirFields) {
  KeysForm form;
  auto* data = people(&form);
  auto* edit = new TDBEdit(&form, "edNome");
  auto* check = new TDBCheckBox(&form, "ckAtivo", "Ativo");
  auto* radio = new TDBRadioGroup(&form, "rgSituacao", "Situação");
  auto* date = new TDBDateEdit(&form, "deAdmissao");
  auto* lookup = new TDBLookupComboBox(&form, "lcCodigo");
  form.layout()->addWidget(edit);
  // The list source translates codes for the lookup: CODIGO holds the ID and the control shows the
  // matching DESCR.
  auto* names = new MemoryDataSource({{"ID", FieldKind::Integer}, {"DESCR", FieldKind::Text}},
                                     {{1, "um"}, {2, "dois"}, {3, "três"}}, &form);
  lookup->SetListSource(names, "ID", "DESCR");
  check->SetValues("S", "N");
  radio->SetItems({"Ativo", "Inativo"}, {"A", "I"});
  // Each pair binds a control to its field. The control arrives as a plain QWidget, so the casts
  // below pick out its real class to reach its setters.
  for (auto [w, f] : std::initializer_list<std::pair<QWidget*, const char*>>{
           {edit, "NOME"}, {check, "ATIVO"}, {radio, "SITUACAO"}, {date, "ADMISSAO"}, {lookup, "CODIGO"}}) {
    // The function runs at once, since the control lives in this thread. The w = w form is needed
    // because structured bindings cannot be captured directly before C++20.
    QMetaObject::invokeMethod(w, [w = w, f = f, data] {
      if (auto* e = qobject_cast<TDBEdit*>(w)) {
        e->SetDataSource(data);
        e->SetDataField(f);
      }
      if (auto* e = qobject_cast<TDBCheckBox*>(w)) {
        e->SetDataSource(data);
        e->SetDataField(f);
      }
      if (auto* e = qobject_cast<TDBRadioGroup*>(w)) {
        e->SetDataSource(data);
        e->SetDataField(f);
      }
      if (auto* e = qobject_cast<TDBDateEdit*>(w)) {
        e->SetDataSource(data);
        e->SetDataField(f);
      }
      if (auto* e = qobject_cast<TDBLookupComboBox*>(w)) {
        e->SetDataSource(data);
        e->SetDataField(f);
      }
    });
  }
  EXPECT_EQ(edit->text(), "Carla");
  EXPECT_TRUE(check->isChecked());
  EXPECT_EQ(radio->ItemIndex(), 1);
  EXPECT_EQ(date->text(), "31/01/2020");
  EXPECT_EQ(lookup->currentText(), "três");
  data->Next();  // Ana: ATIVO N, no date
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(radio->ItemIndex(), 0);
  // A null field shows as an invalid QDate, not as a default day.
  EXPECT_EQ(date->Date(), QDate());
  EXPECT_EQ(lookup->currentText(), "um");

  activate(&form);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Ana Maria");
  // Typing alone puts the row into edit; the text reaches the field later, when the control loses
  // its focus.
  EXPECT_EQ(data->State(), DataState::Edit);
  form.ClearActiveControl();  // posts the typed text into the field
  EXPECT_EQ(data->Value("NOME").toString(), "Ana Maria");
  check->click();
  EXPECT_EQ(data->Value("ATIVO").toString(), "S");
  radio->Button(1)->click();
  EXPECT_EQ(data->Value("SITUACAO").toString(), "I");
  lookup->setCurrentIndex(1);
  emit lookup->activated(1);
  // Index 1 of the list source is "dois", whose ID 2 is what gets stored.
  EXPECT_EQ(data->Value("CODIGO").toInt(), 2);
  data->Post();
  // Row 1, column 1 is Ana's NOME in the stored rows, so the edit has been posted and is not just
  // held by the control.
  EXPECT_EQ(data->Rows()[1][1].toString(), "Ana Maria");

  // An invalid date goes to the handler and stays in the control.
  HandlerProbe probe;
  date->setFocus();
  // Only digits are typed, as the control puts in the separators. 31 February does not exist, so
  // writing it to the field fails and the field stays null.
  QTest::keyClicks(date, "31022020");
  form.ClearActiveControl();
  EXPECT_EQ(probe.messages.size(), 1);
  EXPECT_EQ(data->Value("ADMISSAO"), QVariant());
  // The refused text is still in the control and must be selected to be replaced. 2020 is a leap
  // year, so 29 February is accepted.
  date->selectAll();
  QTest::keyClicks(date, "29022020");
  form.ClearActiveControl();
  EXPECT_EQ(data->Value("ADMISSAO").toDate(), QDate(2020, 2, 29));
  data->Cancel();
}

TEST_F(UiTest, ControlsOnAReadOnlySourceRefuseChanges) {
  TForm form;
  auto* data = people(&form);
  data->SetReadOnly(true);
  auto* combo = new TDBComboBox(&form, "cb");
  combo->SetItems({"Ativo", "Inativo"}, {"A", "I"});
  combo->SetDataSource(data);
  combo->SetDataField("SITUACAO");
  combo->setCurrentIndex(0);
  // Plays a user's choice that the source refuses: the combo goes back to "Inativo", the stored
  // value of row 0, and the source does not enter edit.
  emit combo->activated(0);
  EXPECT_EQ(combo->currentText(), "Inativo");
  EXPECT_EQ(data->State(), DataState::Browse);
}

// ---- grid

TEST_F(UiTest, TitleClickSortsAndTheCurrentRowFollowsTheSource) {
  TForm form;
  auto* data = people(&form);
  auto* grid = new TDBGrid(&form, "DBGrid1");
  new QVBoxLayout(&form);
  form.layout()->addWidget(grid);
  grid->SetColumns({{"NOME", "Nome"}, {"CODIGO", "Código"}});
  grid->SetDataSource(data);
  form.resize(400, 300);
  // The form must be on screen first, since the click position comes from the laid out header.
  activate(&form);
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Código");
  // A real click on the second title.
  QHeaderView* header = grid->horizontalHeader();
  // Five pixels into the second title: far enough from its left edge not to grab the resize
  // handle.
  const QPoint at(header->sectionViewportPosition(1) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  auto column = [&](int c) {
    QStringList r;
    for (int i = 0; i < grid->model()->rowCount(); ++i) r << grid->model()->index(i, c).data().toString();
    return r;
  };
  EXPECT_EQ(column(0), QStringList({"Ana", "Bruno", "Carla"}));
  // Sorting by code and by name gives the same order for these rows, so the sorted column is what
  // tells them apart.
  EXPECT_EQ(grid->SortedColumn(), 1);
  // No toggle: a second click still sorts ascending.
  grid->ClickTitle(0);
  grid->ClickTitle(0);
  EXPECT_EQ(column(0), QStringList({"Ana", "Bruno", "Carla"}));
  // The integer column is right aligned without being told so; the bit test ignores the vertical
  // flags.
  EXPECT_EQ(grid->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
  // The link works both ways: moving the source moves the grid's current row, and below, choosing
  // a cell moves the source.
  data->MoveTo(2);
  EXPECT_EQ(grid->currentIndex().row(), 2);
  grid->setCurrentIndex(grid->model()->index(1, 0));
  EXPECT_EQ(data->RecNo(), 1);
  // A form's own title handler replaces the sort.
  QList<int> clicked;
  grid->OnTitleClick = [&](TDBGrid*, int c) { clicked << c; };
  grid->ClickTitle(1);
  EXPECT_EQ(clicked, QList<int>({1}));
  EXPECT_EQ(column(0), QStringList({"Ana", "Bruno", "Carla"}));
  // Cells are edited only in an editable grid, into the current row of the source.
  const QModelIndex cell = grid->model()->index(2, 0);
  EXPECT_FALSE(grid->model()->flags(cell) & Qt::ItemIsEditable);
  grid->SetReadOnly(false);
  // The source stood on row 1. Writing to a cell of row 2 first moves it there, so the value lands
  // in the right record.
  ASSERT_TRUE(grid->model()->setData(cell, "Carlos"));
  EXPECT_EQ(data->RecNo(), 2);
  EXPECT_EQ(data->State(), DataState::Edit);
  data->Post();
  EXPECT_EQ(column(0), QStringList({"Ana", "Bruno", "Carlos"}));
  // A read-only source overrides a grid that allows editing.
  data->SetReadOnly(true);
  EXPECT_FALSE(grid->model()->flags(cell) & Qt::ItemIsEditable);
  // Bands double the header height.
  const int plain = header->sizeHint().height();
  grid->SetBands({{"Pessoa", 0, 2}});
  EXPECT_EQ(header->sizeHint().height(), plain * 2);
}

TEST_F(UiTest, ColumnsShowTheirDisplayFormatAndFooters) {
  TForm form;
  // The middle row has nulls, to check that they show as empty cells and are left out of the sum.
  auto* data = new MemoryDataSource(
      {{"EMPRESA", FieldKind::Integer}, {"VALOR", FieldKind::Float}, {"DATA", FieldKind::DateTime}},
      {{1, 1234.5, QDateTime(QDate(2026, 1, 2), QTime(8, 5))},
       {2, QVariant(), QVariant()},
       {3, -10.0, QDateTime(QDate(2026, 2, 3), QTime(0, 0))}},
      &form);
  auto* grid = new TDBGrid(&form, "cxGrid1");
  new QVBoxLayout(&form);
  form.layout()->addWidget(grid);
  TColumn empresa{"EMPRESA", "Empresa"};
  empresa.HasFooter = true;
  empresa.Footer = Summary::Count;
  // Unquoted letters are kept and the comma turns on grouping; three rows give "Total:3".
  empresa.FooterFormat = "Total:,0";
  TColumn valor{"VALOR", "Valor"};
  valor.DisplayFormat = "#,##0.00";
  valor.HasFooter = true;
  valor.Footer = Summary::Sum;
  valor.FooterFormat = "#,##0.00";
  TColumn quando{"DATA", "Data"};
  // nn is the code for minutes; mm already stands for the month here.
  quando.DisplayFormat = "dd/mm/yyyy hh:nn";
  grid->SetColumns({empresa, valor, quando});
  grid->SetDataSource(data);
  form.resize(500, 300);
  activate(&form);
  auto cell = [&](int r, int c) { return grid->model()->index(r, c).data().toString(); };
  EXPECT_EQ(cell(0, 1), "1.234,50");
  EXPECT_EQ(cell(1, 1), "");
  EXPECT_EQ(cell(0, 2), "02/01/2026 08:05");
  EXPECT_EQ(grid->FooterText(0), "Total:3");
  // 1234.5 - 10 = 1224.5, with the null adding nothing.
  EXPECT_EQ(grid->FooterText(1), "1.224,50");
  EXPECT_EQ(grid->FooterText(2), "");
  // The footer sits under the rows, inside the grid.
  QWidget* strip = nullptr;
  // The footer strip is found by its place alone: a visible direct child of the grid that starts
  // below the viewport.
  for (QWidget* w : grid->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible() && w->geometry().top() > grid->viewport()->geometry().bottom()) strip = w;
  ASSERT_NE(strip, nullptr);
  EXPECT_LE(strip->geometry().bottom(), grid->height());
  data->MoveTo(1);
  data->SetValue(1, 100.0);
  data->Post();
  // The null in row 1 is now 100, so the sum becomes 1234.5 + 100 - 10 = 1324.5 without the grid
  // being told to refresh.
  EXPECT_EQ(grid->FooterText(1), "1.324,50");
}

// ---- languages

class TranslatedForm : public TForm {
 public:
  TranslatedForm() : TForm(nullptr) {
    setObjectName("F_Print_Form5");
    setWindowTitle("Relatorio");
    B_Imprime = new TSpeedButton(this, "B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Exportar = new TSpeedButton(this, "B_Exportar", "E&xportar", "Exportar");
    // Attaches the translations to this form's dispatcher, which notifies them on a language
    // change.
    siLang = new FormTranslations(this, &dispatcher, "siLang_F_Print_Form5");
    // Texts come in the order Portuguese, Spanish, English, after the component's name. The form's
    // own name stands for its window title.
    siLang->AddCaption("F_Print_Form5", "Relatorio", "Informe", "Report");
    siLang->AddCaption("B_Imprime", "&Imprime", "&Imprimir", "&Print");
    siLang->AddHint("B_Imprime", "Imprimir o relatório", "Imprimir el informe", "Print the report");
    siLang->AddString("IDS_0", "Listagem ", "Listado ", "");
  }
  LanguageDispatcher dispatcher;
  TSpeedButton *B_Imprime, *B_Exportar;
  FormTranslations* siLang;
};

TEST_F(UiTest, SwitchingTheLanguageRetranslatesEveryRegisteredForm) {
  TranslatedForm a, b;
  // The entry is added to b only. B_Exportar of form a stays without one, which shows what happens
  // to controls that are not listed.
  b.siLang->AddCaption("B_Exportar", "E&xportar", "E&xportar", "E&xport");
  a.dispatcher.SetActiveLanguage(lgEnglish);
  EXPECT_EQ(a.windowTitle(), "Report");
  EXPECT_EQ(a.B_Imprime->text(), "&Print");
  EXPECT_EQ(a.B_Imprime->toolTip(), "Print the report");
  EXPECT_EQ(a.B_Exportar->text(), "E&xportar");        // no entry: untouched
  EXPECT_EQ(a.siLang->GetText("IDS_0"), "Listagem ");  // no English text: Portuguese
  a.dispatcher.SetActiveLanguage(lgSpanish);
  EXPECT_EQ(a.B_Imprime->text(), "&Imprimir");
  EXPECT_EQ(a.siLang->GetText("IDS_0"), "Listado ");
  a.dispatcher.SetActiveLanguage(lgPortuguese);
  EXPECT_EQ(a.B_Imprime->text(), "&Imprime");
  EXPECT_EQ(a.windowTitle(), "Relatorio");
  // Two forms on one dispatcher both follow; a language out of range is Portuguese.
  LanguageDispatcher shared;
  // A second set of translations on the same two forms, this time sharing one dispatcher. They are
  // declared after the forms and the dispatcher, so they are destroyed first, before form a
  // deletes its remaining children.
  FormTranslations ta(&a, &shared), tb(&b, &shared);
  ta.AddCaption("B_Imprime", "&Imprime", "&Imprimir", "&Print");
  tb.AddCaption("B_Imprime", "&Imprime", "&Imprimir", "&Print");
  shared.SetActiveLanguage(lgEnglish);
  EXPECT_EQ(a.B_Imprime->text(), "&Print");
  EXPECT_EQ(b.B_Imprime->text(), "&Print");
  shared.SetActiveLanguage(7);
  EXPECT_EQ(shared.ActiveLanguage(), lgPortuguese);
  EXPECT_EQ(b.B_Imprime->text(), "&Imprime");
  // Tab pages and labels by their names too.
  auto* tabs = new QTabWidget(&a);
  auto* page = new QWidget;
  // A page widget has no caption of its own; its object name links the entry to the text of its
  // tab.
  page->setObjectName("TabSheet1");
  tabs->addTab(page, "Geral");
  ta.AddCaption("TabSheet1", "Geral", "General", "General");
  shared.SetActiveLanguage(lgSpanish);
  EXPECT_EQ(tabs->tabText(0), "General");
  EXPECT_EQ(CaptionOf(page), "General");
}

// ---- locking a screen

TEST_F(UiTest, LockingMakesEditsReadOnlyAndDisablesTheOtherKinds) {
  TForm form;
  // The controls sit one level down, so locking has to go through plain containers as well.
  auto* panel = new QWidget(&form);
  auto* edit = new QLineEdit(panel);
  auto* dbedit = new TDBEdit(panel, "e");
  auto* date = new TDBDateEdit(panel, "d");
  auto* memo = new TDBMemo(panel, "m");
  auto* combo = new TDBComboBox(panel, "c");
  auto* check = new TDBCheckBox(panel, "k");
  auto* radio = new TDBRadioGroup(panel, "r");
  radio->SetItems({"a", "b"});
  auto* button = new TSpeedButton(&form, "B_Grava");
  auto* grid = new TDBGrid(&form, "g");
  SetControlsEnabled(&form, false);
  // A read-only line edit still lets the user select and copy its text, which a disabled one does
  // not.
  EXPECT_TRUE(edit->isReadOnly() && edit->isEnabled());
  EXPECT_TRUE(dbedit->isReadOnly() && dbedit->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(memo), static_cast<QWidget*>(check),
                     static_cast<QWidget*>(radio), static_cast<QWidget*>(button), static_cast<QWidget*>(grid)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The combo keeps its enabled flag, unlike the kinds in the loop above.
  EXPECT_TRUE(combo->isEnabled());
  // isEnabledTo() leaves out the state of the group itself, so this is true although the button is
  // locked through its parent.
  EXPECT_TRUE(radio->Button(0)->isEnabledTo(radio));  // the group is locked, not its items
  SetControlsEnabled(&form, true);
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_TRUE(date->isEnabled() && radio->isEnabled() && button->isEnabled());
}

TEST(CompareValues, DatesCompareAsWallClockReadings) {
  // a date-time without time zone (UTC form) against a control's local date, on the start of
  // summer time of the tests' zone
  const QVariant civil = QDateTime(QDate(2018, 11, 4), QTime(0, 0), Qt::UTC);
  // A plain date counts as midnight of its day. Converting the UTC value to local time first would
  // shift its reading and break the equality.
  EXPECT_EQ(CompareValues(civil, QVariant(QDate(2018, 11, 4))), 0);
  // 01:00 is later than the midnight the date stands for, so the left side is greater.
  EXPECT_EQ(CompareValues(QVariant(QDateTime(QDate(2024, 1, 31), QTime(1, 0), Qt::UTC)), QVariant(QDate(2024, 1, 31))),
            1);
  EXPECT_EQ(CompareValues(QVariant(QDate(2024, 1, 30)), QVariant(QDateTime(QDate(2024, 1, 31), QTime(0, 0), Qt::UTC))),
            -1);
}
