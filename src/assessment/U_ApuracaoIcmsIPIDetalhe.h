#pragma once
// The assessment detail screen: parameters, documents, partials, the run, the tax summaries,
// closing and reopening of the list's current assessment.

#include "C_DetailGrid5.h"
#include "DBGrid.h"
#include "DataControls.h"
#include "QueryDataSource.h"
#include "U_ApuracaoIcmsIPI.h"

#include <QLabel>
#include <QTabWidget>

class TF_ApuracaoIcmsIPIDetalhe : public TF_DetailGrid5, public DetalheApuracao {
  Q_OBJECT
 public:
  explicit TF_ApuracaoIcmsIPIDetalhe(QWidget* owner, TF_ApuracaoIcmsIPI* lista);
  ~TF_ApuracaoIcmsIPIDetalhe() override;

  // DetalheApuracao
  TF_DetailGrid5* Formulario() override { return this; }
  bool GeraBlocoKMarcado() const override;
  void FocaClassificacaoEstabelecimento() override;
  void FocaEscritorioContabilidade() override;
  void FocaHistoricoDevolucao() override;
  void PostaResumoIcmsST() override;

  TF_ApuracaoIcmsIPI* Lista;

  // header
  TDBEdit* edtIdApuracao;
  TDBDateEdit* dtpDataInicial;
  TDBDateEdit* dtpDataFinal;
  QGroupBox* gbConsolidado;
  TDBEdit* edtCgcIe;
  TDBEdit* edtListaEmpresa;

  QTabWidget* PageControl1;
  QWidget *tsParametros, *tsDebitos, *tsCreditos, *tsApuracaoParcial, *TabSheet4;

  // "Parâmetros"
  TDBEdit *edtNomeContador, *edtCpfContador, *edtCrcContador, *edtEscritorioContabilidade, *edtNomeEscritorio;
  TSpeedButton* b_entidade;
  TDBEdit *edtPerfil, *edtVersao, *edtGeraBloco1010;
  TDBCheckBox* chkRegistro1400;
  QGroupBox* gbBlocoK;
  TDBCheckBox* chkGeraBlocoK;
  TDBRadioGroup* rdgTipoDocBlocoK;
  TDBRadioGroup* rdgBlocoKCompleto;
  TSpeedButton* BTN_Informacao;
  TDBRadioGroup* rgpAtividade;
  QWidget* pnlClassificacao;
  TDBLookupComboBox* cmbClassificacaoEstabelecimento;
  TDBRadioGroup* rdgRegistro1100;
  TDBCheckBox* chkConsideracao1105_1110;
  TDBCheckBox *CK_SaidaCreditoRegistro_e110, *CK_SaidaRegistro_e111;
  QLabel* Label34;
  TDBEdit* DBEdt_HistoricoDevolucaoSaida;
  TSpeedButton* SpB_HistoricoDevolucaoSaida;
  TDBEdit* edtDescricaoHistorico;
  TDBCheckBox *CK_DevolucaoSaidaDebito_e110, *CK_DevolucaoSaidaCredito_e110, *CK_DevolucaoSaida_e111;
  TDBCheckBox* CK_GeraRegistro_c197;

  // "Débitos" and "Créditos"
  QTabWidget *pgDebitos, *PageControlEntradas;
  QWidget *tsCat66Saidas, *tsCat66Entradas;
  TDBGrid *cxGrid1, *cxGrid2, *cxGrid3, *cxGrid4, *cxGrid5, *cxGrid6;
  TDBGrid *Grd_DebitoPortariaCAT, *Grd_DebitoPortariaC197D197, *Grd_CreditoPortariaCAT, *Grd_CreditoPortariaC197D197;
  TSpeedButton *btnExportaExcel, *SpeedButton1, *SpeedButton2, *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9;
  TSpeedButton *SpeedButton3, *SpeedButton4, *SpeedButton5;
  TSpeedButton *btnCreditoPresumidoSaida, *btnCreditoPresumidoEntrada;  // SpdB_CreditoPresumido_Debito / _Credito
  TSpeedButton *b_SelecionarTodosEtqOV, *b_DesmarcarTodosEtqOv, *b_InverterSelecaoEtqOV;
  TSpeedButton *SpeedButton11, *SpeedButton13, *SpeedButton15;
  TQueryDataSource *DS_DebitoPortariaCAT, *DS_CreditoPortariaCAT, *DS_DebitoPortariaC197D197, *DS_CreditoPortariaC197D197;
  QLabel* lblProcessandoCat66;

  // "Apuração Parcial"
  TDBGrid* cxGridApuracaoParcial;
  TSpeedButton *B_IncluiApuracaoParcial, *B_ModificaApuracaoParcial, *B_ExcluiApuracaoParcial;

