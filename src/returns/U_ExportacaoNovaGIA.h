#pragma once
// The GIA exporter: the form for Mato Grosso and Mato Grosso do Sul companies (identification
// and substitution data) and the run of the three file variants; other states run without the
// form being shown.

#include "C_Print_Form5.h"
#include "Gia.h"
#include "ExportadoresArquivo.h"
#include "Query.h"

#include <functional>

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

class TF_ExportacaoNovaGIA : public TF_Print_Form5 {
  Q_OBJECT
 public:
  explicit TF_ExportacaoNovaGIA(QWidget* owner = nullptr);

  // set by the caller
  int v_empresa = 0;
  QDate v_data_inicial, v_data_final;
  QString v_arquivo;

  db::TQuery Q_Empresa;
  QFrame *Panel7, *Panel6, *Panel4, *Panel1;
  QComboBox *ComboBox_tipo, *ComboBox_Motivo, *ComboBox_Periodicidade, *ComboBox_TipoContabilista;
  QLineEdit *CurrencyEdit_CaixaInicio, *CurrencyEdit_CaixaFinal, *CurrencyEdit_FuncionariosInicio,
      *CurrencyEdit_FuncionariosFinal;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
  QComboBox *CB_Justif_Codigo, *CB_Forma_Entr_Subst, *CB_Tipo_GIA_Substituida, *CB_Tipo_GIA_Substituta;
  QLineEdit *cxSEAnoMudanca, *edtAnoSubstituida;
  QSpinBox *cxSEMesMudanca, *cxSEMesISubstituida, *cxSEMesFSubstituida;

  // whether the last run wrote a complete file
  bool ArquivoGerado() const { return arquivoGerado_; }

  void FormShow(QObject* Sender);
  void B_VisualizaClick(QObject* Sender);
  void ComboBox_tipoChange(QObject* Sender);
  void edtAnoSubstituidaExit(QObject* Sender);
  void cxSEAnoMudancaExit(QObject* Sender);

 protected:
  // The layout 0210 form changes the run's selections and adds its assessment.
  virtual void PreparaOpcoes(retornos::OpcoesGIA& o) {}

 private:
  QString ufEmpresa();
  void completaAno(QLineEdit* edit);
  bool arquivoGerado_ = false;
};

extern TF_ExportacaoNovaGIA* F_ExportacaoNovaGIA;

namespace retornos {

// Runs a GIA form the way the detail screen's button does: shown for MS and MT, run directly
// elsewhere, released in every case. Returns (true) only when a complete file was written;
// otherwise ends with a silent abort, so the caller stamps nothing.
template <class F>
inline bool ExecutaGIA(const exportadores::Pedido& p, F*& global, const std::function<void(F&)>& prepara) {
  const db::SemJit semJit;
  global = TForm::Create<F>(p.owner);
  LiberaAoSair<F> libera(global);
  F& f = *global;
  f.v_empresa = p.codigoEmpresa;
  f.v_data_inicial = p.dataInicial;
  f.v_data_final = p.dataFinal;
  f.v_arquivo = p.caminhoArquivo.trimmed();
  if (prepara) prepara(f);
  db::TQuery q;
  q.SQL.SetText(QStringLiteral("SELECT /*PRG# GIA*/ UF FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
  q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(p.codigoEmpresa);
  q.Open();
  const QString uf = q.IsEmpty() ? QString() : q.Fields(0).AsString();
  if (uf == QLatin1String("MS") || uf == QLatin1String("MT"))
    f.ShowModal();
  else
    f.B_VisualizaClick(nullptr);
  if (!f.ArquivoGerado()) Abort();
  return true;
}

}  // namespace retornos
