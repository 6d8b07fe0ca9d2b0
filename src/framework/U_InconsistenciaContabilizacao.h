#pragma once
// The list of accounting-posting inconsistencies, shown by the error dialog when the
// database reports an error of the online accounting.

#include "C_Single_Form5.h"
#include "DBGrid.h"
#include "Query.h"
#include "QueryDataSource.h"
#include "Report.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
  Q_OBJECT
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

  db::TQuery Q_Inconsistencia{QStringLiteral("Data_Base")};
  TQueryDataSource* DS_Inconsistencia;
  TDBGrid* cxGrid1;
  QAction* ToolButton1;
  TSpeedButton* B_Imprime;
  Report Relatorio;
  ReportLabel* pplbEmpresa = nullptr;
  ReportLabel* pplbPeriodo = nullptr;

  QString sEmpresaContabil;
  QString sPeriodoContabil;

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void B_ImprimeClick(QObject* Sender);
  void RelatorioBeforePrint(Report& Sender);

 private:
  void montaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
// Clears the global and frees the form it held.
void LiberaInconsistenciaContabil();
