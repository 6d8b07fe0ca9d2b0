#pragma once
// The report preview window: the pages of a report with navigation, a page-number field,
// zoom choices and printing.

#include "U_NumEdit.h"
#include "Form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

class Report;
class ReportPreview;

class TF_Preview : public TForm {
  Q_OBJECT
 public:
  explicit TF_Preview(QWidget* owner = nullptr);

  ReportPreview* ppViewer1;
  QWidget* Panel1;
  QLabel* L_Status;
  QWidget* ToolBar1;
  TSpeedButton* B_Sair;
  TSpeedButton* B_Imprime;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton4;
  TSpeedButton* SpeedButton5;
  TSpeedButton* SpeedButton6;
  TNumEdit* NumEdit1;
  QComboBox* AdrockComboBox1;
  QMenu* PopupMenu1;
  TMenuItem* Imprime1;
  TMenuItem* Irparapgina1;
  TMenuItem* Zoom1;
  TMenuItem* Sair1;

  // Shows the report modally; returns when the window closes.
  void Execute(Report* Report);

  void FormShow(QObject* Sender);
  void SpeedButton3Click(QObject* Sender);
  void SpeedButton4Click(QObject* Sender);
  void SpeedButton5Click(QObject* Sender);
  void SpeedButton6Click(QObject* Sender);
  void SpeedButton1Click(QObject* Sender) { B_ImprimeClick(Sender); }
  void SpeedButton2Click(QObject* Sender) { B_SairClick(Sender); }
  void B_ImprimeClick(QObject* Sender);
  void B_SairClick(QObject* Sender);
  void Imprime1Click(QObject* Sender) { B_Imprime->Click(); }
  void Sair1Click(QObject* Sender) { B_Sair->Click(); }
  void Irparapgina1Click(QObject* Sender);
  void Zoom1Click(QObject* Sender);
  void ppViewer1PageChange(QObject* Sender);
  void ppViewer1StatusChange(QObject* Sender);
  void NumEdit1Enter(QObject* Sender);
  void NumEdit1Exit(QObject* Sender);
  void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void AdrockComboBox1Change(QObject* Sender);

  bool Gerado() const { return Executed; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Executed = false;
};

extern TF_Preview* F_Preview;

// Creates the preview window in F_Preview, shows the report and releases the window, also on
// error.
void MostraPreview(Report* Report);
