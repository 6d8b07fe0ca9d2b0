#include "U_PesquisaGlobal5.h"

#include "C_Print_Form5.h"

#include "C_Consult_Form5.h"
#include "C_Single_Form5.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {
QString aparaControles(const QString& s) {
  int ini = 0, fim = int(s.size());
  while (ini < fim && s.at(ini).unicode() <= 32) ++ini;
  while (fim > ini && s.at(fim - 1).unicode() <= 32) --fim;
  return s.mid(ini, fim - ini);
}

bool operadorLike(const QString& operador) {
  return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
         operador == QLatin1String("Finalizado");
}
}  // namespace

QString PredicadoPesquisa(const QString& operador, const QString& valor, QString& ligado) {
  const QString v = aparaControles(valor);
  const QString like = QStringLiteral("LIKE :ValorPesquisa");
  if (operador == QLatin1String("Contendo")) {
    ligado = QLatin1Char('%') + v + QLatin1Char('%');
    return like;
  }
  if (operador == QLatin1String("Iniciado")) {
    ligado = v + QLatin1Char('%');
    return like;
  }
  if (operador == QLatin1String("Finalizado")) {
    ligado = QLatin1Char('%') + v;
    return like;
  }
  static const QStringList comparacoes{"=", "<", "<=", ">", ">=", "<>"};
  ligado = v;
  // Only the fixed list reaches the text.
  return (comparacoes.contains(operador) ? operador : QStringLiteral("=")) + QStringLiteral(" :ValorPesquisa");
}

void AplicaPesquisa(db::TQuery& query, const QString& coluna, CaixaPesquisa caixa, const QString& operador,
                    const QString& valor, const QString& condicaoExtra) {
  // Text comparisons work on the column's text, as the old database converted it.
  const QString nome = ColunaEntreAspas(query, coluna);
  QStringList linhas = query.SQL.Lines();
  int onde = UltimaLinhaCom(linhas, ClausulaWhere);
  const int ordem = UltimaLinhaCom(linhas, ClausulaOrderBy);
  if (onde >= 0 && ordem > onde)
    linhas.erase(linhas.begin() + onde, linhas.begin() + ordem);
  else if (onde >= 0)
    linhas.removeAt(onde);
  else
    onde = ordem >= 0 ? ordem : int(linhas.size());

  QString expressao, texto;
  switch (caixa) {
    case CaixaPesquisa::Maiusculas:
      expressao = QStringLiteral("Upper(") + nome + QStringLiteral("::text)");
      texto = valor.toUpper();
      break;
    case CaixaPesquisa::Minusculas:
      expressao = QStringLiteral("Lower(") + nome + QStringLiteral("::text)");
      texto = valor.toLower();
      break;
    case CaixaPesquisa::Identico:
      expressao = operadorLike(operador) ? nome + QStringLiteral("::text") : nome;
      texto = valor;
      break;
  }
  QString ligado;
  const QString predicado = PredicadoPesquisa(operador, texto, ligado);
  QStringList novas{ClausulaWhere, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado};
  if (!condicaoExtra.isEmpty()) novas << condicaoExtra;
  for (int i = 0; i < novas.size(); ++i) linhas.insert(onde + i, novas.at(i));
  query.SQL.SetText(linhas.join(QStringLiteral("\r\n")));
  query.ParamByName(QStringLiteral("ValorPesquisa")).SetAsString(ligado);
}

// ---- the shared frame

