#include "U_PesquisaGlobal2.h"

#include "C_Consult_Form5.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : LookupDialog(owner, QStringLiteral("F_PesquisaGlobal2"),
                   {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) {
  AddDivider();
  B_Pesquisa = AddButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));
  Localizar1->setText(QStringLiteral("&Localizar"));

  OnShow = [this](QObject* s) { FormShow(s); };
  B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
  B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
  DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](TDBGrid* g, int c) { DBGrid1TitleClick(g, c); };
  Pesquisar1->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
  OK1->OnClick = [this](QObject* s) { B_OKClick(s); };
  Cancela1->OnClick = [this](QObject* s) { B_CancelaClick(s); };
  Localizar1->OnClick = [this](QObject* s) {
    B_PesquisaClick(s);
    DBGrid1->setFocus();
  };
}

db::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style) {
  Query.Close();
  Query.SQL.SetText(QStringList{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") PESQUISA"), ClausulaWhere,
                                ClausulaOrderBy}
                        .join(QStringLiteral("\r\n")));
  Query.Open();
  usaPesquisa_ = Style == pgWordSearch;
  B_Pesquisa->setVisible(usaPesquisa_);
  Panel1->setVisible(usaPesquisa_);
  Pesquisar1->setEnabled(usaPesquisa_);
  if (usaPesquisa_) {
    PreencheColunas();
    ComboBox1->setCurrentIndex(DefaultField - 1);
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
  }
  db::Variant resultado = db::Variant::null();
  try {
    if (ShowModal() == mrOk && !Query.IsEmpty()) resultado = Query.Fields(ResultField - 1).Value();
  } catch (...) {
    Query.Close();
    throw;
  }
  Query.Close();
  return resultado;
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
  if (usaPesquisa_ && Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
    Word_Search->setFocus();
  else
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_OKClick(QObject*) { SetModalResult(mrOk); }
void TF_PesquisaGlobal2::B_CancelaClick(QObject*) { SetModalResult(mrCancel); }
void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) { Pesquisa(false); }
void TF_PesquisaGlobal2::DBGrid1DblClick(QObject* Sender) { B_OKClick(Sender); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TDBGrid*, int column) { OrdenaPorTitulo(column); }
