#include "U_ExportacaoSintegra.h"

#include "ArquivoRetorno.h"
#include "Dialogs.h"
#include "ExportadoresArquivo.h"
#include "Query.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QUrl>
#include <QVBoxLayout>

TF_ExportacaoSintegra* F_ExportacaoSintegra = nullptr;

namespace retornos {
std::function<void(const QString&)> AbreArquivoTexto = [](const QString& caminho) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
};
}  // namespace retornos

TF_ExportacaoSintegra::TF_ExportacaoSintegra(QWidget* owner) : TF_Print_Form5(owner) {
  setObjectName(QStringLiteral("F_ExportacaoSintegra"));
  SetCaption(QStringLiteral("Sintegra"));
  auto* corpo = new QFormLayout();
  static_cast<QVBoxLayout*>(layout())->insertLayout(1, corpo);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(2);
  connect(Edit1, &QLineEdit::textEdited, Edit1, [this](const QString& t) { Edit1->setText(t.toUpper()); });
  corpo->addRow(QStringLiteral("UF"), Edit1);
  CheckBox1 = new QCheckBox(QStringLiteral("Tipo 54, 75"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("Tipo 74"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox3 = new QCheckBox(QStringLiteral("Tipo 88 GRF"), this);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  corpo->addRow(CheckBox1);
  corpo->addRow(CheckBox2);
  Label7 = new QLabel(QStringLiteral("Data Base"), this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Edit_Data_Base = new QDateEdit(this);
  Edit_Data_Base->setObjectName(QStringLiteral("Edit_Data_Base"));
  Edit_Data_Base->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  corpo->addRow(Label7, Edit_Data_Base);
  Label7->hide();
  Edit_Data_Base->hide();
  corpo->addRow(CheckBox3);

  rdgCodigoOperacao = new QGroupBox(QStringLiteral("Código Operação"), this);
  rdgCodigoOperacao->setObjectName(QStringLiteral("rdgCodigoOperacao"));
  auto* lo = new QVBoxLayout(rdgCodigoOperacao);
  const QString itens[3] = {
      QStringLiteral("1 - Interestaduais - Somente Operações Sujeitas ao Regime de Substituição Tributária."),
      QStringLiteral("2 - Interestaduais - Operações com ou sem Substituição Tributária."),
      QStringLiteral("3 - Totalidade das Operações do Informante")};
  for (int i = 0; i < 3; ++i) {
    rdgCodigoOperacaoItens[i] = new QRadioButton(itens[i], rdgCodigoOperacao);
    lo->addWidget(rdgCodigoOperacaoItens[i]);
  }
  rdgCodigoOperacaoItens[2]->setChecked(true);
  corpo->addRow(rdgCodigoOperacao);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("1 - Normal"), QStringLiteral("2 - Retificação")});
  corpo->addRow(QStringLiteral("Finalidade"), ComboBox1);

  tpArquivo = new QGroupBox(QStringLiteral("Gerar Arquivos"), this);
  tpArquivo->setObjectName(QStringLiteral("tpArquivo"));
  auto* lt = new QHBoxLayout(tpArquivo);
  tpArquivoEntrada = new QRadioButton(QStringLiteral("Entrada"), tpArquivo);
  tpArquivoSaida = new QRadioButton(QStringLiteral("Saída"), tpArquivo);
  tpArquivoAmbos = new QRadioButton(QStringLiteral("Ambos"), tpArquivo);
  for (QRadioButton* r : {tpArquivoEntrada, tpArquivoSaida, tpArquivoAmbos}) lt->addWidget(r);
  tpArquivoAmbos->setChecked(true);
  corpo->addRow(tpArquivo);

  B_Visualiza->setText(QStringLiteral("&Gerar Arquivo"));
  B_Visualiza->setToolTip(QStringLiteral("Gera o arquivo"));
  B_Imprime->setText(QString());
  B_Imprime->hide();
  b_Inconsistencia =
      BotaoBarra(ToolBar1, QStringLiteral("b_Inconsistencia"), QStringLiteral("&Inconsistência"), {}, 90);
  QFont negrito = b_Inconsistencia->font();
  negrito.setBold(true);
  b_Inconsistencia->setFont(negrito);
  b_Inconsistencia->setStyleSheet(QStringLiteral("color: navy"));
  b_Inconsistencia->hide();

  OnCreate = [this](QObject* s) { FormCreate(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
  b_Inconsistencia->OnClick = [this](QObject* s) { b_InconsistenciaClick(s); };
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(CheckBox2); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(CheckBox3); });
}

void TF_ExportacaoSintegra::FormCreate(QObject* Sender) {
  TF_Print_Form5::FormCreate(Sender);
  db::TQuery q;
  q.SQL.SetText(
      QStringLiteral("SELECT /*PRG# SINTEGRA*/ 1 FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE REGISTRO_88_GRF = 1"));
  q.Open();
  if (q.IsEmpty()) {
    CheckBox3->setChecked(false);
    CheckBox3->hide();
  } else {
    CheckBox3->show();
  }
}

void TF_ExportacaoSintegra::FormShow(QObject* Sender) {
  TF_Print_Form5::FormShow(Sender);
  ComboBox1->setCurrentIndex(0);
  b_Inconsistencia->hide();
  CheckBox2->setChecked(false);
}

void TF_ExportacaoSintegra::CheckBox2Click(QObject*) {
  Label7->setVisible(CheckBox2->isChecked());
  Edit_Data_Base->setVisible(CheckBox2->isChecked());
}

void TF_ExportacaoSintegra::CheckBox3Click(QObject*) {
  const bool grf = CheckBox3->isChecked();
  if (grf) {
    CheckBox2->setChecked(false);
    CheckBox1->setChecked(true);
  }
  CheckBox2->setEnabled(!grf);
  CheckBox1->setEnabled(!grf);
  tpArquivoEntrada->setChecked(true);
  tpArquivo->setEnabled(!grf);
}

void TF_ExportacaoSintegra::B_VisualizaClick(QObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  arquivoGerado_ = false;
  retornos::OpcoesSintegra o;
  o.empresa = v_empresa;
  o.dataInicial = v_data_inicial;
  o.dataFinal = v_data_final;
  o.ufEmpresa = v_uf_empresa;
  o.uf = Edit1->text();
  o.entradas = !tpArquivoSaida->isChecked();
  o.saidas = !tpArquivoEntrada->isChecked();
  o.tipo54e75 = CheckBox1->isChecked();
  o.tipo74 = CheckBox2->isChecked();
  o.dataBase = Edit_Data_Base->date();
  o.grf = CheckBox3->isChecked();
  for (int i = 0; i < 3; ++i)
    if (rdgCodigoOperacaoItens[i]->isChecked()) o.naturezaOperacao = i + 1;
  o.finalidade = ComboBox1->currentIndex() == 0 ? 1 : 2;
  o.pastaInconsistencias = QFileInfo(v_arquivo).absolutePath();

  // Written beside the target and renamed onto it only when complete; the success message
  // only after a complete file.
  retornos::ArquivoRetorno arquivo(v_arquivo);
  std::map<QString, int> contagem;  // the lines of each type, written in record 90
  if (retornos::GeraSintegra(o, arquivo, contagem)) b_Inconsistencia->show();
  arquivo.Commit();
  arquivoGerado_ = true;
  MessageDlg(QStringLiteral("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
}

void TF_ExportacaoSintegra::b_InconsistenciaClick(QObject*) {
  DiretorioSalvo = QFileInfo(v_arquivo).absolutePath();
  const std::pair<const char*, const char*> arquivos[] = {
      {retornos::kInconsistencia54, "Arquivo de Inconsistência do Registro54 não encontrado!"},
      {retornos::kInconsistencia71, "Arquivo de Inconsistência do Registro71 não encontrado!"}};
  for (const auto& [nome, falta] : arquivos) {
    const QString caminho = QDir(DiretorioSalvo).filePath(QString::fromUtf8(nome));
    if (QFileInfo::exists(caminho))
      retornos::AbreArquivoTexto(caminho);
    else
      MessageDlg(QString::fromUtf8(falta), TMsgDlgType::mtInformation, mbOK);
  }
}

namespace {
// The detail screen's Sintegra button: shown modally, released; returns normally only when
// the user generated a complete file, so that the caller stamps only then.
const exportadores::Registro registroSintegra(QStringLiteral("SINTEGRA"), [](const exportadores::Pedido& p) {
  const db::SemJit semJit;
  F_ExportacaoSintegra = TForm::Create<TF_ExportacaoSintegra>(p.owner);
  LiberaAoSair<TF_ExportacaoSintegra> libera(F_ExportacaoSintegra);
  TF_ExportacaoSintegra& f = *F_ExportacaoSintegra;
  f.v_empresa = p.codigoEmpresa;
  f.v_data_inicial = p.dataInicial;
  f.v_data_final = p.dataFinal;
  f.v_arquivo = p.caminhoArquivo.trimmed();
  db::TQuery q;
  q.SQL.SetText(
      QStringLiteral("SELECT /*PRG# SINTEGRA*/ UF FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
  q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(p.codigoEmpresa);
  q.Open();
  f.v_uf_empresa = q.IsEmpty() ? QString() : q.Fields(0).AsString();
  f.ShowModal();
  if (!f.ArquivoGerado()) Abort();
  return true;
});
}  // namespace
