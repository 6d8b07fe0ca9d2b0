#include "U_PesquisaGlobal.h"

#include "C_Consult_Form5.h"
#include "Dialogs.h"

#include <QHBoxLayout>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : LookupFrame(owner, QStringLiteral("F_PesquisaGlobal"), QStringLiteral("Pesquisar2")), Pesquisar2(ItemPesquisa) {
  SetCaption(QStringLiteral("Pesquisa"));
  AddDivider();
  B_Pesquisa = AddButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));
  Pesquisar1->setText(QStringLiteral("&Pesquisar"));

  auto* painel = new QHBoxLayout(Panel1);
  Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  RadioConteudo = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
  RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
  RadioConteudo->setChecked(true);
  RadioIniciado = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
  RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
  RadioFinalizado = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
  RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
  Edit1 = new QLineEdit(QStringLiteral("%"), Panel1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  painel->addWidget(Label1);
  painel->addWidget(RadioConteudo);
  painel->addWidget(RadioIniciado);
  painel->addWidget(RadioFinalizado);
  painel->addWidget(Edit1, 1);
  // The panel's menu: Enter anywhere in it searches.
  CampoPesquisa = Panel1;
  Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Panel1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu2->popup(Panel1->mapToGlobal(p)); });

  OnShow = [this](QObject* s) { FormShow(s); };
  B_Pesquisa->OnClick = Pesquisar1->OnClick = Pesquisar2->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
  DBGrid1->OnTitleClick = [this](TDBGrid* g, int c) { OrdenaPorColuna(g, c); };
}

void TF_PesquisaGlobal::ligaParametro() {
  db::TParam* p = Query.FindParam(QStringLiteral("WordSearch"));
  if (!p) return;
  const QString texto = Edit1->text().trimmed().toUpper();
  if (RadioIniciado->isChecked())
    p->SetAsString(texto + QLatin1Char('%'));
  else if (RadioFinalizado->isChecked())
    p->SetAsString(QLatin1Char('%') + texto);
  else
    p->SetAsString(QLatin1Char('%') + texto + QLatin1Char('%'));
}

db::Variant TF_PesquisaGlobal::Open() {
  resultados_.clear();
  if (ShowModal() != mrOk || !Query.Active() || Query.IsEmpty()) return db::Variant::null();
  for (int i = 0; i < Query.FieldCount(); ++i) resultados_.push_back(Query.Fields(i).Value());
  return Query.Fields(ResultField - 1).Value();
}

db::Variant TF_PesquisaGlobal::GetResults(int coluna) const {
  if (coluna < 1 || coluna > int(resultados_.size())) return db::Variant::null();
  return resultados_.at(size_t(coluna - 1));
}

void TF_PesquisaGlobal::FormShow(QObject*) {
  Pesquisar1->setEnabled(WordSearch);
  Edit1->clear();
  Panel1->setVisible(WordSearch);
  if (WordSearch) {
    Edit1->setFocus();
    ligaParametro();
  } else {
    DBGrid1->setFocus();
  }
  Query.Close();
  Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
  CursorEspera cursor;
  ligaParametro();
  Query.Close();
  Query.Open();
}

void TF_PesquisaGlobal::OrdenaPorColuna(TDBGrid* grid, int column) {
  const int field = grid->ColumnField(column);
  if (field < 0) return;
  const QString campo = ColunaEntreAspas(Query, grid->GetDataSource()->FieldName(field));
  const QString antigo = Query.SQL.Text();
  const QString minusculo = antigo.toLower();
  const int onde = minusculo.indexOf(QStringLiteral("where"));
  const int ordem = minusculo.indexOf(QStringLiteral("order by"));
  auto ateOFim = [&](int de, int ate) { return antigo.mid(de, (ate < 0 ? antigo.size() : ate) - de).trimmed(); };
  const QString cabeca = onde >= 0 ? antigo.left(onde) : ordem >= 0 ? antigo.left(ordem) : antigo;
  const QString condicao = onde >= 0 ? ateOFim(onde + 6, ordem > onde ? ordem : -1) : QString();
  const QString ordemAntiga = ordem >= 0 ? ateOFim(ordem + 9, -1) : QString();

  QString novo = cabeca;
  if (!condicao.isEmpty()) novo += QStringLiteral(" where ") + condicao;
  if (ordemAntiga != campo) {
    const bool ascendente =
        antigo.contains(QStringLiteral(" order by ") + campo + QStringLiteral(" ASC /* ORDER ASC */"));
    novo += QStringLiteral(" order by ") + campo +
            (ascendente ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
  }
  CursorEspera cursor;
  Query.SQL.SetText(novo);
  try {
    Query.Open();
  } catch (const std::exception&) {
    MessageDlg(QStringLiteral("Erro no filtro!"), TMsgDlgType::mtError, mbOK);
    Query.SQL.SetText(antigo);
    Query.Open();
    Abort();
  }
}
