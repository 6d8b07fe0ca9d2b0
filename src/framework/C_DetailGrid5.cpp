#include "C_DetailGrid5.h"

#include "DBGrid.h"
#include "DataControls.h"
#include "Dialogs.h"
#include "QueryDataSource.h"
#include "C_Print_Form5.h"
#include "U_NORVA.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

// ---- rights

DireitosUsuario LeDireitosUsuario() {
  db::TQuery q(QStringLiteral("Data_Base"));
  q.SQL.SetText(QStringLiteral(
      "SELECT NVL(norva_pkg_norva.get_NO_INSERT(),0) NO_INSERT, NVL(norva_pkg_norva.get_NO_UPDATE(),0) NO_UPDATE, "
      "NVL(norva_pkg_norva.get_NO_DELETE(),0) NO_DELETE from DUAL"));
  q.Open();
  DireitosUsuario d;
  d.NO_Insert = q.FieldByName(QStringLiteral("NO_INSERT")).AsInteger() == 1;
  d.NO_Update = q.FieldByName(QStringLiteral("NO_UPDATE")).AsInteger() == 1;
  d.NO_Delete = q.FieldByName(QStringLiteral("NO_DELETE")).AsInteger() == 1;
  return d;
}

// ---- title-click sort

void ReordenaQuery(db::TQuery& query, const QString& fieldName, const QString& direction,
                   const std::function<bool(const db::TQuery&, int orderLine)>& whereMissing) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  QStringList lines = query.SQL.Lines();
  int orderLine = -1;
  for (int i = int(lines.size()) - 1; i > 0; --i)
    if (lines.at(i).contains(QLatin1String("/* Clausula ORDER BY */"))) {
      orderLine = i;
      break;
    }
  if (orderLine > 0) lines = lines.mid(0, orderLine);
  const bool addWhere = whereMissing(query, orderLine);
  if (addWhere) lines << QStringLiteral("/* Clausula WHERE */");
  // a quoted name of the old database was upper case; here unquoted names fold to lower case
  QString quoted = fieldName.toLower();
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  lines << QStringLiteral("/* Clausula ORDER BY */")
        << QStringLiteral("ORDER BY \"") + quoted + QLatin1Char('"') + direction;
  query.Close();
  query.SQL.SetText(lines.join(QLatin1Char('\n')));
  query.Open();
}

// ---- the frame of the base forms

EsqueletoFormulario::EsqueletoFormulario(TForm* form) {
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ToolBar = CriaBarraFerramentas(form);
  ToolBarLayout = qobject_cast<QHBoxLayout*>(ToolBar->layout());
  layout->addWidget(ToolBar);
  Client = new QWidget(form);
  Client->setObjectName(QStringLiteral("Client"));
  ClientLayout = new QVBoxLayout(Client);
  layout->addWidget(Client, 1);
}

TSpeedButton* EsqueletoFormulario::Botao(const char* name, const char* caption, const char* hint) {
  return BotaoBarra(ToolBar, QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(hint));
}

void EsqueletoFormulario::MenuDeContexto(TForm* form, QMenu* menu) {
  form->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(form, &QWidget::customContextMenuRequested, form,
                   [form, menu](const QPoint& p) { menu->popup(form->mapToGlobal(p)); });
}

