#pragma once
// Lookup dialog filled through a parameter record: several rows may be marked, and rows can be
// narrowed to the active or inactive ones.

#include "U_PesquisaGlobal5.h"

#include <QCheckBox>
#include <memory>

struct TParametrosPesquisa {
  QString Sql;
  db::Variant ResultField;
  db::Variant DefaultField;
  db::Variant DefaultOperator;
  QString nomeCampoAtivo;  // the column that marks a row active (1) or inactive (0)
  pgStyle Style = pgWordSearch;
  bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public LookupDialog {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

  static constexpr int MaximoColunas = 9;

  TSpeedButton* B_Localiza;
  TSpeedButton* b_SelecionarTodos;
  TSpeedButton* b_DesmarcarTodos;
  TSpeedButton* b_InverterSelecao;
  QFrame* PanelAtivos;
  QCheckBox* cbAtivos;
  QCheckBox* cbInativos;

  TParametrosPesquisa parametrosPesquisa;

  // The key values chosen (a list the caller owns), or nothing when cancelled or failed.
  std::unique_ptr<QStringList> Open();
  void ReiniciaParametros();
  void MontaConsulta();

  void FormShow(QObject* Sender);
  void B_LocalizaClick(QObject* Sender);
  void b_SelecionarTodosClick(QObject* Sender);
  void b_DesmarcarTodosClick(QObject* Sender);
  void b_InverterSelecaoClick(QObject* Sender);
  void DBGrid1DblClick(QObject* Sender);
  // Whether a row of the grid is drawn as inactive.
  bool LinhaInativa(int row) const;
  // SEL of a row (0 or 1), and its flip (a click on the check column).
  int Marcado(int row) const;
  void InverteMarca(int row);

 private:
  void marcaTodos(const std::function<int(int atual)>& novo);
  void marca(int valor);
  std::unique_ptr<QStringList> resultado();
  bool painelAtivos_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
