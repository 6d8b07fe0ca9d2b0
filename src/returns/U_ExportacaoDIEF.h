#pragma once
// The DIEF exporter: the return's parameters bound to a row kept in the form, the assessment's
// summary, the previous year's figures, Anexo III with its taxes-due form, and the generation
// of the register 88 file, stored with its stamps only once complete.

#include "C_Print_Form5.h"
#include "DataSource.h"
#include "Gia.h"
#include "Query.h"

#include <QCheckBox>
#include <QDate>
#include <QTabWidget>

class TDBComboBox;
class TDBEdit;
class TDBCheckBox;
class TDBGrid;
class TQueryDataSource;
class QLabel;
class QPushButton;

class TF_ExportacaoDIEF : public TF_Print_Form5 {
  Q_OBJECT
 public:
  TF_ExportacaoDIEF(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                    const QDate& dataFinal, const QString& caminhoArquivo);

  // the parameter row (a buffer of the form) and its controls
  MemoryDataSource Q_Dief;
  TDBComboBox *cbxTipoDeclaracao, *cbxTributacaoImposto, *cbxFormaTributacao, *cbxTipoContribuinte;
  TDBCheckBox* cbxTrocaMunicipio;
  TDBEdit *dbeContador, *dbeCpf, *dbeCRC, *dbeEmail, *dbeTelefone, *dbeUF;
  QCheckBox* cbxGeraDados;
  QLabel* dbtVersao;
  QTabWidget* pgcImpostos;
  QWidget *tbsAnoAnterior, *tbsAnexoIII, *tbsApuracao;
  db::TQuery Q_AnexoIII, Q_Despesas, Q_Estoque;
  db::TUpdateSQL Upd_AnexoIII;
  TQueryDataSource *DS_AnexoIII, *DS_Despesas, *DS_Estoque;
  MemoryDataSource Q_88_Subtipo18_B, Q_88_Subtipo19_B, Q_88_Subtipo20_B;
  TDBGrid *grdAnexoIII, *grdDespesas, *grdEstoque, *grdDebitos, *grdCreditos, *grdApuracao;
  QPushButton *btnIncluirAnexoIII, *btnAlteraAnexoIII, *btnExcluirAnexoIII;

  void FormShow(QObject* Sender);
  void B_VisualizaClick(QObject* Sender);
  void SetaValoresDefault();
  void btnIncluirAnexoIIIClick(QObject* Sender);
  void btnAlteraAnexoIIIClick(QObject* Sender);
  void btnExcluirAnexoIIIClick(QObject* Sender);
  void pgcImpostosChange(QObject* Sender);
  void cbxGeraDadosClick(QObject* Sender);

  int IdApuracao() const { return v_idApuracao; }
  QDate DataInicial() const { return v_DataInicial; }
  bool ArquivoGerado() const { return arquivoGerado_; }

 private:
  QString parametro(const char* coluna) const;
  void abreResumo();
  void abreAnoAnterior(bool abre);
  void PreencheFiliais();
  bool ValidaOperacaoSTDIEF();
  void GeraArquivoDIEF(const QString& caminho);
  void GravaArquivoDIEF(const QByteArray& arquivo);

  int v_CodigoEmpresa;
  int v_idApuracao;
  QDate v_DataInicial, v_DataFinal;
  QString v_caminhoArquivo;
  bool arquivoGerado_ = false;
};

extern TF_ExportacaoDIEF* F_ExportacaoDIEF;

namespace retornos::dief {
const std::vector<TabelaRegistro>& Tabelas();
// The statements the form shares with the run.
QString SqlAnoAnteriorPublico(const char* tipo, bool movimento);
const char* kSqlApuracaoPublico();
QString SqlValidaPublico();
}  // namespace retornos::dief
