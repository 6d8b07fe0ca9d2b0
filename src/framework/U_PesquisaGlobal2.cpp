#include "U_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : LookupDialog(owner, QStringLiteral("F_PesquisaGlobal2"),
                   {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) {
  AddDivider();
  B_Pesquisa = AddButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));

  OnShow = [this](QObject* s) { FormShow(s); };
  B_Pesquisa->OnClick = Pesquisar1->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
  DBGrid1->OnTitleClick = [this](TDBGrid* g, int c) { DBGrid1TitleClick(g, c); };
  Localizar1->OnClick = [this](QObject* s) {
    B_PesquisaClick(s);
    DBGrid1->setFocus();
  };
}

db::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style) {
  usaPesquisa_ = Style == pgWordSearch;
  AbreConsulta(SQL, QString(), usaPesquisa_, DefaultField, DefaultOperator);
  B_Pesquisa->setVisible(usaPesquisa_);
  return MostraEEscolhe(ResultField);
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
  if (usaPesquisa_ && Word_Search->isEnabled())
    Word_Search->setFocus();
  else
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) { Pesquisa(false); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TDBGrid*, int column) { OrdenaPorTitulo(column); }