  // "Fechamento"
  TButton *btnApurar, *btnImprimir, *btnReabrir, *btnVisualizarDocInconsistencias;
  TDBEdit *edtDataApuracao, *edtUsuarioApuracao, *edtUsuarioFechamento, *edtDataFechamento;
  QWidget* pnlInconsistencias;
  QTabWidget* pgArquivos;
  QWidget *tsEFD, *tsSintegra, *tsGIA, *tsDMA, *tsDIME, *tsPGVAT, *tsDIEF;
  QLineEdit *EdtSalvarEmEFD, *EdtSalvarEmSintegra, *EdtSalvarEmGIA, *EdtSalvarEmDma, *EdtSalvarEmDIME,
      *EdtSalvarEmPGVAT, *edtSalvarEmDIEF;
  TSpeedButton *SpeedButton10, *SpeedButton12, *b_GerarArquivoGIA, *b_GerarArquivoDMA, *b_GerarArquivoDIME,
      *b_GerarArquivoPGVAT, *b_GerarArquivoDIEF;
  // "Resultado da Apuração"
  QGroupBox* pnlResultadoIcmsIpi;
  QMap<QString, QLabel*> ValoresIcms, ValoresIpi;  // QryResumo column -> value shown
  TDBEdit* edtCodigoReceitaIcms;
  TDBDateEdit* ddeDataVencimentoIcms;
  TDBLookupComboBox* cmbCodigoObrigacaoIcms;
  QTabWidget* pgResultado;
  QWidget *tsResumoST, *tsResumoDIFAL, *tsResumoFCP, *tsResumoFundersul, *tsResumoFundeinfra;
  QWidget *pnlResultadoST, *pnlResultadoDIFAL, *pnlResultadoFCP, *pnlResultadoFundersul, *pnlResultadoFundeinfra;
  TDBGrid *dcgICMSST, *DBCtrlGrid1, *grdFCP, *DBCtrlGrid2, *grdFundeinfra;
  TDBEdit *edtCodigoReceitaSt, *edtCodigoReceitaDifal, *edtCodigoReceitaFcp, *edtCodigoReceitaFundersul,
      *edtCodigoReceitaFundeinfra;
  TDBDateEdit *ddeDataVencimentoSt, *ddeDataVencimentoDifal, *ddeDataVencimentoFcp, *DBDateEdit1,
      *ddeDataVencimentoFundeinfra;
  TDBComboBox *rcbCodigoObrigacaoSt, *cmbCodigoObrigadoDIFAL, *cmbCodigoObrigadoFCP, *cmbCodigoObrigacaoFundersul,
      *cmbCodigoObrigacaoFundeinfra;

  // queries
  db::TQuery Q_NotaSaidaICMS, Q_NotaEntradaICMS, Q_UF_SAIDA, Q_CFOP_SAIDA, Q_UF_ENTRADA, Q_CFOP_ENTRADA;
  db::TUpdateSQL UPD_NotaSaidaICMS, UPD_NotaEntradaICMS, Upd_ApuracaoParcial;
  db::TQuery QryResumo, Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul, Q_ResumoFundeinfra;
  db::TQuery Q_TabelaObrigacaoIcms, Q_EFDClassificacaoEstabelecimento, Q_ApuracaoParcial, Q_DiferencialAliquota;
  db::TQuery Qr_DebitoPortariaCAT, Qr_CreditoPortariaCAT, Qr_DebitoPortariaC197D197, Qr_CreditoPortariaC197D197;
  TQueryDataSource *DS_NotaSaidaICMS, *DS_NotaEntradaICMS, *DS_UF_SAIDA, *DS_CFOP_SAIDA, *DS_UF_ENTRADA, *DS_CFOP_ENTRADA;
  TQueryDataSource *DS_ResumoIcmsST, *DS_ResumoDIFAL, *DS_ResumoFCP, *DS_ResumoFundersul, *DS_ResumoFundeinfra;
  TQueryDataSource *DS_TabelaObrigacaoIcms, *DS_EFDClassificacao, *DS_ApuracaoParcial;

  // state
  QString vFechado = QStringLiteral("N");
  int resumoAdiado_ = 0;  // while above 0, AbreQryResumo leaves the summary as it is
  bool catLidaNaApuracao_[2] = {false, false};  // [saida]: the run's refresh of a CAT 66 tab not yet shown
  QString NewDataInicial, OldDataInicial;
  bool vAtualizaCreditoPresumidoManual = false;

