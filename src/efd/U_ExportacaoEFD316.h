#pragma once
// The EFD ICMS/IPI exporter form of layout 3.1.6 (layout code 018), and the base of every other
// layout's form: its options and the inventory editor; the run itself is ExecutaEfd's.

#include "C_Print_Form5.h"
#include "DataControls.h"
#include "Query.h"
#include "QueryDataSource.h"
#include "DBGrid.h"
#include "Report.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <functional>
#include <optional>

#include "ExecucaoEfd.h"

// F3 in a control runs an action (a look-up), through the handlers' guard.
void TeclaF3(QWidget* controle, std::function<void()> acao);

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
  // line counter per register code of the last run (zeroed at its start)
  std::map<QString, int> v_Registro;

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
  QLabel* L_TabelaPreco;
  QLineEdit* Ed_TabelaPreco;
  TSpeedButton* Btn_TabelaPreco;
  QLabel* L_DescricaoTabela;
  TDBGrid* cxGrid1;
  QMenu* PopupMenu4;
  TSpeedButton* b_Item;

  // the editable inventory of the company, period and inventory date
  db::TQuery Q_InventarioEFD;
  db::TUpdateSQL Upd_InventarioEFD;
  TQueryDataSource* DS_InventarioEFD;

  // the inconsistency report of the run
  db::TQuery Q_Inscricao;
  TQueryDataSource* DS_Inscricao;
  Report RB_Inscricao;

  void FormShow(QObject* Sender);
  void B_ImprimeClick(QObject* Sender);
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);
  void cxdDataBaseExit(QObject* Sender);
  void Edit_Data_FinalExit(QObject* Sender);

  // inventory options and editor
  virtual void CheckBox2Click(QObject* Sender);
  virtual void chkRegistroH010Click(QObject* Sender);
  void SpeedButton1Click(QObject* Sender);
  void cxRadioGroup3Click(QObject* Sender);
  void cxRadioGroup2ValorUnitarioClick(QObject* Sender);
  void Ed_TabelaPrecoExit(QObject* Sender);
  void DBEdtContaExit(QObject* Sender);
  void b_AdicionaProdutoClick(QObject* Sender);
  void cxGrid1DBTableView1COD_ITEMPropertiesButtonClick(QObject* Sender);
  void Btn_TabelaPrecoClick(QObject* Sender);
  void b_conta_contabilClick(QObject* Sender);
  void b_ExcluiProdutoClick(QObject* Sender);
  void gera_inventario(const QString& empresa, bool valoresSistema);
  void ajustaTela(bool expandir);
  db::Variant getContaContabil() const { return vconta_contabil; }
  // a run of the form wrote the file whole and put it at the path
  bool ArquivoGerado() const { return arquivoGerado_; }
  bool InventarioSomenteLeitura() const { return somenteLeitura_; }
  // refills the production orders of block K (norva_fis.bloco_k230) for the period
  void gera_filhos_blocoK();

 protected:
  // the layout code of the file: the later layouts' forms set theirs
  QString v_Leiaute = QStringLiteral("018");
  efd::Perfil perfil() const { return efd::PerfilDoLeiaute(v_Leiaute); }
  // the run's request from the form's options
  efd::PedidoExecucao pedidoExecucao();
  // the messages of a run that did not write its file, and the end of the handler
  [[noreturn]] void falhaExecucao(const efd::ResultadoExecucao& r, bool avisaErro);
  void montaInventario();
  // the item look-up of the inventory editor: the codes of the layout's files
  QString listaItens() const;
  void colunasInventario();
  void abreInventarioEFD();
  QString empresaTexto() const { return QString::number(v_CodigoEmpresa); }
  bool somenteLeitura_ = false;
  bool arquivoGerado_ = false;
  // leaving the inventory date runs cxdDataBaseExit (the forms before 013 have no such handler)
  bool saidaDataBase_ = true;
  // the load's audit line names the loaded company (the first layouts) or the connection's
  bool auditaEmpresaCarregada_ = false;
  // the inventory row being stored, for the message of a refusal
  QString linhaGravada_;
  // the stored list may be reloaded while the inventory is read-only
  bool cargaSomenteLeitura_ = false;
  // notices shown after a successful run, before "Processamento Concluído!"
  virtual void avisosConclusao() {}
  void montaRelatorio();
};

extern TF_ExportacaoEFD316* F_ExportacaoEFD316;
