#pragma once
// The export dialog: a query to an .xlsx file or a report to a PDF file, at a path the user
// gives.

#include "Dialogs.h"
#include "Form.h"
#include "Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

class Report;

class TF_RelatorioExportar : public TForm {
  Q_OBJECT
 public:
  explicit TF_RelatorioExportar(QWidget* owner = nullptr);

  // The consult-form tool bar it uses.
  QWidget* ToolBar1;
  TSpeedButton* B_Sair;
  TSpeedButton* B_Localiza;
  TSpeedButton* b_detalhe;
  TSpeedButton* b_imprime;
  QMenu* PopupMenu3;
  TMenuItem* Sair1;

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
  void FormKeyPress(QObject* Sender, QChar& Key);
  void B_SairClick(QObject* Sender);
  void b_arquivoClick(QObject* Sender);
  void B_LocalizaClick(QObject* Sender);
};

extern TF_RelatorioExportar* F_RelatorioExportar;
