#include "U_RelatorioExportar.h"

#include "C_Print_Form5.h"
#include "Report.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("F_RelatorioExportar"));
  SetCaption(QStringLiteral("Exportar"));
  KeyPreview = true;

  auto* raiz = new QVBoxLayout(this);
  ToolBar1 = CriaBarraFerramentas(this);
  auto* barra = static_cast<QHBoxLayout*>(ToolBar1->layout());
  auto botao = [this](const QString& nome, const QString& titulo, const QString& dica) {
    return BotaoBarra(ToolBar1, nome, titulo, dica);
  };
  B_Sair = botao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
  auto* divisor = new QFrame(ToolBar1);
  divisor->setObjectName(QStringLiteral("ToolButton1"));
  divisor->setFrameShape(QFrame::VLine);
  barra->addWidget(divisor);
  B_Localiza = botao(QStringLiteral("B_Localiza"), QStringLiteral("&Salvar"), QStringLiteral("Salvar"));
  b_detalhe = botao(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"), QStringLiteral("Exibir detalhes do item selecionado"));
  b_imprime = botao(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
  b_detalhe->hide();
  b_imprime->hide();
  barra->addStretch(1);
  raiz->addWidget(ToolBar1);

  auto* campos = new QFormLayout;
  cxComboFormaExportar = new QComboBox(this);
  cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
  cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
  campos->addRow(QStringLiteral("Formato"), cxComboFormaExportar);
  auto* linha = new QHBoxLayout;
  caminho = new QLineEdit(this);
  caminho->setObjectName(QStringLiteral("caminho"));
  b_arquivo = new TSpeedButton(this, QStringLiteral("b_arquivo"), QStringLiteral("..."));
  linha->addWidget(caminho, 1);
  linha->addWidget(b_arquivo);
  campos->addRow(QStringLiteral("Caminho"), linha);
  raiz->addLayout(campos);
  SaveDialog1.DefaultExt = QStringLiteral("xlsx");

  PopupMenu3 = new QMenu(this);
  Sair1 = new TMenuItem(this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
  PopupMenu3->addAction(Sair1);

  OnCreate = [this](QObject* s) { FormCreate(s); };
  OnDestroy = [this](QObject* s) { FormDestroy(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
  B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
  Sair1->OnClick = [this](QObject* s) { B_SairClick(s); };
  B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
  b_arquivo->OnClick = [this](QObject* s) { b_arquivoClick(s); };
}

// A hidden print form serves for the exports and is never shown.
void TF_RelatorioExportar::FormCreate(QObject*) { F_Print_Form5 = TForm::Create<TF_Print_Form5>(nullptr); }

void TF_RelatorioExportar::FormDestroy(QObject*) { LiberaAoSair<TF_Print_Form5> libera(F_Print_Form5); }

void TF_RelatorioExportar::FormShow(QObject*) { cxComboFormaExportar->setCurrentIndex(0); }

void TF_RelatorioExportar::FormKeyPress(QObject*, QChar& Key) { EnterMovesFocus(Key, true); }

void TF_RelatorioExportar::B_SairClick(QObject*) { Close(); }

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
  if (SaveDialog1.Execute()) caminho->setText(SaveDialog1.FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject*) {
  ClearActiveControl();
  if (caminho->text().isEmpty()) {
    MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
               TMsgDlgType::mtInformation, mbOK);
    SetActiveControl(caminho);
    return;
  }
  if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
    if (ppRelatorio) F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
  } else if (Q_Registro) {
    F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
  }
}
