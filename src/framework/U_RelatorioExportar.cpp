#include "U_RelatorioExportar.h"

#include "C_Print_Form5.h"
#include "Report.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner) {
  setObjectName(QStringLiteral("F_RelatorioExportar"));
  SetCaption(QStringLiteral("Exportar"));
  B_Localiza->setText(QStringLiteral("&Salvar"));
  B_Localiza->setToolTip(QStringLiteral("Salvar"));
  MostraBotao(ToolBar1, b_detalhe, false);
  MostraBotao(ToolBar1, b_imprime, false);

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
  ClientLayout()->addLayout(campos);
  SaveDialog1.DefaultExt = QStringLiteral("xlsx");

  // the base's handlers run first, as inherited
  OnCreate = [this](QObject* s) {
    TF_Single_Form5::FormCreate(s);
    FormCreate(s);
  };
  OnDestroy = [this](QObject* s) {
    FormDestroy(s);
    TF_Single_Form5::FormDestroy(s);
  };
  OnShow = [this](QObject* s) {
    TF_Single_Form5::FormShow(s);
    FormShow(s);
  };
  B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
  b_arquivo->OnClick = [this](QObject* s) { b_arquivoClick(s); };
}

// A hidden print form serves for the exports and is never shown.
void TF_RelatorioExportar::FormCreate(QObject*) { F_Print_Form5 = TForm::Create<TF_Print_Form5>(nullptr); }

void TF_RelatorioExportar::FormDestroy(QObject*) { LiberaAoSair<TF_Print_Form5> libera(F_Print_Form5); }

void TF_RelatorioExportar::FormShow(QObject*) { cxComboFormaExportar->setCurrentIndex(0); }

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
