#include "U_ExportacaoEFDPrimeiros.h"

#include "ChavesClausulaIn.h"
#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "GeradorEfd.h"
#include "U_Datamodule_Library.h"
#include "U_NORVA.h"
#include "U_PesquisaGlobal5.h"
#include "U_Preview.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TF_ExportacaoEFD202* F_ExportacaoEFD202 = nullptr;
TF_ExportacaoEFD* F_ExportacaoEFD = nullptr;
TF_ExportacaoEFD203* F_ExportacaoEFD203 = nullptr;

QString PeriodoNaoPermitido(const QString& leiaute, const QDate& dataInicial, const QDate& dataFinal) {
  return efd::PeriodoRecusado(efd::PerfilDoLeiaute(leiaute), dataInicial, dataFinal);
}

namespace {
// The dispatch's exporter of a first layout: the form of the code into its global, filled and
// shown by GerenciarExportacaoEFD, released when it closes.
template <class Form>
exportadores::Exportador exportador(Form*& global) {
  return [&global](const exportadores::Pedido& p) {
    global = TForm::Create<Form>(p.owner);
    LiberaAoSair<Form> libera(global);
    global->GerenciarExportacaoEFD(p.codigoEmpresa, p.dataInicial, p.dataFinal, p.caminhoArquivo);
    return global->ArquivoGerado();
  };
}
static exportadores::Registro r002("002", exportador(F_ExportacaoEFD202));
static exportadores::Registro r003("003", exportador(F_ExportacaoEFD));
static exportadores::Registro r004("004", exportador(F_ExportacaoEFD203));

QDateEdit* editData(QWidget* pai, const QString& nome) {
  auto* e = new QDateEdit(pai);
  e->setObjectName(nome);
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return e;
}

}  // namespace

TF_ExportacaoEFD::TF_ExportacaoEFD(QWidget* AOwner)
    : TF_ExportacaoEFD316(AOwner, 0, 0, 0, QDate(), QDate(), QString(), db::Variant::null()) {
  defineLeiaute(QStringLiteral("003"), QStringLiteral("F_ExportacaoEFD"),
                QStringLiteral("Escrituração Fiscal Digital"));
  auto* topo = new QWidget(this);
  auto* grade = new QGridLayout(topo);
  MemoEmpresa = new QPlainTextEdit(topo);
  MemoEmpresa->setObjectName(QStringLiteral("MemoEmpresa"));
  MemoEmpresa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoEmpresa->setFixedSize(73, 59);
  b_empresa = new TSpeedButton(topo);
  b_empresa->setObjectName(QStringLiteral("b_empresa"));
  Edit_Data_Inicial = editData(topo, QStringLiteral("Edit_Data_Inicial"));
  Edit_Data_Final = editData(topo, QStringLiteral("Edit_Data_Final"));
  Edit1 = new QLineEdit(topo);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(257);
  SpeedButton2 = new TSpeedButton(topo);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  grade->addWidget(new QLabel(QStringLiteral("Empresa"), topo), 0, 0);
  grade->addWidget(MemoEmpresa, 0, 1);
  grade->addWidget(b_empresa, 0, 2);
  grade->addWidget(new QLabel(QStringLiteral("Período"), topo), 1, 0);
  grade->addWidget(Edit_Data_Inicial, 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("a"), topo), 1, 2);
  grade->addWidget(Edit_Data_Final, 1, 3);
  grade->addWidget(new QLabel(QStringLiteral("Salvar em"), topo), 2, 0);
  grade->addWidget(Edit1, 2, 1, 1, 3);
  grade->addWidget(SpeedButton2, 2, 4);
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(1, topo);  // company and period first
  setTabOrder(MemoEmpresa, Edit_Data_Inicial);
  setTabOrder(Edit_Data_Inicial, Edit_Data_Final);
  setTabOrder(Edit_Data_Final, Edit1);
  // the newer layouts' inventory controls under these forms' names
  CheckBox1 = chkRegistroH010;
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  cxDateEdit1 = cxdDataBase;
  cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
  DBEdtConta->setVisible(false);
  b_conta_contabil->setVisible(false);
  lblContaContabil->setVisible(false);

  SaveDialog1.DefaultExt = QStringLiteral("TXT");
  SaveDialog1.Filter = QStringLiteral("Arquivo Texto (*.txt)|*.TXT|Todos (*.*)|*.*");
  SaveDialog1.InitialDir = QStringLiteral("/");

  Q_Empresa.Name = QStringLiteral("Q_Empresa");
  Q_Empresa.SQL.SetText(
      QStringLiteral("SELECT e.codigo_empresa FROM norva_fis.empresa e "
                     " WHERE e.codigo_empresa = CAST(CAST(:codigo_empresa AS text) AS numeric) "
                     "   AND e.codigo_empresa IN (SELECT p.codigo_empresa FROM norva.empresas_permitidas p)"));

  // the period as typed is the inventory editor's period; leaving the last day sets the inventory date
  connect(Edit_Data_Inicial, &QDateEdit::dateChanged, this, [this](const QDate& d) { v_DataInicial = d; });
  connect(Edit_Data_Final, &QDateEdit::dateChanged, this, [this](const QDate& d) { v_DataFinal = d; });
  connect(Edit_Data_Final, &QDateEdit::editingFinished, this, [this] { Edit_Data_FinalExit(Edit_Data_Final); });
  saidaDataBase_ = false;
  auditaEmpresaCarregada_ = true;
  b_empresa->OnClick = [this](QObject* s) { b_empresaClick(s); };
  SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
  B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  montaEditor();
}

