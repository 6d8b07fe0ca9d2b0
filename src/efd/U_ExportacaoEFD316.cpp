#include "U_ExportacaoEFD316.h"

#include "ExportadoresArquivo.h"
#include "Dialogs.h"
#include "Rotinas.h"
#include "U_Preview.h"
#include "U_Datamodule_Library.h"
#include "U_NORVA.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

TF_ExportacaoEFD316* F_ExportacaoEFD316 = nullptr;

namespace {
class FiltroF3 : public QObject {
 public:
  FiltroF3(QWidget* controle, std::function<void()> acao)
      : QObject(controle), controle_(controle), acao_(std::move(acao)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F3) return false;
    Guarded(controle_, acao_);
    return true;
  }

 private:
  QWidget* controle_;
  std::function<void()> acao_;
};
}  // namespace

void TeclaF3(QWidget* controle, std::function<void()> acao) {
  controle->installEventFilter(new FiltroF3(controle, std::move(acao)));
}

namespace {
TDBRadioGroup* grupo(QWidget* pai, const QString& nome, const QString& titulo, const QStringList& itens) {
  auto* g = new TDBRadioGroup(pai, nome, titulo);
  g->SetItems(itens);
  g->SetItemIndex(0);
  return g;
}

static exportadores::Registro registro("018", [](const exportadores::Pedido& p) {
  const db::Variant conta = p.contaContabil > 0 ? db::Variant(p.contaContabil) : db::Variant::null();
  F_ExportacaoEFD316 = TForm::Create<TF_ExportacaoEFD316>(nullptr, p.codigoEmpresa, p.idApuracao, p.geraBloco1010,
                                                          p.dataInicial, p.dataFinal, p.caminhoArquivo, conta);
  LiberaAoSair<TF_ExportacaoEFD316> libera(F_ExportacaoEFD316);
  F_ExportacaoEFD316->ShowModal();
  return F_ExportacaoEFD316->ArquivoGerado();
});
}  // namespace

