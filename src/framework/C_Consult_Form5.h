#pragma once
// Base of the consult screens: a single form with search, detail, print and chart buttons,
// whose grid sorts its query by a clicked column title.

#include "C_Print_Form5.h"
#include "C_Single_Form5.h"
#include "Query.h"

class TDBGrid;

// Marker lines of the queries whose filter and order change at run time.
extern const QString ClausulaWhere;    // "/* Clausula WHERE */"
extern const QString ClausulaOrderBy;  // "/* Clausula ORDER BY */"

// Last line holding text (-1 when none).
int UltimaLinhaCom(const QStringList& linhas, const QString& texto);
// A column name in double quotes (a double quote inside doubled).
QString NomeEntreAspas(const QString& nome);
// A column name as the caller or the query's field list writes it (in capitals, as the old
// database folded names), in the case of this database, which folds them to lower case.
QString NomeColunaBanco(const QString& nome);
// A column of the query, quoted under the name the server gave it (capitals, accents and blanks
// as the statement wrote them); a name the query does not hold as NomeColunaBanco gives it.
QString ColunaEntreAspas(db::TQuery& query, const QString& nome);

// Replaces the order lines of a query (from its last ORDER BY marker on) by an ascending
// order on one column. Without an ORDER BY marker, a WHERE marker is added first when
// addWhereMarker is set. The query is left closed.
void TrocaOrdemSQL(db::TQuery& query, const QString& campo, bool addWhereMarker);
// The query shown by a grid (through a TQueryDataSource), or nullptr.
db::TQuery* QueryDaGrade(const TDBGrid* grid);

// The hourglass cursor for the life of the object.
class CursorEspera {
 public:
  CursorEspera();
  ~CursorEspera();
  CursorEspera(const CursorEspera&) = delete;
  CursorEspera& operator=(const CursorEspera&) = delete;
};

class TF_Consult_Form5 : public TF_Single_Form5 {
  Q_OBJECT
 public:
  explicit TF_Consult_Form5(QWidget* owner = nullptr);

  QAction* ToolButton1;
  TSpeedButton* B_Localiza;
  TSpeedButton* b_detalhe;
  TSpeedButton* b_imprime;
  TSpeedButton* b_grafico;
  // For descendants: a print dialog that lets the pages be chosen.
  TPrintDialog PrintDialog1;

  void B_LocalizaClick(QObject* Sender);
  // Title-click handler for a descendant's grid over a query.
  void CliqueTitulo(TDBGrid* grid, int column);
};
