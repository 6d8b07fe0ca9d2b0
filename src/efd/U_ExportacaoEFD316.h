#pragma once
// The EFD ICMS/IPI exporter of layout 3.1.6 (layout code 018): the form, its options and the
// generation run, thin over the EFD writer.

#include "C_Print_Form5.h"
#include "DataControls.h"
#include "Query.h"
#include "QueryDataSource.h"
#include "Report.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <functional>

class TextFile;

// One participant row before its registration is decided.
struct LinhaInscricao {
  QString ie, uf, idEntidade, tipo, origem;
};

// What the registration check asks of the outside: the library's answer (1: not valid), the
// entity's own registration and state, and the record of an entity for the report (key 7).
struct ServicosInscricao {
  bool validar = false;  // validar_inscricao_estadual is 1
  std::function<int(const QString& ie, const QString& uf)> valida;
  std::function<std::pair<QString, QString>(const QString& idEntidade)> entidade;
  std::function<void(const QString& idEntidade)> registraInconsistencia;
};

// The registration written for a participant.
QString DecideInscricao(const LinhaInscricao& linha, const ServicosInscricao& s);

class TF_ExportacaoEFD316 : public TF_Print_Form5 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD316(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);

  int v_CodigoEmpresa = 0;
  int v_idApuracaoIcms = 0;
  QDate v_DataInicial, v_DataFinal;
  QString v_caminhoArquivo;
  int v_geraBloco1010 = 0;
  db::Variant vconta_contabil;
  double nSeq_TabelaPreco = 0;
  QString v_inscricao_estadual;

  TDBRadioGroup* cxRadioGroup1;
  QCheckBox* CheckBox2;
  QDateEdit* cxdDataBase;
  QCheckBox* chkRegistroH010;
  TSpeedButton* SpeedButton1;
  TDBRadioGroup* cxRadioGroup3;
  TDBRadioGroup* cxRadioGroup2ValorUnitario;
  QLabel* lblValorUnitarioBaseado;
  QLabel* Label5;
  QCheckBox* chkItensInativos;
  QLineEdit* DBEdtConta;
  TSpeedButton* b_conta_contabil;
  QLabel* lblContaContabil;
  QGroupBox* GroupBox1;
  TSpeedButton* b_AdicionaProduto;
  TSpeedButton* b_ExcluiProduto;

  // the inconsistency report of the run
  db::TQuery Q_Inscricao;
  TQueryDataSource* DS_Inscricao;
  Report RB_Inscricao;

  void FormShow(QObject* Sender);
  void B_ImprimeClick(QObject* Sender);
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);
  void cxdDataBaseExit(QObject* Sender);
  void Edit_Data_FinalExit(QObject* Sender);

 protected:
  // the layout code of the file: the later layouts' forms set theirs
  QString v_Leiaute = QStringLiteral("018");
  void geraArquivo(TextFile& arquivo);
  ServicosInscricao servicosInscricao();
  void inscricoes0015();
  void inscricoes0150();
  void itensSemNcm();
  void validaRegistroC197();
  void validaRegistroC400();
  bool temInconsistencias();
  void montaRelatorio();
};

extern TF_ExportacaoEFD316* F_ExportacaoEFD316;
