#include "U_PesquisaGlobal5Report.h"

#include "C_Consult_Form5.h"
#include "C_Single_Form5.h"
#include "Dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
const QString kSel = QStringLiteral("SEL");

// Inactive rows in red; the focused row in white on dark blue; SEL as a check box that a click
// flips.
class CorDaLinha : public QStyledItemDelegate {
 public:
  CorDaLinha(TF_PesquisaGlobal5Report* dialogo) : QStyledItemDelegate(dialogo), dialogo_(dialogo) {}

 protected:
  bool colunaSel(const QModelIndex& index) const {
    const int f = dialogo_->DBGrid1->ColumnField(index.column());
    return f >= 0 && dialogo_->DataSource1->FieldName(f).compare(kSel, Qt::CaseInsensitive) == 0;
  }
  bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (e->type() == QEvent::MouseButtonRelease && colunaSel(index)) {
      Guarded(dialogo_, [&] { dialogo_->InverteMarca(index.row()); });
      return true;
    }
    return QStyledItemDelegate::editorEvent(e, model, option, index);
  }
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (colunaSel(index)) {
      option->features |= QStyleOptionViewItem::HasCheckIndicator;
      option->checkState = dialogo_->Marcado(index.row()) ? Qt::Checked : Qt::Unchecked;
      option->text.clear();
    }
    option->palette.setColor(QPalette::Text, dialogo_->LinhaInativa(index.row()) ? Qt::red : Qt::black);
    option->palette.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    option->palette.setColor(QPalette::HighlightedText, Qt::white);
  }

 private:
  TF_PesquisaGlobal5Report* dialogo_;
};
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : LookupDialog(owner, QStringLiteral("F_PesquisaGlobal5Report"),
                   {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}) {
  AddDivider();
  B_Localiza =
      AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
  AddDivider();
  b_SelecionarTodos =
      AddButton(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Todos"), QStringLiteral("Selecionar Todos"));
  b_DesmarcarTodos =
      AddButton(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos"));
  b_InverterSelecao =
      AddButton(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter"), QStringLiteral("Inverter Seleção"));

  PanelAtivos = new QFrame(Panel1);
  PanelAtivos->setObjectName(QStringLiteral("PanelAtivos"));
  auto* ativos = new QHBoxLayout(PanelAtivos);
  ativos->setContentsMargins(0, 0, 0, 0);
  cbAtivos = new QCheckBox(QStringLiteral("Ativos"), PanelAtivos);
  cbAtivos->setObjectName(QStringLiteral("cbAtivos"));
  cbAtivos->setChecked(true);
  cbInativos = new QCheckBox(QStringLiteral("Inativos"), PanelAtivos);
  cbInativos->setObjectName(QStringLiteral("cbInativos"));
  ativos->addWidget(cbAtivos);
  ativos->addWidget(cbInativos);
  ativos->addStretch(1);
  static_cast<QVBoxLayout*>(Panel1->layout())->addWidget(PanelAtivos);

  Query.CachedUpdates = true;  // the marks stay in the query
  DBGrid1->setItemDelegate(new CorDaLinha(this));

  OnShow = [this](QObject* s) { FormShow(s); };
  B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
  b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
  b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
  b_InverterSelecao->OnClick = [this](QObject* s) { b_InverterSelecaoClick(s); };
  DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](TDBGrid*, int column) {
    // The grid sorts its rows itself.
    const int field = DBGrid1->ColumnField(column);
    if (field >= 0) Query.SortRows(field, true);
  };
  for (QCheckBox* c : {cbAtivos, cbInativos})
    connect(c, &QCheckBox::clicked, this, [this, c] { Guarded(c, [&] { B_LocalizaClick(c); }); });
  Pesquisar1->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
  Localizar1->OnClick = [this](QObject* s) {
    B_LocalizaClick(s);
    if (isVisible()) DBGrid1->setFocus();
  };
  ReiniciaParametros();
}

void TF_PesquisaGlobal5Report::ReiniciaParametros() {
  parametrosPesquisa =
      TParametrosPesquisa{QString(), db::Variant(1), db::Variant(2), db::Variant(3), QString(), pgWordSearch, false};
}

void TF_PesquisaGlobal5Report::MontaConsulta() {
  Query.Close();
  Query.SQL.SetText(QStringList{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
                                ClausulaWhere, ClausulaOrderBy}
                        .join(QStringLiteral("\r\n")));
  Query.Open();
}

bool TF_PesquisaGlobal5Report::LinhaInativa(int row) const {
  if (!painelAtivos_ || !Query.Active()) return false;
  db::TQuery& q = const_cast<db::TQuery&>(Query);
  db::TField* f = q.FindField(parametrosPesquisa.nomeCampoAtivo);
  if (!f || row < 0 || row >= q.RecordCount()) return false;
  const db::Variant v = q.RowValue(row, f->Index());
  return v.isNull() || v.toString() != QLatin1String("1");
}

int TF_PesquisaGlobal5Report::Marcado(int row) const {
  db::TQuery& q = const_cast<db::TQuery&>(Query);
  db::TField* f = q.FindField(kSel);
  if (!f || row < 0 || row >= q.RecordCount()) return 0;
  return q.RowValue(row, f->Index()).toString() == QLatin1String("1") ? 1 : 0;
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
  TParametrosPesquisa& p = parametrosPesquisa;
  try {
    const bool multipla = p.utilizaMultiplasSelecao;
    for (TSpeedButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) MostraBotao(ToolBar1, b, multipla);
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QStringLiteral("ATIVO")))
      p.nomeCampoAtivo = QStringLiteral("ATIVO");
    painelAtivos_ = !p.nomeCampoAtivo.isEmpty();
    PanelAtivos->setVisible(painelAtivos_);
    const bool pesquisa = p.Style == pgWordSearch;
    Panel1->setVisible(pesquisa);
    B_Localiza->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);

    MontaConsulta();
    QStringList nomes = Query.FieldNames();
    if (multipla && (nomes.isEmpty() || nomes.first().compare(kSel, Qt::CaseInsensitive) != 0))
      throw Exception(QStringLiteral("A primeira coluna da pesquisa deve ser SEL."));
    QVector<TColumn> colunas;
    int dados = 0;
    for (const QString& nome : nomes) {
      TColumn c;
      c.FieldName = nome;
      const bool sel = nome.compare(kSel, Qt::CaseInsensitive) == 0;
      const bool ativo = painelAtivos_ && nome.compare(NomeColunaBanco(p.nomeCampoAtivo), Qt::CaseInsensitive) == 0;
      if (sel) {
        c.Title = QStringLiteral(" ");
        c.Width = 30;
        c.Visible = multipla;
      } else {
        c.Visible = !ativo && dados < MaximoColunas;
        if (!ativo) ++dados;
      }
      colunas << c;
    }
    DBGrid1->SetColumns(colunas);
    ComboBox1->clear();
    for (const QString& nome : nomes)
      if (nome.compare(kSel, Qt::CaseInsensitive) != 0 &&
          !(painelAtivos_ && nome.compare(NomeColunaBanco(p.nomeCampoAtivo), Qt::CaseInsensitive) == 0))
        ComboBox1->addItem(nome);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ComboBox1->count() > 3 ? QHeaderView::ResizeToContents
                                                                             : QHeaderView::Stretch);
    ComboBox1->setCurrentIndex(p.DefaultField.toLongLong() - 1);
    ComboBox2->setCurrentIndex(p.DefaultOperator.toLongLong() - 1);

    std::unique_ptr<QStringList> lista;
    if (ShowModal() == mrOk) lista = resultado();
    Query.Close();
    ReiniciaParametros();
    return lista;
  } catch (const std::exception& e) {
    // The caller gets nothing; the user sees why.
    Query.Close();
    ReiniciaParametros();
    Application().HandleException(this, e);
    return nullptr;
  }
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::resultado() {
  auto lista = std::make_unique<QStringList>();
  if (Query.IsEmpty()) return lista;
  const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
  // With several rows allowed the column is counted after SEL.
  const int coluna = int(parametrosPesquisa.ResultField.toLongLong()) - 1 + (multipla ? 1 : 0);
  if (!multipla) {
    lista->append(Query.Fields(coluna).AsString());
    return lista;
  }
  Query.CheckBrowseMode();
  for (int row = 0; row < Query.RecordCount(); ++row)
    if (Marcado(row) == 1 || Query.RecordCount() == 1) lista->append(Query.RowValue(row, coluna).toString());
  return lista;
}

