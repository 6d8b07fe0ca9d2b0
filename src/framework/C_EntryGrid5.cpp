#include "C_EntryGrid5.h"

#include "DBGrid.h"
#include "Dialogs.h"
#include "C_Print_Form5.h"
#include "U_FiltroGlobal2.h"
#include "U_Listagem5.h"
#include "U_NORVA.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("F_EntryGrid5"));
  SetCaption(QStringLiteral("EntryGrid5"));

  EsqueletoFormulario esqueleto(this);
  ToolBar = esqueleto.ToolBar;
  ToolBarLayout = esqueleto.ToolBarLayout;
  Client = esqueleto.Client;
  ClientLayout = esqueleto.ClientLayout;
  B_Novo = esqueleto.Botao("B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = esqueleto.Botao("B_Altera", "&Altera", "Altera o registro corrente");
  B_Exclui = esqueleto.Botao("B_Exclui", "&Exclui", "Exclui o registro corrente");
  B_Localiza = esqueleto.Botao("B_Localiza", "&Localiza", "Localiza um registro");
  B_Pesquisa_Principal = esqueleto.Botao("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
  B_Pesquisa_Principal->setVisible(false);
  B_Filtro = esqueleto.Botao("B_Filtro", "&Filtro", "Filtra os dados");
  B_Print = esqueleto.Botao("B_Print", "&Imprime", "Imprime relatório de conferência");
  B_Sair = esqueleto.Botao("B_Sair", "&Sair", "Fechar a janela");
  ToolBarLayout->addStretch();

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Novo1 = new TMenuItem(this, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
  Altera1 =
      new TMenuItem(this, QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
  Exclui1 = new TMenuItem(this, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete));
  N1 = new TMenuItem(this, QStringLiteral("N1"), QString());
  N1->setSeparator(true);
  Filtro1 =
      new TMenuItem(this, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
  Imprime1 =
      new TMenuItem(this, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
  N2 = new TMenuItem(this, QStringLiteral("N2"), QString());
  N2->setSeparator(true);
  Sair1 = new TMenuItem(this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
  PopupMenu1->addActions({Novo1, Altera1, Exclui1, N1, Filtro1, Imprime1, N2, Sair1});
  EsqueletoFormulario::MenuDeContexto(this, PopupMenu1);

  MainTable.Name = QStringLiteral("MainTable");
  MainTable.CachedUpdates = true;
  MainTable.UpdateObject = &UPD_MainTable;
  DS_MainTable = new TQueryDataSource(&MainTable, this);
  DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
  Q_Criterio_Filtro2.Name = QStringLiteral("Q_Criterio_Filtro2");
  Q_Criterio_Filtro2.CachedUpdates = true;
  Q_Criterio_Filtro2.UpdateObject = &Upd_Criterio;
  Q_Criterio_Filtro2.SQL.SetText(QStringLiteral(
      "select cast('  ' as varchar(2)) conector, cast(null as varchar(30)) campo, cast(null as varchar(15)) operador, "
      "cast(null as varchar(40)) valor1, cast(null as varchar(40)) valor2 from dual where 1 = 0"));
  Upd_Criterio.ModifySQL.SetText(QStringLiteral("/* inserido para permitir alterar */"));
  Upd_Criterio.InsertSQL.SetText(QStringLiteral("/* inserido para permitir inserir */"));
  Upd_Criterio.DeleteSQL.SetText(QStringLiteral("/* inserido para permitir excluir */"));

  siLang_F_EntryGrid5 = new FormTranslations(this, nullptr, QStringLiteral("siLang_F_EntryGrid5"));
  struct Texto {
    const char *componentes[2], *pt, *es, *en;
  };
  static const Texto textos[] = {
      {{"B_Novo", "Novo1"}, "&Novo", "&Nuevo", "&New"},
      {{"B_Altera", "Altera1"}, "&Altera", "&Modifica", "&Edit"},
      {{"B_Exclui", "Exclui1"}, "&Exclui", "&Elimina", "&Delete"},
      {{"B_Localiza", nullptr}, "&Localiza", "&Localiza", "&Find"},
      {{"B_Filtro", "Filtro1"}, "&Filtro", "&Filtro", "F&ilter"},
      {{"B_Print", "Imprime1"}, "&Imprime", "&Imprime", "&Print"},
      {{"B_Sair", "Sair1"}, "&Sair", "&Salir", "E&xit"},
  };
  for (const Texto& t : textos)
    for (const char* c : t.componentes)
      if (c)
        siLang_F_EntryGrid5->AddCaption(QString::fromUtf8(c), QString::fromUtf8(t.pt), QString::fromUtf8(t.es),
                                        QString::fromUtf8(t.en));
  siLang_F_EntryGrid5->AddCaption(QStringLiteral("F_EntryGrid5"), QStringLiteral("EntryGrid5"),
                                  QStringLiteral("EntryGrid5"), QString());
  siLang_F_EntryGrid5->AddString(QStringLiteral("IDS_0"), QStringLiteral("Listagem "), QStringLiteral("Listado "),
                                 QStringLiteral("Listing "));
  siLang_F_EntryGrid5->AddString(QStringLiteral("IDS_1"), QStringLiteral("Usuário sem permissão para esta operação."),
                                 QStringLiteral("Usuario sin permiso para esta operación."),
                                 QStringLiteral("The user may not perform this operation."));
  // message boxes: Portuguese titles and buttons, a few of them in Spanish too
  const struct {
    TMsgDlgType tipo;
    const char *pt, *es;
  } titulos[] = {{TMsgDlgType::mtWarning, "Advertência", ""},
                 {TMsgDlgType::mtError, "Erro", "Error"},
                 {TMsgDlgType::mtInformation, "Informação", "Información"},
                 {TMsgDlgType::mtConfirmation, "Confirmação", ""}};
  for (const auto& t : titulos)
    siLang_F_EntryGrid5->AddDialogTitle(int(t.tipo), QString::fromUtf8(t.pt), QString::fromUtf8(t.es), {});
  const struct {
    TMsgDlgBtn botao;
    const char *pt, *es;
  } botoes[] = {{mbYes, "&Sim", "&Sí"},
                {mbNo, "&Não", "&No"},
                {mbOK, "OK", "Aceptar"},
                {mbCancel, "Cancela", "Cancelar"},
                {mbAbort, "&Aborta", ""}};
  for (const auto& b : botoes)
    siLang_F_EntryGrid5->AddDialogButton(b.botao, QString::fromUtf8(b.pt), QString::fromUtf8(b.es), {});

  OnCreate = [this](QObject* s) { FormCreate(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](QObject* s) { FormDestroy(s); };
  OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
  B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
  B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
  B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
  B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
  B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
  B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
  B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
  const std::pair<TMenuItem*, TSpeedButton*> menus[] = {{Novo1, B_Novo},     {Altera1, B_Altera}, {Exclui1, B_Exclui},
                                                        {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
  for (auto [item, botao] : menus) item->OnClick = [botao](QObject*) { botao->Click(); };
  MainTable.AfterOpen = [this](db::TQuery& q) { MainTableAfterOpen(q); };
  MainTable.AfterPost = [this](db::TQuery& q) { MainTableAfterPost(q); };
  MainTable.AfterDelete = [this](db::TQuery& q) { MainTableAfterDelete(q); };
}

TF_EntryGrid5::~TF_EntryGrid5() {
  // the data source and the controls go before the query they watch
  delete DS_MainTable;
  DS_MainTable = nullptr;
}

void TF_EntryGrid5::FormCreate(QObject*) { LogAuditoriaLiberado = true; }

void TF_EntryGrid5::FormShow(QObject*) {
  Q_Criterio_Filtro2.Close();
  Q_Criterio_Filtro2.Open();
  Application().ProcessMessages();
  const DireitosUsuario d = LeDireitosUsuario();
  NO_Insert_ = d.NO_Insert;
  NO_Update_ = d.NO_Update;
  NO_Delete_ = d.NO_Delete;
  if (MainTable.Active())
    Ativa_Desativa_Botoes();
  else
    MainTable.Open();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  B_Novo->setEnabled(!NO_Insert_);
  const bool temLinhas = MainTable.Active() && !MainTable.IsEmpty();
  // isVisibleTo: the form itself may not be shown yet
  auto visivel = [this](QWidget* b) { return !b->isHidden() && b->isVisibleTo(this); };
  if (temLinhas) {
    if (visivel(B_Altera)) B_Altera->setEnabled(true);
    if (visivel(B_Print)) B_Print->setEnabled(true);
    if (visivel(B_Exclui)) B_Exclui->setEnabled(!NO_Delete_);
  } else {
    if (visivel(B_Altera)) B_Altera->setEnabled(false);
    if (visivel(B_Exclui)) B_Exclui->setEnabled(false);
    if (visivel(B_Print)) B_Print->setEnabled(false);
  }
  // without the delete right the button stays off, visible or not
  if (NO_Delete_) B_Exclui->setEnabled(false);
  Novo1->setEnabled(B_Novo->isEnabled());
  Altera1->setEnabled(B_Altera->isEnabled());
  Exclui1->setEnabled(B_Exclui->isEnabled());
  Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::ExigeDireito(bool negado) {
  if (!negado) return;
  MessageDlg(siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_1")), TMsgDlgType::mtWarning, mbOK);
  Abort();
}

void TF_EntryGrid5::CliqueTitulo(TDBGrid* grid, int column) {
  auto* fonte = grid ? qobject_cast<TQueryDataSource*>(grid->GetDataSource()) : nullptr;
  if (!fonte || column < 0 || grid->ColumnField(column) < 0) return;
  ReordenaQuery(*fonte->Query(), fonte->FieldName(grid->ColumnField(column)), QString(),
                [](const db::TQuery& q, int) { return !q.SQL.Text().contains(QLatin1String("/* Clausula WHERE */")); });
}

void TF_EntryGrid5::CliqueTituloCxGrid(TDBGrid* grid, int column) {
  auto* fonte = grid ? qobject_cast<TQueryDataSource*>(grid->GetDataSource()) : nullptr;
  if (!fonte || column < 0 || grid->ColumnField(column) < 0) return;
  const bool ascendente = grid->SortedColumn() == column && grid->SortOrder() == Qt::AscendingOrder;
  ReordenaQuery(*fonte->Query(), fonte->FieldName(grid->ColumnField(column)),
                ascendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"),
                [](const db::TQuery& q, int) { return !q.SQL.Text().contains(QLatin1String("/* Clausula WHERE */")); });
}

void TF_EntryGrid5::CopiaCriterios(db::TQuery& Target, db::TQuery& Source) {
  Target.Close();
  Target.Open();
  Source.First();
  while (!Source.Eof()) {
    Target.Append();
    for (int i = 0; i < Source.FieldCount() && i < Target.FieldCount(); ++i)
      Target.Fields(i).SetValue(Source.Fields(i).Value());
    Source.Next();
    Target.Post();
  }
}

void TF_EntryGrid5::B_FiltroClick(QObject*) {
  F_FiltroGlobal2 = TForm::Create<TF_FiltroGlobal2>(this);
  TF_FiltroGlobal2* dialogo = F_FiltroGlobal2;
  struct Libera {
    TF_FiltroGlobal2* d;
    ~Libera() { d->Free(); }
  } libera{dialogo};
  CopiaCriterios(dialogo->Q_Criterio, Q_Criterio_Filtro2);
  dialogo->Filtro(MainTable);
  if (dialogo->OK) CopiaCriterios(Q_Criterio_Filtro2, dialogo->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick(QObject*) {
  TDBGrid* grade = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
  if (!grade) return;
  TF_Listagem5 listagem;
  listagem.CriaRelatorio(grade);
  listagem.QRLabel1->Caption = siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_0")) + Caption();
  listagem.Preview();
}

void TF_EntryGrid5::B_LocalizaClick(QObject*) { ClearActiveControl(); }

void TF_EntryGrid5::B_SairClick(QObject*) { Close(); }

void TF_EntryGrid5::FormClose(QObject*, TCloseAction&) { Q_Criterio_Filtro2.Close(); }

void TF_EntryGrid5::FormDestroy(QObject*) { MainTable.Close(); }

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key) { EnterMovesFocus(Key, false); }

void TF_EntryGrid5::MainTableAfterOpen(db::TQuery&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::TQuery&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::TQuery&) { Ativa_Desativa_Botoes(); }