  // handlers and methods
  void FormCreate(QObject* Sender) override;
  void FormShow(QObject* Sender) override;
  void FormClose(QObject* Sender, TCloseAction& Action) override;
  void B_NovoClick(QObject* Sender) override;
  void B_GravaClick(QObject* Sender) override;
  void CarregaTela();
  void AtivaDesativaCampos(const QString& Tipo, bool ativa);
  void dtpDataInicialEnter(QObject* Sender);
  void dtpDataInicialExit(QObject* Sender);
  void b_entidadeClick(QObject* Sender);
  void edtEscritorioContabilidadeExit(QObject* Sender);
  QString ObterNomeEntidade(int idEntidade);
  void rgpAtividadeClick(QObject* Sender);
  void chkGeraBlocoKClick(QObject* Sender);
  void PageControl1Change(QObject* Sender);
  void TabSheet4Show(QObject* Sender);
  void Q_NotaSaidaICMSAfterPost(db::TQuery& DataSet);
  void Q_NotaEntradaICMSAfterPost(db::TQuery& DataSet);
  // the grid of the items of one side ("S" exits, any other value entries)
  db::TQuery& ItensDe(const QString& tipo) { return tipo == QLatin1String("S") ? Q_NotaSaidaICMS : Q_NotaEntradaICMS; }
  bool ExisteInconsistenciaFiscal(const QString& flag);
  bool ExisteNotaContingencia();
  void MostraInconsistenciasPeriodo();
  bool LeParametrosPCAT66(int codigoEmpresa);
  bool LeParametroFundeinfra();
  void ExportaSeAberta(TDBGrid* grid);

  // run
  void btnApurarClick(QObject* Sender);
  void GerarApuracaoIcmsFeef(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                             const QDateTime& DataInicial, const QDateTime& DataFinal);
  void GerarApuracaoFundersul(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                              const QDateTime& DataInicial, const QDateTime& DataFinal);
  void GerarApuracaoFundeinfra(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                               const QDateTime& DataInicial, const QDateTime& DataFinal, const QDateTime& DataVencimento);
  void GerarApuracaoICMS(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS, int P_IdCodigoApuracaoParcial,
                         const QDateTime& P_DataInicial, const QDateTime& P_DataFinal);
  void GerarApuracaoIcmsST(int idCodigoApuracao);
  void GerarApuracaoDIFAL(int idCodigoApuracao);

