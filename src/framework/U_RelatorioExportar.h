#pragma once
// The export dialog: a query to an .xlsx file or a report to a PDF file, at a path the user
// gives.

#include "C_Consult_Form5.h"
#include "Dialogs.h"
#include "Query.h"

#include <QComboBox>
#include <QLineEdit>

class Report;

class TF_RelatorioExportar : public TF_Consult_Form5 {
  Q_OBJECT
 public:
  explicit TF_RelatorioExportar(QWidget* owner = nullptr);

  QComboBox* cxComboFormaExportar;
  QLineEdit* caminho;
  TSpeedButton* b_arquivo;
  TSaveDialog SaveDialog1;

  db::TQuery* Q_Registro = nullptr;
  Report* ppRelatorio = nullptr;
  int NumeroTotalColunas = 0;

  void FormCreate(QObject* Sender);
  void FormDestroy(QObject* Sender);
  void FormShow(QObject* Sender);
  void b_arquivoClick(QObject* Sender);
  void B_LocalizaClick(QObject* Sender);
};

extern TF_RelatorioExportar* F_RelatorioExportar;
