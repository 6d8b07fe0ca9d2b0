#include "C_Consult_Form5.h"

#include "DBGrid.h"
#include "QueryDataSource.h"

#include <QApplication>

const QString ClausulaWhere = QStringLiteral("/* Clausula WHERE */");
const QString ClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

int UltimaLinhaCom(const QStringList& linhas, const QString& texto) {
  for (int i = int(linhas.size()) - 1; i >= 0; --i)
    if (linhas.at(i).contains(texto)) return i;
  return -1;
}

QString NomeEntreAspas(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

QString NomeColunaBanco(const QString& nome) {
  const QString n = nome.trimmed();
  return n == n.toUpper() ? n.toLower() : n;
}

QString ColunaEntreAspas(db::TQuery& query, const QString& nome) {
  const db::TField* f = query.FindField(nome);
  return NomeEntreAspas(f ? f->ServerName : NomeColunaBanco(nome));
}

void TrocaOrdemSQL(db::TQuery& query, const QString& campo, bool addWhereMarker) {
  const QString coluna = ColunaEntreAspas(query, campo);
  QStringList linhas = query.SQL.Lines();
  const int ordem = UltimaLinhaCom(linhas, ClausulaOrderBy);
  if (ordem >= 0)
    linhas = linhas.mid(0, ordem);
  else if (addWhereMarker)
    linhas << ClausulaWhere;
  linhas << ClausulaOrderBy << QStringLiteral("ORDER BY ") + coluna;
  query.SQL.SetText(linhas.join(QStringLiteral("\r\n")));
}

db::TQuery* QueryDaGrade(const TDBGrid* grid) {
  auto* source = grid ? qobject_cast<TQueryDataSource*>(grid->GetDataSource()) : nullptr;
  return source ? source->Query() : nullptr;
}

CursorEspera::CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorEspera::~CursorEspera() { QApplication::restoreOverrideCursor(); }

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
  setObjectName(QStringLiteral("F_Consult_Form5"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
  ToolButton1 = AddDivider(QStringLiteral("ToolButton1"));
  B_Localiza =
      AddToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
  B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
  b_detalhe = AddToolButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                            QStringLiteral("Exibir detalhes do item selecionado"));
  b_imprime = AddToolButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprimir os dados da consulta"));
  b_grafico = AddToolButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                            QStringLiteral("Exibir o gráfico da consulta"));
  MostraBotao(ToolBar1, b_grafico, false);
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) { ClearActiveControl(); }

void TF_Consult_Form5::CliqueTitulo(TDBGrid* grid, int column) {
  db::TQuery* query = QueryDaGrade(grid);
  const int field = grid ? grid->ColumnField(column) : -1;
  if (!query || field < 0) return;
  const QString campo = grid->GetDataSource()->FieldName(field);
  CursorEspera cursor;
  TrocaOrdemSQL(*query, campo, true);
  query->Open();
}
