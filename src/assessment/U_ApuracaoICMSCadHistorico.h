#pragma once
// The adjustment items of one line of one assessment and one tax.

#include "C_EntryGrid5.h"

class TDBGrid;
class TF_ApuracaoICMSInserirCadHistorico;

// The history codes a summary line lists: TIPO, ESTORNO and EXTRA_APURACAO.
struct LinhaHistorico {
  QString Tipo;
  int Estorno = 0;
  int Extra = 0;
  bool operator==(const LinhaHistorico&) const = default;
};
LinhaHistorico LinhaDoDetalhe(const QString& detalhe);

enum class TipoItemApuracao { ICMS, FEEF, IPI, ST, DIFAL };
// The kind of a list from its "Tipo" text (first containing match); raises on any other text.
TipoItemApuracao TipoDoItem(const QString& tipo);

class TF_ApuracaoICMSCadHistorico : public TF_EntryGrid5 {
  Q_OBJECT
 public:
  TF_ApuracaoICMSCadHistorico(QWidget* owner, const QString& Tipo, const QString& Detalhe, int CodigoEmpresa,
                              int IdApuracao, int Parcial);
  ~TF_ApuracaoICMSCadHistorico() override;

  TDBGrid* dbgrid_Pricipal;
  // The display format of the grid's "Valor" column.
  void FormatoValor(const QString& formato);

  QString vDetalhe;
  int vCodigoEmpresa = 0;
  int vIdApuracao = 0;
  QString vTipo;
  int vParcial = 0;
  TipoItemApuracao Tipo_ = TipoItemApuracao::ICMS;
  TF_ApuracaoICMSInserirCadHistorico* Editor = nullptr;

  void FormShow(QObject* Sender) override;
  void FormDestroy(QObject* Sender) override;
  void B_NovoClick(QObject* Sender) override;
  void B_AlteraClick(QObject* Sender) override;
  void B_ExcluiClick(QObject* Sender) override;
  void MainTableAfterOpen(db::TQuery& DataSet) override;
  void MainTableNewRecord(db::TQuery& DataSet);
  void MainTableBeforePost(db::TQuery& DataSet);
  void MainTableBeforeDelete(db::TQuery& DataSet);
  void dbgrid_PricipalCellClick(QObject* Sender);

  bool ApuracaoAberta();
  void AtualizaBotoesItemParcial();
  // The key column name of the list's table.
  QString CampoChave() const;
};

extern TF_ApuracaoICMSCadHistorico* F_ApuracaoICMSCadHistorico;
