#pragma once
// The assessment detail screen: parameters, documents, partials, the run, the tax summaries,
// closing and reopening of the list's current assessment. Its widgets are built in DetalheTela.cpp
// and its handlers are in U_ApuracaoIcmsIPIDetalhe.cpp; the rules of the run, the totals, the
// closing and the files are ServicoApuracao's: the screen calls it and shows what it returns.

#include "C_DetailGrid5.h"
#include "DBGrid.h"
#include "DataControls.h"
#include "QueryDataSource.h"
#include "ServicoApuracao.h"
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
  ServicoApuracao Servico{MainTable};  // works on the row the form shows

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
  TSpeedButton *btnExportaExcel, *SpeedButton1, *SpeedButton2, *SpeedButton6, *SpeedButton7, *SpeedButton8,
      *SpeedButton9;
  TSpeedButton *SpeedButton3, *SpeedButton4, *SpeedButton5;
  TSpeedButton *btnCreditoPresumidoSaida, *btnCreditoPresumidoEntrada;  // SpdB_CreditoPresumido_Debito / _Credito
  TSpeedButton *b_SelecionarTodosEtqOV, *b_DesmarcarTodosEtqOv, *b_InverterSelecaoEtqOV;
  TSpeedButton *SpeedButton11, *SpeedButton13, *SpeedButton15;
  TQueryDataSource *DS_DebitoPortariaCAT, *DS_CreditoPortariaCAT, *DS_DebitoPortariaC197D197,
      *DS_CreditoPortariaC197D197;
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
  // the summaries, the service's
  db::TQuery &QryResumo = Servico.QryResumo, &Q_ResumoIcmsST = Servico.Q_ResumoIcmsST,
             &Q_ResumoDIFAL = Servico.Q_ResumoDIFAL, &Q_ResumoFCP = Servico.Q_ResumoFCP,
             &Q_ResumoFundersul = Servico.Q_ResumoFundersul, &Q_ResumoFundeinfra = Servico.Q_ResumoFundeinfra,
             &Q_DiferencialAliquota = Servico.Q_DiferencialAliquota;
  db::TQuery Q_TabelaObrigacaoIcms, Q_EFDClassificacaoEstabelecimento, Q_ApuracaoParcial;
  db::TQuery Qr_DebitoPortariaCAT, Qr_CreditoPortariaCAT, Qr_DebitoPortariaC197D197, Qr_CreditoPortariaC197D197;
  TQueryDataSource *DS_NotaSaidaICMS, *DS_NotaEntradaICMS, *DS_UF_SAIDA, *DS_CFOP_SAIDA, *DS_UF_ENTRADA,
      *DS_CFOP_ENTRADA;
  TQueryDataSource *DS_ResumoIcmsST, *DS_ResumoDIFAL, *DS_ResumoFCP, *DS_ResumoFundersul, *DS_ResumoFundeinfra;
  TQueryDataSource *DS_TabelaObrigacaoIcms, *DS_EFDClassificacao, *DS_ApuracaoParcial;

  // state
  QString vFechado = QStringLiteral("N");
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
  void MostraCampoFaltando(const EPagamentoIncompleto& e);
  void TabSheet4Show(QObject* Sender);
  void Q_NotaSaidaICMSAfterPost(db::TQuery& DataSet);
  void Q_NotaEntradaICMSAfterPost(db::TQuery& DataSet);
  // the grid of the items of one side ("S" exits, any other value entries)
  db::TQuery& ItensDe(const QString& tipo) { return tipo == QLatin1String("S") ? Q_NotaSaidaICMS : Q_NotaEntradaICMS; }
  void MostraInconsistenciasPeriodo();
  bool LeParametrosPCAT66(int codigoEmpresa);
  void ExportaSeAberta(TDBGrid* grid);

  // run
  void btnApurarClick(QObject* Sender);
  void GerarApuracaoIcmsFeef(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                             const QDateTime& DataInicial, const QDateTime& DataFinal);
  void GerarApuracaoFundeinfra(int codigo_empresa, int idCodigoApuracaoICMS, int idCodigoApuracaoParcial,
                               const QDateTime& DataInicial, const QDateTime& DataFinal,
                               const QDateTime& DataVencimento);
  void GerarApuracaoICMS(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS, int P_IdCodigoApuracaoParcial,
                         const QDateTime& P_DataInicial, const QDateTime& P_DataFinal);
  void MostraPasso(PassoApuracao passo);

  // summaries
  void AbreResumos();
  void AbreQryResumo();
  void MostraResumoIcmsIpi();
  void AtualizaListTabelaObrigacao(TDBComboBox* comBo);
  void DBDateEdit1Exit(QObject* Sender);

  // closing and reopening
  void btnReabrirClick(QObject* Sender);
  bool ApuracaoFechada(int idApuracao);
  bool ExisteApuracaoAnteriorDataFechamento();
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

 private:
  // The widgets, built tab by tab, and their wiring (DetalheTela.cpp).
  void CriaConsultas();
  void CriaCabecalho();
  void CriaAbas();
  void CriaAbaParametros();
  void CriaAbaDebitos();
  void CriaAbaCreditos();
  void CriaAbaApuracaoParcial();
  void CriaAbaFechamento();
  QWidget* CriaArquivos(QWidget* corpo);
  QWidget* CriaResultado(QWidget* corpo);
  void LigaEventos();
  void LigaComandos();

  db::TField& Campo(const char* nome) const;
  int IdApuracao() const;
  int Empresa() const;
  bool LinhaAberta() const;  // the stored row has neither closing stamp
  void GravaPagamentoResumo(db::TQuery& q, const QString& tabela, const QString& chave);
  void AbreDocumentos(db::TQuery& q);
  void AbreDocumentosDaPagina();
  void EmTransacao(const std::function<void()>& trabalho);
  void HabilitaDevolucoes();
  // Runs the registered exporter of a kind; false (with a message) when none is registered.
  bool ExecutaExportador(const QString& tipo, const QString& nomeArquivo, const QString& caminho,
                         const QString& versao);
  // Stamps the generation, keeps the file in the row and saves the row, in one transaction.
  void GravaGeracao(const QString& tipo, const QString& caminho);
  void ExigeFechada(const QString& arquivo);
};

extern TF_ApuracaoIcmsIPIDetalhe* F_ApuracaoIcmsIPIDetalhe;

// Shared by the detail form and the partial form.
// A grid of the screen: amount columns get "#,0.00" when valores is set.
TDBGrid* Grade(QWidget* parent, const char* nome, DataSource* ds,
               const std::vector<std::pair<const char*, const char*>>& colunas, bool valores = true);
// Fills an obligation list from the table of obligations, once.
void PreencheObrigacoes(db::TQuery& tabela, TDBComboBox* lista);
// The columns of a per-state summary of a tax ("ICMS" or "DIFAL").
std::vector<std::pair<const char*, const char*>> ColunasResumo(const char* imposto);