void TF_ExportacaoEFD::defineLeiaute(const QString& leiaute, const QString& nome, const QString& titulo) {
  v_Leiaute = leiaute;
  setObjectName(nome);
  SetCaption(titulo);
}

TF_ExportacaoEFD202::TF_ExportacaoEFD202(QWidget* AOwner) : TF_ExportacaoEFD(AOwner) {
  defineLeiaute(QStringLiteral("002"), QStringLiteral("F_ExportacaoEFD202"),
                QStringLiteral("Escrituração Fiscal Digital  - V. 2.0.2"));
  largura_ = 681;
  montaSelecao();
}

TF_ExportacaoEFD203::TF_ExportacaoEFD203(QWidget* AOwner) : TF_ExportacaoEFD(AOwner) {
  defineLeiaute(QStringLiteral("004"), QStringLiteral("F_ExportacaoEFD203"),
                QStringLiteral("Escrituração Fiscal Digital - V. 2.0.3"));
  v_Programa = QStringLiteral("/*PRG# 8819*/");
  perguntaInconsistencias_ = QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?");
  TeclaF3(MemoEmpresa, [this] { b_empresaClick(nullptr); });
  TeclaF3(Edit1, [this] { SpeedButton2Click(nullptr); });
}

void TF_ExportacaoEFD::GerenciarExportacaoEFD(int CodigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                                              const QString& caminhoArquivo) {
  Prepara(CodigoEmpresa, dataInicial, dataFinal, caminhoArquivo);
  ShowModal();
}

// The memo's companies for a company: those of its establishment (the same CNPJ and state
// registration, as the assessment sums them) that the user may use, the company first.
void TF_ExportacaoEFD::listaEstabelecimento(int CodigoEmpresa) {
  for (int e : efd::EmpresasDoEstabelecimento(DataModule_Library->Database1, CodigoEmpresa, true))
    MemoEmpresa->appendPlainText(QString::number(e));
}

void TF_ExportacaoEFD::Prepara(int CodigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                               const QString& caminhoArquivo) {
  listaEstabelecimento(CodigoEmpresa);
  v_CodigoEmpresa = CodigoEmpresa;
  Edit_Data_Inicial->setDate(dataInicial);
  Edit_Data_Final->setDate(dataFinal);
  cxDateEdit1->setDate(dataFinal);
  Edit1->setText(caminhoArquivo);
  HabilitaCampos(false);
}

void TF_ExportacaoEFD::HabilitaCampos(bool U) {
  const QString cor = U ? QString() : QStringLiteral("background-color: palette(button);");
  MemoEmpresa->setReadOnly(!U);
  MemoEmpresa->setStyleSheet(cor);
  b_empresa->setEnabled(U);
  Edit_Data_Inicial->setEnabled(U);
  Edit_Data_Final->setEnabled(U);
  Edit1->setReadOnly(!U);
  Edit1->setStyleSheet(cor);
  SpeedButton2->setEnabled(U);
}

void TF_ExportacaoEFD::FormShow(QObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  if (MemoEmpresa->toPlainText().isEmpty()) {
    v_CodigoEmpresa = int(EmpresaAtual().toLongLong());
    listaEstabelecimento(v_CodigoEmpresa);
    const QDate hoje = QDate::currentDate();
    Edit_Data_Inicial->setDate(hoje);
    Edit_Data_Final->setDate(hoje);
  }
  resize(largura_, 350);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, Label5, cxRadioGroup3, cxRadioGroup2ValorUnitario,
                                                    lblValorUnitarioBaseado})
    w->setVisible(false);
  const bool h = CheckBox2->isChecked();
  cxDateEdit1->setEnabled(h);
  CheckBox1->setEnabled(h);
  if (h)
    cxDateEdit1->setDate(Edit_Data_Final->date());
  else
    cxDateEdit1->clear();
  SpeedButton1->setEnabled(false);
}

void TF_ExportacaoEFD::b_empresaClick(QObject*) {
  if (MemoEmpresa->isEnabled()) MemoEmpresa->setFocus();
  const db::Variant codigo = F_PesquisaGlobal5->Open(
      QStringLiteral(
          "SELECT %1 e.codigo_empresa \"Empresa\", '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social "
          "\"Razão Social\", e.uf \"UF\" FROM norva_fis.empresa e "
          "WHERE e.codigo_empresa IN (SELECT p.codigo_empresa FROM norva.empresas_permitidas p)")
          .arg(v_Programa),
      1, 2, 2, pgWordSearch);
  if (!codigo.isNull()) MemoEmpresa->appendPlainText(codigo.toString());
}

