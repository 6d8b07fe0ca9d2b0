#pragma once
// The period's documents with fiscal inconsistencies, read-only.

#include "C_Print_Form5.h"
#include "Query.h"

class TDBGrid;
class TQueryDataSource;

class TF_Documentos_Inconsistentes : public TF_Print_Form5 {
  Q_OBJECT
 public:
  explicit TF_Documentos_Inconsistentes(QWidget* owner);

  db::TQuery Q_DocumentosInconsistentes{QStringLiteral("Data_Base")};
  TQueryDataSource* DS_DocumentosInconsistentes;
  TDBGrid* cxGrid2;

  void FormShow(QObject* Sender);
  void Q_DocumentosInconsistentesBeforeOpen(db::TQuery& DataSet);
};

extern TF_Documentos_Inconsistentes* F_Documentos_Inconsistentes;