LookupFrame::LookupFrame(QWidget* owner, const QString& name, const QString& searchItemName) : TForm(owner) {
  setObjectName(name);
  SetCaption(QStringLiteral("Pesquisa "));
  resize(640, 420);
  KeyPreview = true;
  Query.Name = QStringLiteral("Query");

  auto* layout = new RaizComBarra(this);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout->addWidget(ToolBar1);
  B_OK = AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
  B_Cancela = AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(Panel1);

  DataSource1 = new TQueryDataSource(&Query, this);
  DataSource1->setObjectName(QStringLiteral("DataSource1"));
  DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(DBGrid1, 1);

  // Pop-up menus: their shortcuts act through the key handler below, by the control focused.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Pesquisar1 =
      new TMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3));
  PopupMenu1->addSeparator();
  OK1 = new TMenuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
  Cancela1 =
      new TMenuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  ItemPesquisa = new TMenuItem(PopupMenu2, searchItemName, QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1)}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); });
  }
  B_OK->OnClick = OK1->OnClick = [this](QObject*) { SetModalResult(mrOk); };
  B_Cancela->OnClick = Cancela1->OnClick = [this](QObject*) { SetModalResult(mrCancel); };
  DBGrid1->OnDblClick = [this](QObject* s) { B_OK->OnClick(s); };

  OnKeyDown = [this](QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    TMenuItem* item = nullptr;
    auto* w = qobject_cast<QWidget*>(Sender);
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
      item = CampoPesquisa && w && (w == CampoPesquisa || CampoPesquisa->isAncestorOf(w)) ? ItemPesquisa : OK1;
    else if (Key == Qt::Key_Escape)
      item = Cancela1;
    else if (Key == Qt::Key_F3)
      item = Pesquisar1;
    if (!item || !item->isEnabled()) return;
    Key = 0;
    item->Click();
  };
}

TSpeedButton* LookupFrame::AddButton(const QString& name, const QString& caption, const QString& hint) {
  auto* b = new TSpeedButton(ToolBar1, name, caption, hint);
  b->setMinimumSize(65, 26);
  ToolBar1->addWidget(b);
  return b;
}

QAction* LookupFrame::AddDivider() { return ToolBar1->addSeparator(); }

db::Variant LookupFrame::MostraEEscolhe(int ResultField) {
  db::Variant resultado = db::Variant::null();
  try {
    if (ShowModal() == mrOk && Query.Active() && !Query.IsEmpty()) resultado = Query.Fields(ResultField - 1).Value();
  } catch (...) {
    Query.Close();
    throw;
  }
  Query.Close();
  return resultado;
}

// ---- the word-search panel

LookupDialog::LookupDialog(QWidget* owner, const QString& name, const QStringList& operadores)
    : LookupFrame(owner, name, QStringLiteral("Localizar1")), Localizar1(ItemPesquisa) {
  auto* panel = new QVBoxLayout(Panel1);
  auto* linha = new QHBoxLayout();
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems(operadores);
  Word_Search = new QLineEdit(Panel1);
  Word_Search->setObjectName(QStringLiteral("Word_Search"));
  linha->addWidget(ComboBox1);
  linha->addWidget(ComboBox2);
  linha->addWidget(Word_Search, 1);
  panel->addLayout(linha);
  auto* caixas = new QHBoxLayout();
  RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
  RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
  RadioMaiuscula->setChecked(true);
  RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
  RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
  RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
  RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
  caixas->addWidget(RadioMaiuscula);
  caixas->addWidget(RadioMinuscula);
  caixas->addWidget(RadioIdentico);
  caixas->addStretch(1);
  panel->addLayout(caixas);
  CampoPesquisa = Word_Search;
  Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Word_Search, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
}

CaixaPesquisa LookupDialog::Caixa() const {
  if (RadioMinuscula->isChecked()) return CaixaPesquisa::Minusculas;
  if (RadioIdentico->isChecked()) return CaixaPesquisa::Identico;
  return CaixaPesquisa::Maiusculas;
}

void LookupDialog::AbreConsulta(const QString& sql, const QString& orderField, bool pesquisa, int defaultField,
                                int defaultOperator) {
  Query.Close();
  QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") PESQUISA"), ClausulaWhere,
                     ClausulaOrderBy};
  if (!orderField.trimmed().isEmpty())
    linhas << QStringLiteral("ORDER BY ") + NomeEntreAspas(NomeColunaBanco(orderField));
  Query.SQL.SetText(linhas.join(QStringLiteral("\r\n")));
  Query.Open();
  Panel1->setVisible(pesquisa);
  Pesquisar1->setEnabled(pesquisa);
  if (!pesquisa) return;
  ComboBox1->clear();
  ComboBox1->addItems(Query.FieldNames());
  ComboBox1->setCurrentIndex(defaultField - 1);
  ComboBox2->setCurrentIndex(defaultOperator - 1);
}