void TF_ExportacaoEFD::SpeedButton2Click(QObject*) {
  SaveDialog1.FileName =
      QStringLiteral("EFD-") + Edit_Data_Inicial->date().toString(QStringLiteral("MM")) + QStringLiteral(".txt");
  if (SaveDialog1.Execute()) Edit1->setText(SaveDialog1.FileName);
}

void TF_ExportacaoEFD::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  db::TQuery q;
  q.SQL.SetText(
      QStringLiteral(
          "INSERT INTO %1 NORVA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO ) VALUES ( :CHAVE , :CARACTER, :NUMERO)")
          .arg(v_Programa));
  q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
  q.ParamByName(QStringLiteral("CARACTER")).SetAsString(caracter);
  q.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(numero);
  q.ExecSQL();
}

// The company of a memo line when the user may use it; else its message and 0.
int TF_ExportacaoEFD::empresaPermitida(const QString& linha) {
  Q_Empresa.Close();
  Q_Empresa.ParamByName(QStringLiteral("codigo_empresa")).SetAsString(linha);
  Q_Empresa.Open();
  if (!Q_Empresa.IsEmpty()) return Q_Empresa.Fields(0).AsInteger();
  MessageDlg(QStringLiteral("Empresa (") + linha + QStringLiteral(") não cadastrada!"), TMsgDlgType::mtError, mbOK);
  if (MemoEmpresa->isEnabled()) MemoEmpresa->setFocus();
  return 0;
}

bool TF_ExportacaoEFD::listaEmpresas(QList<int>& empresas) {
  empresas.clear();
  LimpaChaveClausulaIn(efd::chave::kEmpresas);
  for (const QString& linha : MemoEmpresa->toPlainText().split(QLatin1Char('\n'))) {
    if (linha.trimmed().isEmpty()) continue;
    const int empresa = empresaPermitida(linha);
    if (empresa == 0) return false;
    GravaValorClausulaIn(efd::chave::kEmpresas, db::Variant(empresa));
    empresas << empresa;
  }
  // the file's company (0000, 0005, the inventory): the first one listed
  if (!empresas.isEmpty()) v_CodigoEmpresa = empresas.first();
  return true;
}

// The run's company for the inventory's load: the memo's first company, as the run takes it.
int TF_ExportacaoEFD::empresaDaExportacao() {
  for (const QString& linha : MemoEmpresa->toPlainText().split(QLatin1Char('\n'))) {
    if (linha.trimmed().isEmpty()) continue;
    const int empresa = empresaPermitida(linha);
    if (empresa == 0) Abort();
    return empresa;
  }
  MessageDlg(QStringLiteral("É necessário informar a empresa!"), TMsgDlgType::mtError, mbOK);
  Abort();
}

void TF_ExportacaoEFD::B_ImprimeClick(QObject* Sender) {
  TF_Print_Form5::B_ImprimeClick(Sender);
  if (!cxRadioGroup2) {  // the editor's buttons (2.0.2 has the selection instead)
    b_AdicionaProduto->setEnabled(false);
    b_ExcluiProduto->setEnabled(false);
  }
  const QString recusa = PeriodoNaoPermitido(v_Leiaute, Edit_Data_Inicial->date(), Edit_Data_Final->date());
  if (!recusa.isEmpty()) {
    MessageDlg(recusa, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (MemoEmpresa->toPlainText().isEmpty()) {
    MessageDlg(QStringLiteral("É necessário informar a empresa!"), TMsgDlgType::mtError, mbOK);
    if (MemoEmpresa->isEnabled()) MemoEmpresa->setFocus();
    return;
  }
  QList<int> empresas;
  if (!listaEmpresas(empresas)) return;
  if (Edit1->text().isEmpty()) {
    MessageDlg(QStringLiteral("Por favor especifique o arquivo antes de continuar."), TMsgDlgType::mtInformation, mbOK);
    return;
  }
  v_DataInicial = Edit_Data_Inicial->date();
  v_DataFinal = Edit_Data_Final->date();
  v_caminhoArquivo = Edit1->text();
  nSeq_TabelaPreco = 0;
  v_Registro.clear();
  efd::PedidoExecucao pedido = efd::PedidoPadrao(DataModule_Library->Database1, v_Leiaute, v_CodigoEmpresa, 0,
                                                 v_DataInicial, v_DataFinal, v_caminhoArquivo);
  pedido.empresas = empresas;
  pedido.finalidade = cxRadioGroup1->ItemIndex();
  opcoesInventario(pedido);
  const efd::ResultadoExecucao r = efd::ExecutaEfd(pedido, &Q_Inscricao);
  v_idApuracaoIcms = r.idApuracao;
  if (!r.Gerado()) {
    if (CheckBox1->isChecked()) B_Imprime->setEnabled(false);
    falhaExecucao(r, false);
  }
  v_Registro = r.contagens;
  arquivoGerado_ = true;
  if (r.inconsistencias && MessageDlg(perguntaInconsistencias_, TMsgDlgType::mtInformation, mbYesNo) == mrYes)
    MostraPreview(&RB_Inscricao);
  MessageDlg(QStringLiteral("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
  if (CheckBox1->isChecked()) B_Imprime->setEnabled(false);
}
