#pragma once
// The Sintegra exporter: its options, the run and the button that opens the inconsistency
// side files of the last run.

#include "C_Print_Form5.h"
#include "Sintegra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

class TF_ExportacaoSintegra : public TF_Print_Form5 {
  Q_OBJECT
 public:
  explicit TF_ExportacaoSintegra(QWidget* owner = nullptr);

  int v_empresa = 0;
  QDate v_data_inicial, v_data_final;
  QString v_arquivo;
  QString v_uf_empresa;

  QLineEdit* Edit1;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
  QLabel* Label7;
  QDateEdit* Edit_Data_Base;
  QGroupBox* rdgCodigoOperacao;
  QRadioButton* rdgCodigoOperacaoItens[3];
  QComboBox* ComboBox1;
  QGroupBox* tpArquivo;
  QRadioButton *tpArquivoEntrada, *tpArquivoSaida, *tpArquivoAmbos;
  TSpeedButton* b_Inconsistencia;

  bool ArquivoGerado() const { return arquivoGerado_; }

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void CheckBox2Click(QObject* Sender);
  void CheckBox3Click(QObject* Sender);
  void B_VisualizaClick(QObject* Sender);
  void b_InconsistenciaClick(QObject* Sender);

 private:
  QString DiretorioSalvo;
  bool arquivoGerado_ = false;
};

extern TF_ExportacaoSintegra* F_ExportacaoSintegra;

namespace retornos {
// Opens a side file as text with the desktop's program for it (tests replace it).
extern std::function<void(const QString&)> AbreArquivoTexto;
}  // namespace retornos
