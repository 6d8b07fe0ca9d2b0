#pragma once
// The assessment list screen: the main ICMS/IPI assessments of one company group.

#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"
#include "DBGrid.h"
#include "DataControls.h"

#include <QDateTime>
#include <functional>

// The writes of an assessment row (main or partial) by its cached updates: the insert, and the
// update by the old id, which also writes CODIGO_CONTA_CONTABIL.
QString SqlInsercaoApuracao();
QString SqlAlteracaoApuracao();
// The list's query of one company's main assessments (:codigo_empresa), newest first, written
// through gravacao by cached updates.
void PreparaApuracoes(db::TQuery& apuracoes, db::TUpdateSQL& gravacao);

// What the list screen asks of the assessment detail form, which works on the same row.
class DetalheApuracao {
 public:
  virtual ~DetalheApuracao() = default;
  // the record-edit form that opens the rows
  virtual TF_DetailGrid5* Formulario() = 0;
  // "Gerar Bloco K" ticked
  virtual bool GeraBlocoKMarcado() const = 0;
  // the controls a refused post sends the user to
  virtual void FocaClassificacaoEstabelecimento() = 0;
  virtual void FocaEscritorioContabilidade() = 0;
  virtual void FocaHistoricoDevolucao() = 0;  // on the "Parâmetros" tab
  // posts the per-state ICMS-ST summary when it is being edited
  virtual void PostaResumoIcmsST() = 0;
};

class TF_ApuracaoIcmsIPI : public TF_EntryGrid5 {
  Q_OBJECT
 public:
  explicit TF_ApuracaoIcmsIPI(QWidget* owner);
  ~TF_ApuracaoIcmsIPI() override;

  db::TQuery QryEmpresa{QStringLiteral("Data_Base")};
  TQueryDataSource* DsEmpresa;
  TDBLookupComboBox* cmbEmpresa;
  TDBGrid* cxGrid1;

  // The detail form's side of the screen; none when CriaDetalhe is empty, and then the list
  // opens no detail form (B_Novo and B_Altera do nothing).
  DetalheApuracao* Detalhe = nullptr;
  // Creates the detail side when the list form is created (owner: the list form): the detail
  // form TF_ApuracaoIcmsIPIDetalhe.
  static std::function<DetalheApuracao*(TF_ApuracaoIcmsIPI* lista)> CriaDetalhe;

  QDateTime BuscaPeriodoCadastrar(int vCodigoEmpresa);
  bool VerificaSeDataDisponivel(int vCodigoEmpresa, const QDateTime& vData);
  // The delete of the current assessment (the detail form's ExcluiRegistro): refused on a
  // closed assessment; the dependants go in the same transaction.
  void ExcluiApuracao(db::TQuery*& MTable, bool Pergunta, int Retorno);

  void FormCreate(QObject* Sender) override;
  void FormShow(QObject* Sender) override;
  void FormDestroy(QObject* Sender) override;
  void B_NovoClick(QObject* Sender) override;
  void B_AlteraClick(QObject* Sender) override;
  void B_ExcluiClick(QObject* Sender) override;
  void B_LocalizaClick(QObject* Sender) override;
  void MainTableAfterPost(db::TQuery& DataSet) override;
  void cxGrid1DBTableView1CellDblClick(QObject* Sender);
  void cmbEmpresaChange(QObject* Sender);
  void MainTableBeforeOpen(db::TQuery& DataSet);
  void QryEmpresaAfterScroll(db::TQuery& DataSet);
  void MainTableNewRecord(db::TQuery& DataSet);
  void MainTableAfterInsert(db::TQuery& DataSet);
  void MainTableBeforePost(db::TQuery& DataSet);
  void MainTableBeforeDelete(db::TQuery& DataSet);

  // Puts the company in cmbEmpresa (its key value).
  void SelecionaEmpresa(const QVariant& codigo);

 private:
  int EmpresaEscolhida();
  QVariant escolhida_;
};

extern TF_ApuracaoIcmsIPI* F_ApuracaoIcmsIPI;