void LookupDialog::Pesquisa(bool autoOk, const QString& condicaoExtra) {
  {
    CursorEspera cursor;
    AplicaPesquisa(Query, ComboBox1->currentText(), Caixa(), ComboBox2->currentText(), Word_Search->text(),
                   condicaoExtra);
    Query.Open();
  }
  if (!autoOk) return;
  if (Query.RecordCount() == 1) {
    if (Exibindo)
      QTimer::singleShot(0, this, [this] { SetModalResult(mrOk); });
    else
      SetModalResult(mrOk);
  } else if (Query.RecordCount() > 1)
    Query.First();
}

void LookupDialog::OrdenaPorTitulo(int column) {
  const int field = DBGrid1->ColumnField(column);
  if (field < 0) return;
  CursorEspera cursor;
  TrocaOrdemSQL(Query, DataSource1->FieldName(field), false);
  Query.Open();
}

// ---- TF_PesquisaGlobal5

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : LookupDialog(owner, QStringLiteral("F_PesquisaGlobal5"),
                   {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}) {
  AddDivider();
  B_Localiza =
      AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
  B_Localiza->setEnabled(false);
  Localizar1->setText(QStringLiteral("Localizar"));  // this dialog's search-edit menu has no accelerator
  B_Tabela = AddButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
  MostraBotao(ToolBar1, B_Tabela, false);

  OnShow = [this](QObject* s) { FormShow(s); };
  B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
  B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
  DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](TDBGrid* g, int c) { DBGrid1TitleClick(g, c); };
  Query.AfterOpen = [this](db::TQuery& q) { QueryAfterOpen(q); };
  connect(Word_Search, &QLineEdit::textChanged, this,
          [this] { Guarded(Word_Search, [&] { Word_SearchChange(Word_Search); }); });
  Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
  OK1->OnClick = [this](QObject* s) { OK1Click(s); };
  Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
  Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
}

db::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style, const QString& OrderField) {
  usaPesquisa_ = Style == pgWordSearch;
  AbreConsulta(SQL, OrderField, usaPesquisa_, DefaultField, DefaultOperator);
  B_Localiza->setVisible(usaPesquisa_);
  if (usaPesquisa_) {
    // The column list keeps the entry chosen when ROWID goes.
    const int rowid = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
    if (rowid >= 0) ComboBox1->removeItem(rowid);
    Word_SearchChange(Word_Search);
  }
  return MostraEEscolhe(ResultField);
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) {
  QString ligado;
  const QString texto = PredicadoPesquisa(operador, valor, ligado);
  if (db::TParam* p = Query.FindParam(QStringLiteral("ValorPesquisa"))) p->SetAsString(ligado);
  return texto;
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
  if (usaPesquisa_) {
    Word_Search->setFocus();
    Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
}

void TF_PesquisaGlobal5::B_OKClick(QObject*) { SetModalResult(mrOk); }
void TF_PesquisaGlobal5::B_CancelaClick(QObject*) { SetModalResult(mrCancel); }
void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) { Pesquisa(true); }
void TF_PesquisaGlobal5::DBGrid1DblClick(QObject* Sender) { B_OKClick(Sender); }
void TF_PesquisaGlobal5::DBGrid1TitleClick(TDBGrid*, int column) { OrdenaPorTitulo(column); }

void TF_PesquisaGlobal5::QueryAfterOpen(db::TQuery& DataSet) {
  QVector<TColumn> colunas;
  for (const QString& nome : DataSet.FieldNames()) {
    TColumn c;
    c.FieldName = nome;
    c.Visible = nome.toUpper() != QLatin1String("ROWID");
    colunas << c;
  }
  DBGrid1->SetColumns(colunas);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }
void TF_PesquisaGlobal5::Pesquisar1Click(QObject* Sender) { B_LocalizaClick(Sender); }
void TF_PesquisaGlobal5::OK1Click(QObject* Sender) { B_OKClick(Sender); }
void TF_PesquisaGlobal5::Cancela1Click(QObject* Sender) { B_CancelaClick(Sender); }

void TF_PesquisaGlobal5::Localizar1Click(QObject* Sender) {
  B_LocalizaClick(Sender);
  if (isVisible()) DBGrid1->setFocus();
}