  // summaries
  void AbreResumos();
  void AbreQryResumo();
  void MostraResumoIcmsIpi();
  void AtualizaListTabelaObrigacao(TDBComboBox* comBo);
  void GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao);
  void GravaAtualizaApuracaoIcmsST();
  void GravaAtualizaApuracaoDIFAL();
  void DBDateEdit1Exit(QObject* Sender);

  // closing and reopening
  void btnReabrirClick(QObject* Sender);
  bool ApuracaoFechada(int idApuracao);
  QString ReabrirOuFechar(int idApuracao);
  bool ExisteApuracaoAnterior(const QDateTime& dataInicial);
  bool ExisteApuracaoPosterior(const QDateTime& dataFinal);
  bool ExisteApuracaoAnteriorDataFechamento();
  QString ConsultaFechamento(int empresa, int idApuracao, const QString& tipo, const QDateTime& data);
  void AtualizaEstadoFechamento();

  // drill-downs: the "Detalhes" labels of the summaries, from one table
  QMap<QString, QLabel*> RotulosDetalhe;
  void CriaRotulosDetalhe();
  void btnImprimirApuracaoClick(QObject* Sender);

  // partial assessments
  void B_IncluiApuracaoParcialClick(QObject* Sender);
  void B_ModificaApuracaoParcialClick(QObject* Sender);
  void B_ExcluiApuracaoParcialClick(QObject* Sender);
  void Q_ApuracaoParcialNewRecord(db::TQuery& DataSet);
  void Q_ApuracaoParcialAfterInsert(db::TQuery& DataSet);
  void Q_ApuracaoParcialBeforePost(db::TQuery& DataSet);
  void Q_ApuracaoParcialAfterPost(db::TQuery& DataSet);
  void Q_ApuracaoParcialBeforeDelete(db::TQuery& DataSet);
  void AbreApuracaoParcial();
  TF_DetailGrid5* FormularioParcial();

  // presumed credit, returns of sales and the Portaria CAT 66 tabs
  void CriaCreditoPresumidoECat66();
  void MarcaSelecao(int modo, const QString& tipo);
  void AtualizaCreditoPresumidoEntrada(const QString& codAjusteDoc, const QString& codAjusteApuracao, double historico,
                                       double idItemNota);
  void AtualizaCreditoPresumidoSaida(const QString& codAjusteDoc, const QString& codAjusteApuracao, double historico,
                                     double idItemNota);
  void AtualizaAjusteDesoneradoEntrada(const QString& codAjuste, double idItemNota);
  void AtualizaAjusteDesoneradoSaida(const QString& codAjuste, double idItemNota);
  void AtualizarPortariaCAT66(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS, const QString& P_TipoNota,
                              const QDateTime& P_DataFinal, const QDateTime& P_DataInicial);
  void SpdB_CreditoPresumidoClick(db::TQuery& itens, const QString& tipo);
  void HistoricoCredPresumidoButtonClick(db::TQuery& itens, TDBGrid* grade);
  void HistoricoCredPresumidoValidate(db::TQuery& itens, TDBGrid* grade);
  void CK_DevolucaoSaidaE110Click(bool credito);
  void SpB_HistoricoDevolucaoSaidaClick(QObject* Sender);
  void DBEdt_HistoricoDevolucaoSaidaExit(QObject* Sender);
  void pgDebitosChange(QObject* Sender);
  void PageControlEntradasChange(QObject* Sender);
  void AbrePortariaCAT66(bool saida);
  void EditavelCreditoPresumido(TDBGrid* grade, bool editavel);

  // file dispatch
  void SpeedButton10Click(QObject* Sender);
  void GerenciarExportacaoEFD(int idApuracaoIcms, int codigoEmpresa, int geraBloco1010, const QDate& dataInicial,
                              const QDate& dataFinal, const QString& versaoEFD, const QString& caminhoArquivo);
  void GerenciarExportacaoPGVAT(int idApuracaoIcms, int codigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                                const QString& versaoEFD, const QString& caminhoArquivo);
  void GeraArquivoDeclaracao(const QString& tipo, QLineEdit* caminho);
  void EscolhePasta(QLineEdit* caminho, const QString& nomeProposto);

  // Runs inside the closing's transaction after the first write (for tests of the rollback).
  std::function<void()> AposPrimeiraGravacaoFechamento;

 private:
  db::TField& Campo(const char* nome) const;
  int IdApuracao() const;
  int Empresa() const;
  bool LinhaAberta() const;  // the stored row has neither closing stamp
  void ChamaPacote(const QString& sql, const std::function<void(db::TQuery&)>& parametros);
  void PostaResumo(db::TQuery& q);
  void GravaPagamentoResumo(db::TQuery& q, const QString& tabela, const QString& chave);
  void AbreDocumentos(db::TQuery& q);
  void AbreDocumentosDaPagina();
  void EmTransacao(const std::function<void()>& trabalho);
  std::vector<db::Variant> FotografaLinha() const;
  void RestauraLinha(const std::vector<db::Variant>& valores);
  void HabilitaDevolucoes();
  // Runs the registered exporter of a kind; false (with a message) when none is registered.
  bool ExecutaExportador(const QString& tipo, const QString& nomeArquivo, const QString& caminho, const QString& versao);
  // Stamps the generation, keeps the file in the row and saves the row, in one transaction.
  void GravaGeracao(const QString& tipo, const QString& caminho);
  void ExigeFechada(const QString& arquivo);
};

extern TF_ApuracaoIcmsIPIDetalhe* F_ApuracaoIcmsIPIDetalhe;

// Shared by the detail form and the partial form.
// A grid of the screen: amount columns get "#,0.00" when valores is set.
TDBGrid* Grade(QWidget* parent, const char* nome, DataSource* ds,
               const std::vector<std::pair<const char*, const char*>>& colunas, bool valores = true);
// The columns of a per-state summary of a tax ("ICMS" or "DIFAL").
std::vector<std::pair<const char*, const char*>> ColunasResumo(const char* imposto);
// Runs trabalho in a transaction of the database unless one is running (then inside it).
void EmTransacaoDe(db::TDatabase* base, const std::function<void()>& trabalho);
// A package call on the assessment row of a record-edit form, in a transaction of its own, with
// the stamp of who assessed and when; on an error the row returns to what it held.
void ChamaPacoteApuracao(TF_DetailGrid5& form, const QString& sql, const std::function<void(db::TQuery&)>& parametros);
std::vector<db::Variant> FotografaLinha(db::TQuery& linha);
void RestauraLinha(db::TQuery& linha, const std::vector<db::Variant>& valores);
// Stores the payment fields of a per-state summary row into its table.
void GravaPagamentoPorEstado(db::TQuery& q, const QString& tabela, const QString& chave);
// Writes the totals of every row of a per-state summary into its table.
void GravaTotaisPorEstado(db::TQuery& resumo, const QString& tabela, const QString& chave, const char* sufixo, bool devolucao);
// The payment fields every state with an amount to pay needs, or an error naming the state.
void ValidaPagamentosPorEstado(db::TQuery& q, const QString& campoValor, const QString& imposto);
// The IPI totals of an assessment row (main or partial) from its summary: updated or inserted.
void GravaApuracaoIPI(db::TQuery& linha, db::TQuery& resumo, int idCodigoApuracao, const QDateTime& dataApuracao);