TF_ExportacaoEFD316::TF_ExportacaoEFD316(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_Print_Form5(AOwner) {
  setObjectName(QStringLiteral("F_ExportacaoEFD316"));
  SetCaption(QStringLiteral("Escrituração Fiscal Digital - V. 3.1.6"));
  B_Imprime->setText(QStringLiteral("&Gerar Arquivo"));
  B_Imprime->setToolTip(QStringLiteral("Gerar arquivo"));
  B_Visualiza->setVisible(false);

  auto* corpo = new QWidget(this);
  auto* grade = new QGridLayout(corpo);
  cxRadioGroup1 =
      grupo(corpo, QStringLiteral("cxRadioGroup1"), QStringLiteral("Finalidade do Arquivo"),
            {QStringLiteral("Remessa do Arquivo Original"), QStringLiteral("Remessa do Arquivo Substituto")});
  CheckBox2 = new QCheckBox(QStringLiteral("Gerar Bloco H - Inventário Físico"), corpo);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  auto* lData = new QLabel(QStringLiteral("Data Base"), corpo);
  cxdDataBase = new QDateEdit(corpo);
  cxdDataBase->setObjectName(QStringLiteral("cxdDataBase"));
  cxdDataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  chkRegistroH010 = new QCheckBox(QStringLiteral("Editar Itens do Inventário - RegistroH010"), corpo);
  chkRegistroH010->setObjectName(QStringLiteral("chkRegistroH010"));
  SpeedButton1 = new TSpeedButton(corpo);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  Label5 = new QLabel(QStringLiteral("Opção de Inclusão"), corpo);
  Label5->setObjectName(QStringLiteral("Label5"));
  cxRadioGroup3 =
      grupo(corpo, QStringLiteral("cxRadioGroup3"), QString(),
            {QStringLiteral("Valores do Sistema"), QStringLiteral("Último Processamento"), QStringLiteral("Vazio")});
  lblValorUnitarioBaseado = new QLabel(QStringLiteral("Valor Unitário Baseado em"), corpo);
  lblValorUnitarioBaseado->setObjectName(QStringLiteral("lblValorUnitarioBaseado"));
  cxRadioGroup2ValorUnitario = grupo(corpo, QStringLiteral("cxRadioGroup2ValorUnitario"), QString(),
                                     {QStringLiteral("Custo do Produto"), QStringLiteral("Custo Médio Ponderado"),
                                      QStringLiteral("Tabela Preço Estoque"), QStringLiteral("Última Entrada")});
  chkItensInativos = new QCheckBox(QStringLiteral("Não incluir Itens Inativos"), corpo);
  chkItensInativos->setObjectName(QStringLiteral("chkItensInativos"));
  chkItensInativos->setChecked(true);
  chkItensInativos->setEnabled(false);
  auto* lConta = new QLabel(QStringLiteral("Conta Contábil"), corpo);
  DBEdtConta = new QLineEdit(corpo);
  DBEdtConta->setObjectName(QStringLiteral("DBEdtConta"));
  b_conta_contabil = new TSpeedButton(corpo);
  b_conta_contabil->setObjectName(QStringLiteral("b_conta_contabil"));
  lblContaContabil = new QLabel(corpo);
  lblContaContabil->setObjectName(QStringLiteral("lblContaContabil"));
  GroupBox1 = new QGroupBox(QStringLiteral("Registro H010 - Itens do Inventário"), corpo);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* caixa = new QHBoxLayout(GroupBox1);
  b_AdicionaProduto = new TSpeedButton(GroupBox1);
  b_AdicionaProduto->setObjectName(QStringLiteral("b_AdicionaProduto"));
  b_ExcluiProduto = new TSpeedButton(GroupBox1);
  b_ExcluiProduto->setObjectName(QStringLiteral("b_ExcluiProduto"));
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(b_AdicionaProduto);
  botoes->addWidget(b_ExcluiProduto);
  b_AdicionaProduto->setToolTip(QStringLiteral("Inclui Item"));
  b_ExcluiProduto->setToolTip(QStringLiteral("Exclui Item"));
  cxGrid1 = new TDBGrid(GroupBox1, QStringLiteral("cxGrid1"));
  b_Item = new TSpeedButton(GroupBox1);
  b_Item->setObjectName(QStringLiteral("b_Item"));
  b_Item->setToolTip(QStringLiteral("Código (F3)"));
  botoes->addWidget(b_Item);
  caixa->addWidget(cxGrid1, 1);
  caixa->addLayout(botoes);
  L_TabelaPreco = new QLabel(QStringLiteral("Tabela Preço"), corpo);
  L_TabelaPreco->setObjectName(QStringLiteral("L_TabelaPreco"));
  Ed_TabelaPreco = new QLineEdit(QStringLiteral("0"), corpo);
  Ed_TabelaPreco->setObjectName(QStringLiteral("Ed_TabelaPreco"));
  Btn_TabelaPreco = new TSpeedButton(corpo);
  Btn_TabelaPreco->setObjectName(QStringLiteral("Btn_TabelaPreco"));
  L_DescricaoTabela = new QLabel(QStringLiteral("<Todos>"), corpo);
  L_DescricaoTabela->setObjectName(QStringLiteral("L_DescricaoTabela"));
  for (QWidget* w : std::initializer_list<QWidget*>{L_TabelaPreco, Ed_TabelaPreco, Btn_TabelaPreco, L_DescricaoTabela})
    w->setVisible(false);
  grade->addWidget(cxRadioGroup1, 0, 0, 1, 2);
  grade->addWidget(CheckBox2, 1, 0);
  grade->addWidget(lData, 1, 1);
  grade->addWidget(cxdDataBase, 1, 2);
  grade->addWidget(chkRegistroH010, 2, 0);
  grade->addWidget(SpeedButton1, 2, 1);
  grade->addWidget(Label5, 3, 0);
  grade->addWidget(cxRadioGroup3, 3, 1);
  grade->addWidget(lblValorUnitarioBaseado, 4, 0);
  grade->addWidget(cxRadioGroup2ValorUnitario, 4, 1);
  grade->addWidget(L_TabelaPreco, 4, 2);
  grade->addWidget(Ed_TabelaPreco, 4, 3);
  grade->addWidget(Btn_TabelaPreco, 4, 4);
  grade->addWidget(L_DescricaoTabela, 4, 5);
  grade->addWidget(chkItensInativos, 5, 0);
  grade->addWidget(lConta, 6, 0);
  grade->addWidget(DBEdtConta, 6, 1);
  grade->addWidget(b_conta_contabil, 6, 2);
  grade->addWidget(lblContaContabil, 6, 3);
  grade->addWidget(GroupBox1, 7, 0, 1, 4);
  if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
    l->insertWidget(1, corpo);  // under the tool bar, room left below
  else
    corpo->setGeometry(0, 60, 957, 280);

  montaRelatorio();
  montaInventario();
  B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
  OnShow = [this](QObject* s) { FormShow(s); };

  vconta_contabil = db::Variant::null();
  v_CodigoEmpresa = CodigoEmpresa;
  v_DataInicial = dataInicial;
  v_DataFinal = dataFinal;
  v_idApuracaoIcms = IdApuracao;
  v_caminhoArquivo = caminhoArquivo.trimmed();
  v_geraBloco1010 = geraBloco1010;
  cxdDataBase->setEnabled(true);
  cxdDataBase->setDate(v_DataFinal);
  resize(957, 340);
  if (!contaContabil.isNull()) {
    vconta_contabil = contaContabil;
    db::TQuery q;
    q.SQL.SetText(
        QStringLiteral("select descricao, conta from norva_fis.conta_contabil where codigo_conta_contabil = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).Value = contaContabil;
    q.Open();
    if (!q.IsEmpty()) {
      lblContaContabil->setText(q.FieldByName(QStringLiteral("descricao")).AsString());
      DBEdtConta->setText(q.FieldByName(QStringLiteral("conta")).AsString());
    }
  }
}

void TF_ExportacaoEFD316::FormShow(QObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, Label5, cxRadioGroup3, cxRadioGroup2ValorUnitario,
                                                    lblValorUnitarioBaseado})
    w->setVisible(false);
  SpeedButton1->setEnabled(false);
  const bool h = CheckBox2->isChecked();
  cxdDataBase->setEnabled(h);
  chkRegistroH010->setEnabled(h);
  DBEdtConta->setEnabled(h);
  b_conta_contabil->setEnabled(h);
  if (h) cxdDataBase->setDate(v_DataFinal);
}

// A date moved across the block-K start switches the editor between read-only and editable.
void TF_ExportacaoEFD316::cxdDataBaseExit(QObject*) { CheckBox2Click(nullptr); }

void TF_ExportacaoEFD316::Edit_Data_FinalExit(QObject*) {
  if (cxdDataBase->isEnabled()) cxdDataBase->setDate(v_DataFinal);
}

void TF_ExportacaoEFD316::IncluirClausulaIN(int chave, const QString& caracter, double numero) {
  efd::IncluirClausulaIn(DataModule_Library->Database1, chave, caracter, numero);
}

void TF_ExportacaoEFD316::gera_filhos_blocoK() {
  efd::RefazOrdensProducao(DataModule_Library->Database1, v_CodigoEmpresa, v_idApuracaoIcms, v_DataInicial,
                           v_DataFinal);
}

void TF_ExportacaoEFD316::montaRelatorio() {
  Q_Inscricao.Name = QStringLiteral("Q_Inscricao");
  Q_Inscricao.SQL.SetText(efd::SqlInconsistencias());
  DS_Inscricao = new TQueryDataSource(&Q_Inscricao, this);
  RB_Inscricao.Title = QStringLiteral("RB_Inscricao");
  RB_Inscricao.Data = DS_Inscricao;
  RB_Inscricao.Margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
  ReportGroup* g = RB_Inscricao.AddGroup(QStringLiteral("RELATORIO"));
  g->Header.Height = 14;
  ReportDataText* titulo =
      g->Header.AddField(QRectF(0, 0, 197, 6), QStringLiteral("RELATORIO"), {}, Qt::AlignRight | Qt::AlignVCenter);
  titulo->Font = QFont(QStringLiteral("Arial"), 10, QFont::Bold);
  const qreal x[4] = {0, 30, 130, 175}, w[4] = {30, 100, 45, 22};
  for (int i = 0; i < 4; ++i) g->Header.AddField(QRectF(x[i], 7, w[i], 5), QStringLiteral("TITULO%1").arg(i + 1));
  g->Header.Add<ReportLine>(QRectF(0, 13, 197, 0));
  RB_Inscricao.Detail.Height = 5;
  const char* campos[4] = {"CODIGO", "NOME", "RG_INSCRICAO", "UF"};
  for (int i = 0; i < 4; ++i) RB_Inscricao.Detail.AddField(QRectF(x[i], 0, w[i], 5), QString::fromLatin1(campos[i]));
  g->Footer.Height = 8;
  g->Footer.Add<ReportLine>(QRectF(0, 0.5, 197, 0));
  auto* total = g->Footer.Add<ReportExprText>(QRectF(0, 1.5, 197, 5));
  total->Font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
  total->Expression = [this](const ReportContext& ctx) {
    long long n = 0;
    for (int r = ctx.firstRow; r >= 0 && r <= ctx.lastRow; ++r) n += DS_Inscricao->ValueAt(r, 9).toLongLong();
    return QStringLiteral("Número de inconsistências encontradas: ") + QString::number(n);
  };
  g->Footer.Add<ReportLine>(QRectF(0, 7.5, 197, 0));
}

void TF_ExportacaoEFD316::falhaExecucao(const efd::ResultadoExecucao& r, bool avisaErro) {
  if (r.desfecho == efd::Desfecho::Recusado)
    for (const QString& m : r.mensagens) MessageDlg(m, TMsgDlgType::mtError, mbOK);
  if (avisaErro) MessageDlg(QStringLiteral("Erro ao tentar gerar o arquivo!"), TMsgDlgType::mtError, mbOK);
  if (r.erro) std::rethrow_exception(r.erro);
  Abort();
}

void TF_ExportacaoEFD316::B_ImprimeClick(QObject* Sender) {
  TF_Print_Form5::B_ImprimeClick(Sender);
  b_AdicionaProduto->setEnabled(false);
  b_ExcluiProduto->setEnabled(false);
  nSeq_TabelaPreco = 0;
  v_Registro.clear();
  efd::PedidoExecucao pedido;
  try {
    pedido = pedidoExecucao();
  } catch (...) {
    MessageDlg(QStringLiteral("Erro ao tentar gerar o arquivo!"), TMsgDlgType::mtError, mbOK);
    throw;
  }
  const efd::ResultadoExecucao r = efd::ExecutaEfd(pedido, &Q_Inscricao);
  if (!r.Gerado()) falhaExecucao(r, true);
  v_Registro = r.contagens;
  arquivoGerado_ = true;
  if (r.inconsistencias &&
      MessageDlg(QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?"),
                 TMsgDlgType::mtInformation, mbYesNo) == mrYes) {
    MostraPreview(&RB_Inscricao);
  }
  avisosConclusao();
  MessageDlg(QStringLiteral("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
  if (chkRegistroH010->isChecked()) B_Imprime->setEnabled(false);
}