void TF_PesquisaGlobal5Report::FormShow(QObject* Sender) {
  cbAtivos->setChecked(true);
  cbInativos->setChecked(false);
  if (parametrosPesquisa.Style == pgWordSearch) {
    Word_Search->setFocus();
    Word_Search->selectAll();
  } else {
    DBGrid1->setFocus();
  }
  Exibindo = true;
  try {
    B_LocalizaClick(Sender);
  } catch (...) {
    Exibindo = false;
    throw;
  }
  Exibindo = false;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) {
  QString extra;
  if (painelAtivos_) {
    if (!cbAtivos->isChecked() && !cbInativos->isChecked()) {
      MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), TMsgDlgType::mtInformation,
                 mbOK);
      return;
    }
    if (cbAtivos->isChecked() != cbInativos->isChecked())
      extra = QStringLiteral(" AND ") + parametrosPesquisa.nomeCampoAtivo +
              (cbAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
  }
  MontaConsulta();
  Pesquisa(true, extra);
}

void TF_PesquisaGlobal5Report::marcaTodos(const std::function<int(int)>& novo) {
  db::TField* sel = Query.FindField(kSel);
  if (!sel || Query.IsEmpty()) return;
  Query.CheckBrowseMode();
  const int atual = Query.RecNo();
  for (int i = 1; i <= Query.RecordCount(); ++i) {
    Query.SetRecNo(i);
    Query.Edit();
    sel->SetValue(db::Variant(novo(Marcado(i - 1))));
    Query.Post();
  }
  Query.SetRecNo(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
  marcaTodos([](int) { return 1; });
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
  marcaTodos([](int) { return 0; });
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
  marcaTodos([](int v) { return 1 - v; });
}

void TF_PesquisaGlobal5Report::marca(int valor) {
  db::TField* sel = Query.FindField(kSel);
  if (!sel || Query.IsEmpty()) return;
  Query.Edit();
  sel->SetValue(db::Variant(valor));
  Query.Post();
}

void TF_PesquisaGlobal5Report::InverteMarca(int row) {
  if (!parametrosPesquisa.utilizaMultiplasSelecao || row < 0 || row >= Query.RecordCount()) return;
  Query.CheckBrowseMode();
  Query.SetRecNo(row + 1);
  marca(1 - Marcado(row));
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(QObject*) {
  if (parametrosPesquisa.utilizaMultiplasSelecao) marca(1);
  SetModalResult(mrOk);
}
