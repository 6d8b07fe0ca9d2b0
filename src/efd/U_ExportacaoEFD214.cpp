#include "U_ExportacaoEFD214.h"

#include "Dialogs.h"
#include "GeradorEfd.h"

#include <QLabel>

TF_ExportacaoEFD214* F_ExportacaoEFD214 = nullptr;
TF_ExportacaoEFD213* F_ExportacaoEFD213 = nullptr;
TF_ExportacaoEFD211* F_ExportacaoEFD211 = nullptr;
TF_ExportacaoEFD209B* F_ExportacaoEFD209B = nullptr;
TF_ExportacaoEFD204B* F_ExportacaoEFD204B = nullptr;

namespace {
static exportadores::Registro r009("009", ExportadorDoForm(F_ExportacaoEFD214));
static exportadores::Registro r008("008", ExportadorDoForm(F_ExportacaoEFD213));
static exportadores::Registro r007("007", [](const exportadores::Pedido& p) {
  F_ExportacaoEFD211 = TForm::Create<TF_ExportacaoEFD211>(nullptr, p.codigoEmpresa, p.idApuracao, p.geraBloco1010,
                                                          p.dataInicial, p.dataFinal, p.caminhoArquivo);
  LiberaAoSair<TF_ExportacaoEFD211> libera(F_ExportacaoEFD211);
  F_ExportacaoEFD211->ShowModal();
  return F_ExportacaoEFD211->ArquivoGerado();
});
// the two first layouts of the family take neither the block-1010 switch nor the account
template <class Form>
exportadores::Exportador ExportadorSemBloco1010(Form*& global) {
  return [&global](const exportadores::Pedido& p) {
    global = TForm::Create<Form>(nullptr, p.codigoEmpresa, p.idApuracao, p.dataInicial, p.dataFinal, p.caminhoArquivo);
    LiberaAoSair<Form> libera(global);
    global->ShowModal();
    return global->ArquivoGerado();
  };
}
static exportadores::Registro r006("006", ExportadorSemBloco1010(F_ExportacaoEFD209B));
static exportadores::Registro r005("005", ExportadorSemBloco1010(F_ExportacaoEFD204B));
}  // namespace

// 2.0.14 -----------------------------------------------------------------------------------------

TF_ExportacaoEFD214::TF_ExportacaoEFD214(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD301(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("009"), QStringLiteral("F_ExportacaoEFD214"), QStringLiteral("2.0.14"));
  saidaDataBase_ = false;  // the inventory date has no exit handler
}

// 2.0.13 -----------------------------------------------------------------------------------------

TF_ExportacaoEFD213::TF_ExportacaoEFD213(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD214(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil),
      CheckBox1(chkRegistroH010) {
  defineLeiaute(QStringLiteral("008"), QStringLiteral("F_ExportacaoEFD213"), QStringLiteral("2.0.13"));
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  // the grid edits, inserts and deletes in place for the life of the form
  cxGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  b_AdicionaProduto->setVisible(true);
  b_ExcluiProduto->setVisible(true);
  resize(835, 350);
}

// No block-K mode: the editor opens only when the user ticks CheckBox1.
void TF_ExportacaoEFD213::CheckBox2Click(QObject*) {
  const bool h = CheckBox2->isChecked();
  cxdDataBase->setEnabled(h);
  CheckBox1->setEnabled(h);
  SpeedButton1->setEnabled(false);
  cxRadioGroup2ValorUnitario->setVisible(h);
  lblValorUnitarioBaseado->setVisible(h);
  DBEdtConta->setEnabled(h);
  b_conta_contabil->setEnabled(h);
  chkItensInativos->setEnabled(h);
  if (h) {
    cxdDataBase->setDate(v_DataFinal);
    if (!CheckBox1->isChecked()) B_Imprime->setEnabled(true);
    return;
  }
  cxRadioGroup3->setVisible(false);
  if (CheckBox1->isChecked()) {
    CheckBox1->setChecked(false);
    CheckBox1Click(CheckBox1);
  }
  DBEdtConta->clear();
}

// Editing the inventory holds "&Gerar Arquivo" until the list is loaded with SpeedButton1.
void TF_ExportacaoEFD213::CheckBox1Click(QObject*) {
  const bool editar = CheckBox1->isChecked();
  if (editar && abreAoEditar_) abreInventarioEFD();
  if (!abreAoEditar_) Q_InventarioEFD.Close();
  resize(835, editar ? 621 : 350);
  GroupBox1->setVisible(editar);
  Label5->setVisible(editar);
  cxRadioGroup3->setVisible(editar);
  SpeedButton1->setEnabled(editar);
  B_Imprime->setEnabled(!editar);
  b_AdicionaProduto->setEnabled(false);
  b_ExcluiProduto->setEnabled(false);
  cxdDataBase->setEnabled(true);
}

// 2.0.11 -----------------------------------------------------------------------------------------

TF_ExportacaoEFD211::TF_ExportacaoEFD211(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo)
    : TF_ExportacaoEFD213(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          db::Variant::null()) {
  defineLeiaute(QStringLiteral("007"), QStringLiteral("F_ExportacaoEFD211"), QStringLiteral("2.0.11"));
  abreAoEditar_ = false;
  // no accounting account and no inactive-items option: items are listed whatever their situation
  for (QLabel* l : findChildren<QLabel*>())
    if (l->text() == QLatin1String("Conta Contábil")) l->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{DBEdtConta, b_conta_contabil, lblContaContabil, chkItensInativos})
    w->setVisible(false);
}

// 2.0.9B -----------------------------------------------------------------------------------------

TF_ExportacaoEFD209B::TF_ExportacaoEFD209B(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                                           const QDate& dataFinal, const QString& caminhoArquivo)
    : TF_ExportacaoEFD211(AOwner, CodigoEmpresa, IdApuracao, 0, dataInicial, dataFinal, caminhoArquivo) {
  defineLeiaute(QStringLiteral("006"), QStringLiteral("F_ExportacaoEFD209B"), QStringLiteral("2.0.9B"));
}

// No unit-value choice and no price table.
void TF_ExportacaoEFD209B::CheckBox2Click(QObject* Sender) {
  TF_ExportacaoEFD211::CheckBox2Click(Sender);
  cxRadioGroup2ValorUnitario->setVisible(false);
  lblValorUnitarioBaseado->setVisible(false);
}

void TF_ExportacaoEFD209B::avisosConclusao() {
  MessageDlg(QStringLiteral("Atenção: após importar este arquivo no validador, \r"
                            "preencher as informações referente ao Registro 1010 na Guia \r"
                            "\"Escrituração/SPED - Escrituração Fiscal Digital/Informações Gerais/\r"
                            "Obrigatoriedade de Registro do Bloco 1\". \r"
                            "Depois disso este arquivo estará apto para ser validado!"),
             TMsgDlgType::mtInformation, mbOK);
}

// 2.0.4B -----------------------------------------------------------------------------------------

TF_ExportacaoEFD204B::TF_ExportacaoEFD204B(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                                           const QDate& dataFinal, const QString& caminhoArquivo)
    : TF_ExportacaoEFD209B(AOwner, CodigoEmpresa, IdApuracao, dataInicial, dataFinal, caminhoArquivo) {
  defineLeiaute(QStringLiteral("005"), QStringLiteral("F_ExportacaoEFD204B"), QStringLiteral("2.0.4B"));
}
