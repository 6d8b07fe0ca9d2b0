#pragma once
// The DIME exporter form: the declaration options, the quadros typed in grids that live only
// in the form (12, 46, 47 and the yearly 80 to 84), and the generation with its checks.

#include "C_Print_Form5.h"
#include "DataSource.h"
#include "DimeRegistros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>

class TDBGrid;

class TF_ExportacaoDIME : public TF_Print_Form5 {
  Q_OBJECT
 public:
  TF_ExportacaoDIME(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                    const QDate& dataFinal, const QString& caminhoArquivo);

  QComboBox *RG_TipoDeclaracao, *RG_RegimeApuracao, *RG_PorteEmpresa, *RG_ApuracaoConsolidada,
      *RG_TransferenciaCreditos, *RG_CreditosPresumidos, *RG_CreditosIncentivos, *RG_Movimento,
      *RG_SubstitutoTributario, *RG_EscritaContabil;
  QSpinBox* SE_QuantidadeTrabalhadores;
  QCheckBox *CheckBox1, *CheckBox2;
  QTabWidget *PageControl1, *PageControl2, *PageControl3;
  QWidget *TabSheet1, *TabSheetAnual;
  QProgressBar* ProgressBar1;
  // The typed quadros, in memory only.
  MemoryDataSource Q_Tipo33, Q_Tipo46, Q_Tipo47, Q_Tipo80, Q_Tipo81, Q_Tipo82, Q_Tipo83, Q_Tipo84;
  MemoryDataSource Query1;  // items of the current yearly quadro (ID, DS)
  TDBGrid *DBGrid33, *DBGrid46, *DBGrid47, *DBGridAnual[5];

  void FormCreate(QObject* Sender);
  // Gives the quadro 12 due date its edit mask (day/month/year, separators stored).
  void Q_Tipo33AfterOpen(MemoryDataSource* DataSet);
  void CheckBox1Click(QObject* Sender);
  void CheckBox2Click(QObject* Sender);
  void PageControl3Change(QObject* Sender);
  void B_VisualizaClick(QObject* Sender);

  // whether the last run wrote a complete file
  bool ArquivoGerado() const { return arquivoGerado_; }
  MemoryDataSource& Anual(int i);

 private:
  void abreDigitados(MemoryDataSource& d);
  int codigo(const QComboBox* c) const;
  int v_CodigoEmpresa;
  int v_idApuracaoIcms;
  int v_Mes, v_Ano;
  QString v_caminhoArquivo;
  bool arquivoGerado_ = false;
};

extern TF_ExportacaoDIME* F_ExportacaoDIME;