// ---- the form

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("F_DetailGrid5"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  KeyPreview = true;

  EsqueletoFormulario esqueleto(this);
  ToolBar = esqueleto.ToolBar;
  ToolBarLayout = esqueleto.ToolBarLayout;
  Client = esqueleto.Client;
  ClientLayout = esqueleto.ClientLayout;
  B_Novo = esqueleto.Botao("B_Novo", "&Novo", "Gravar e inserir um registro");
  B_Grava = esqueleto.Botao("B_Grava", "&Grava", "Gravar e fechar a tela");
  B_Sair = esqueleto.Botao("B_Sair", "&Sair", "Fechar a janela");
  ToolBarLayout->addStretch();

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Novo1 = new TMenuItem(this, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
  Grava1 = new TMenuItem(this, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
  N1 = new TMenuItem(this, QStringLiteral("N1"), QString());
  N1->setSeparator(true);
  Sair1 = new TMenuItem(this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
  PopupMenu1->addActions({Novo1, Grava1, N1, Sair1});
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Adiciona1 =
      new TMenuItem(PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
  Modifica1 =
      new TMenuItem(PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
  Exclui1 = new TMenuItem(PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete));
  PopupMenu2->addActions({Adiciona1, Modifica1, Exclui1});
  EsqueletoFormulario::MenuDeContexto(this, PopupMenu1);

  siLang_F_DetailGrid5 = new FormTranslations(this, nullptr, QStringLiteral("siLang_F_DetailGrid5"));
  siLang_F_DetailGrid5->AddCaption(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("&Nuevo"),
                                   QStringLiteral("&New"));
  siLang_F_DetailGrid5->AddCaption(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("&Nuevo"),
                                   QStringLiteral("&New"));
  siLang_F_DetailGrid5->AddCaption(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                   QStringLiteral("E&xit"));
  siLang_F_DetailGrid5->AddCaption(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                   QStringLiteral("E&xit"));
  siLang_F_DetailGrid5->AddCaption(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("&Agrega"),
                                   QStringLiteral("&Add"));
  siLang_F_DetailGrid5->AddCaption(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("&Elimina"),
                                   QStringLiteral("&Delete"));
  siLang_F_DetailGrid5->AddString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"),
                                  QStringLiteral("¿Desea eliminar el registro?"), QStringLiteral("Delete the record?"));
  siLang_F_DetailGrid5->AddString(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                  QStringLiteral("Datos modificados. ¿Desea grabar el registro?"),
                                  QStringLiteral("Data changed. Save the record?"));
  siLang_F_DetailGrid5->AddString(QStringLiteral("IDS_2"), QStringLiteral("Usuário sem permissão para esta operação."),
                                  QStringLiteral("Usuario sin permiso para esta operación."),
                                  QStringLiteral("The user may not perform this operation."));

  OnCreate = [this](QObject* s) { FormCreate(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnActivate = [this](QObject* s) { FormActivate(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
  B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
  B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
  B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
  Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
  Grava1->OnClick = [this](QObject* s) { Grava1Click(s); };
  Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
}

void TF_DetailGrid5::FormCreate(QObject*) {
  OnCommit = [](int) {};
  OnCancel = [] {};
  FirstTabField = focusWidget();
}

void TF_DetailGrid5::FormShow(QObject*) {
  if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible() &&
      FirstTabField->focusPolicy() != Qt::NoFocus)
    FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  // The read-only step runs once the form shows, whether or not the window system activates it.
  if (!e->spontaneous() && SaveObjectsNow) Guarded(this, [&] { FormActivate(this); });
}

void TF_DetailGrid5::Guarda(QObject* o, const QString& classe, bool enabled, bool readOnly) {
  TSavedObject s;
  s.SavedObject = o;
  s.SavedClass = classe;
  s.Enabled = enabled;
  s.ReadOnly = readOnly;
  SavedObjects.push_back(std::move(s));
}

void TF_DetailGrid5::FormActivate(QObject*) {
  if (!SaveObjectsNow) return;
  SaveObjectsNow = false;
  if (!isVisible()) Show();
  raise();
  TSavedObject slot0;
  slot0.SavedObject = this;
  slot0.SavedClass = QStringLiteral("TForm");
  slot0.OnShow = OnShow;
  SavedObjects.push_back(std::move(slot0));
  OnShow = nullptr;
  for (QObject* o : findChildren<QObject*>()) {
    const QString classe = QString::fromLatin1(o->metaObject()->className());
    if (classe == QLatin1String("TSpeedButton") && o != B_Sair) {
      auto* b = static_cast<TSpeedButton*>(o);
      Guarda(b, classe, b->isEnabled(), false);
      b->setEnabled(false);
    } else if (classe == QLatin1String("TMenuItem") && o != Sair1) {
      auto* m = static_cast<TMenuItem*>(o);
      Guarda(m, classe, m->isEnabled(), false);
      m->setEnabled(false);
    } else if (classe == QLatin1String("TDBGrid")) {
      auto* g = static_cast<TDBGrid*>(o);
      Guarda(g, classe, g->isEnabled(), g->ReadOnly());
      g->SetReadOnly(true);
    }
  }
}

void TF_DetailGrid5::DesfazSomenteLeitura() {
  // last changed first, so a component changed twice gets its first state back
  for (auto it = SavedObjects.rbegin(); it != SavedObjects.rend(); ++it) {
    QObject* o = it->SavedObject;
    if (!o) continue;
    if (o == this) {
      OnShow = it->OnShow;
    } else if (it->SavedClass == QLatin1String("TSpeedButton")) {
      static_cast<TSpeedButton*>(o)->setEnabled(it->Enabled);
    } else if (it->SavedClass == QLatin1String("TMenuItem")) {
      static_cast<TMenuItem*>(o)->setEnabled(it->Enabled);
    } else if (it->SavedClass == QLatin1String("TDBGrid")) {
      static_cast<TDBGrid*>(o)->SetReadOnly(it->ReadOnly);
    }
  }
  SavedObjects.clear();
  SaveObjectsNow = false;
}

void TF_DetailGrid5::LeDireitos() {
  const DireitosUsuario d = LeDireitosUsuario();
  NO_Insert = d.NO_Insert;
  NO_Update = d.NO_Update;
  NO_Delete = d.NO_Delete;
}

void TF_DetailGrid5::ExigeDireito(bool negado) {
  if (!negado) return;
  MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_2")), TMsgDlgType::mtWarning, mbOK);
  Abort();
}

void TF_DetailGrid5::AbreRegistro(db::TQuery*& MTable, bool novo) {
  MainTable = MTable;
  aplicacaoFalhou_ = false;
  LeDireitos();
  DesfazSomenteLeitura();
  if (NO_Insert) {
    // kept in the table, so the next opening gives them back their state
    Guarda(B_Novo, QStringLiteral("TSpeedButton"), B_Novo->isEnabled(), false);
    Guarda(Novo1, QStringLiteral("TMenuItem"), Novo1->isEnabled(), false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
  }
  if (novo) {
    Novo();
  } else {
    SaveObjectsNow = NO_Update;
    Altera();
  }
  ShowModal();
  if (MainTable->State() == db::TDataSetState::dsEdit || MainTable->State() == db::TDataSetState::dsInsert)
    MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(db::TQuery*& MTable) { AbreRegistro(MTable, true); }

void TF_DetailGrid5::AlteraRegistro(db::TQuery*& MTable) { AbreRegistro(MTable, false); }

void TF_DetailGrid5::ConsultaRegistro(db::TQuery*& MTable) {
  MainTable = MTable;
  const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
  const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
  B_Grava->setEnabled(false);
  B_Novo->setEnabled(false);
  Grava1->setEnabled(false);
  Novo1->setEnabled(false);
  struct Restore {
    TF_DetailGrid5* f;
    bool g, n, g1, n1;
    ~Restore() {
      f->B_Grava->setEnabled(g);
      f->B_Novo->setEnabled(n);
      f->Grava1->setEnabled(g1);
      f->Novo1->setEnabled(n1);
    }
  } restore{this, grava, novo, grava1, novo1};
  ShowModal();
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() {
  MainTable->CancelUpdates();
  aplicacaoFalhou_ = false;
}

void TF_DetailGrid5::Grava() {
  // an opening without the right saves nothing, whatever control asked
  if (MainTable->State() == db::TDataSetState::dsInsert)
    ExigeDireito(NO_Insert);
  else
    ExigeDireito(NO_Update);
  db::TDatabase* base = MainTable->Database();
  if (!base) throw Exception(QStringLiteral("Banco de dados não conectado."));
  if (!base->InTransaction()) base->StartTransaction();
  try {
    MainTable->Post();
    aplicacaoFalhou_ = true;
    MainTable->ApplyUpdates();
    if (OnCommit) OnCommit(0);
    base->Commit();
  } catch (...) {
    if (base->InTransaction()) base->Rollback();
    Altera();
    throw;
  }
  MainTable->CommitUpdates();
  aplicacaoFalhou_ = false;
}

void TF_DetailGrid5::ExcluiRegistro(db::TQuery*& MTable, bool Pergunta, int Retorno) {
  if (Pergunta)
    Retorno = MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_0")), TMsgDlgType::mtConfirmation, mbYesNo);
  if (Retorno != mrYes) return;
  MainTable = MTable;
  LeDireitos();
  ExigeDireito(NO_Delete);
  ExcluiEmTransacao(*MainTable, nullptr, OnCommit);
  aplicacaoFalhou_ = false;
}

void ExcluiEmTransacao(db::TQuery& tabela, const std::function<void()>& antes,
                       const std::function<void(int)>& onCommit) {
  db::TDatabase* base = tabela.Database();
  if (!base) throw Exception(QStringLiteral("Banco de dados não conectado."));
  const int linha = tabela.RecNo();
  if (!base->InTransaction()) base->StartTransaction();
  try {
    if (antes) antes();
    tabela.Delete();
    tabela.ApplyUpdates();
    if (onCommit) onCommit(1);
    if (base->InTransaction()) base->Commit();
  } catch (...) {
    if (base->InTransaction()) base->Rollback();
    tabela.CancelUpdates();
    if (linha > 0) tabela.SetRecNo(linha);  // back on the row that stayed
    throw;
  }
  tabela.CommitUpdates();
}

void TF_DetailGrid5::ExecutaOnExit() {
  QWidget* ativo = ActiveControl();
  auto* edit = qobject_cast<TDBEdit*>(ativo);
  TNotifyEvent saida;
  if (edit) {
    saida = edit->OnExit;
    edit->OnExit = nullptr;
  }
  struct Restore {
    QPointer<TDBEdit> e;
    TNotifyEvent h;
    ~Restore() {
      if (!e) return;
      e->OnExit = h;
      if (e->isEnabled() && e->isVisible()) e->setFocus(Qt::OtherFocusReason);
    }
  } restore{edit, saida};
  ClearActiveControl();
  if (saida) saida(edit);
}

bool TF_DetailGrid5::AlteracoesPendentes() const {
  if (MainTable->State() == db::TDataSetState::dsBrowse) return MainTable->UpdatesPending();
  // in edit the query reports the open row as pending: ask only for a real change
  return aplicacaoFalhou_ || RegistroAlterado(MainTable);
}

void TF_DetailGrid5::FormClose(QObject*, TCloseAction& Action) {
  if (!MainTable || NO_Update || !MainTable->Active()) return;
  if (MainTable->State() == db::TDataSetState::dsEdit || MainTable->State() == db::TDataSetState::dsInsert)
    ExecutaOnExit();
  if (!MainTable->CachedUpdates || !AlteracoesPendentes()) return;
  switch (
      MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
      Grava();
      break;
    case mrNo:
      Cancela();
      break;
    default:
      Action = caNone;
  }
}

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& Key) { EnterMovesFocus(Key, true); }

void TF_DetailGrid5::B_NovoClick(QObject* Sender) {
  ExigeDireito(NO_Insert);
  ExecutaOnExit();
  Grava();
  Novo();
  if (OnShow) OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(QObject*) {
  ExecutaOnExit();
  Grava();
  Close();
}

void TF_DetailGrid5::B_SairClick(QObject*) { Close(); }

void TF_DetailGrid5::CliqueTitulo(TDBGrid* grid, int column) {
  auto* fonte = grid ? qobject_cast<TQueryDataSource*>(grid->GetDataSource()) : nullptr;
  if (!fonte || column < 0) return;
  const int campo = grid->ColumnField(column);
  if (campo < 0) return;
  ReordenaQuery(*fonte->Query(), fonte->FieldName(campo), QString(),
                [](const db::TQuery&, int orderLine) { return orderLine < 0; });
}
