#include "U_InconsistenciaContabilizacao.h"

#include "U_NORVA.h"

#include <QLocale>
#include <QPrinter>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

void LiberaInconsistenciaContabil() {
  TF_ProcessarContabilizacaoInconsistencia* f = F_ProcessarContabilizacaoInconsistencia;
  F_ProcessarContabilizacaoInconsistencia = nullptr;
  if (f) f->Free();
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
  setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  SetCaption(QStringLiteral("Inconsistências Contábeis"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(860, 480);

  ToolButton1 = AddDivider(QStringLiteral("ToolButton1"));
  B_Imprime = AddToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
  B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };

  Q_Inconsistencia.Name = QStringLiteral("Q_Inconsistencia");
  Q_Inconsistencia.SQL.SetText(QStringLiteral(
      "SELECT /*PRG# U_ProcessarContabilizacaoInconsistencia*/ I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO\r\n"
      "FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO I\r\n"
      "ORDER BY I.DATA, I.ESPECIE"));
  DS_Inconsistencia = new TQueryDataSource(&Q_Inconsistencia, this);
  DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

  cxGrid1 = new TDBGrid(this, QStringLiteral("cxGrid1"));
  cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  cxGrid1->SetColumns({{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60},
                       {QStringLiteral("DATA"), QStringLiteral("Data"), 80},
                       {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 90},
                       {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 70},
                       {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 90},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}});
  cxGrid1->SetDataSource(DS_Inconsistencia);
  cxGrid1Total = new QLabel(this);
  cxGrid1Total->setObjectName(QStringLiteral("cxGrid1Total"));
  ClientLayout()->addWidget(cxGrid1, 1);
  ClientLayout()->addWidget(cxGrid1Total);
  connect(DS_Inconsistencia, &DataSource::DataChanged, this, [this] { atualizaTotal(); });

  montaRelatorio();
  OnCreate = [this](QObject* s) { FormCreate(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal() {
  QLocale br(QLocale::Portuguese, QLocale::Brazil);
  cxGrid1Total->setText(QStringLiteral("Total:") + br.toString(Q_Inconsistencia.Active() ? Q_Inconsistencia.RecordCount() : 0));
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
  Relatorio.Title = QStringLiteral("Relação Inconsistências Contabilização");
  Relatorio.Data = DS_Inconsistencia;
  Band& cab = Relatorio.PageHeader;
  cab.Height = 30;
  QFont titulo(QStringLiteral("Arial"), 12, QFont::Bold);
  cab.AddLabel({0, 0, 190, 7}, QStringLiteral("Relação Inconsistências Contabilização"), Qt::AlignCenter)->Font = titulo;
  cab.AddLabel({0, 9, 18, 5}, QStringLiteral("Empresa:"));
  pplbEmpresa = cab.AddLabel({18, 9, 170, 5}, QString());
  pplbEmpresa->Name = QStringLiteral("pplbEmpresa");
  cab.AddLabel({0, 15, 18, 5}, QStringLiteral("Período:"));
  pplbPeriodo = cab.AddLabel({18, 15, 170, 5}, QString());
  pplbPeriodo->Name = QStringLiteral("pplbPeriodo");
  const qreal y = 23;
  cab.AddLabel({0, y, 16, 5}, QStringLiteral("Empresa"));
  cab.AddLabel({17, y, 20, 5}, QStringLiteral("Data"));
  cab.AddLabel({38, y, 24, 5}, QStringLiteral("Chave"));
  cab.AddLabel({63, y, 18, 5}, QStringLiteral("Espécie"));
  cab.AddLabel({82, y, 24, 5}, QStringLiteral("Documento"));
  cab.AddLabel({107, y, 83, 5}, QStringLiteral("Descrição"));
  cab.Add<Line>({0, 29, 190, 0});

  Band& det = Relatorio.Detail;
  det.Height = 5;
  det.AddField({0, 0, 16, 5}, QStringLiteral("CODIGO_EMPRESA"));
  det.AddField({17, 0, 20, 5}, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
  det.AddField({38, 0, 24, 5}, QStringLiteral("CHAVE"));
  det.AddField({63, 0, 18, 5}, QStringLiteral("ESPECIE"));
  det.AddField({82, 0, 24, 5}, QStringLiteral("DOCUMENTO"));
  DataText* descricao = det.AddField({107, 0, 83, 5}, QStringLiteral("DESCRICAO_ERRO"));
  descricao->WordWrap = true;
  descricao->Stretch = true;

  Band& rod = Relatorio.PageFooter;
  rod.Height = 8;
  rod.Add<Line>({0, 1, 190, 0});
  rod.AddLabel({0, 2, 60, 5}, QStringLiteral("NORVA - Sistema de Gestão Empresarial"));
  rod.AddLabel({70, 2, 16, 5}, QStringLiteral("Emissão:"));
  auto* emissao = rod.Add<SystemText>({86, 2, 40, 5});
  emissao->What = SystemText::Date;
  rod.AddLabel({160, 2, 12, 5}, QStringLiteral("Pag.:"));
  auto* pagina = rod.Add<SystemText>({172, 2, 18, 5});
  pagina->What = SystemText::PageNumber;

  Relatorio.BeforePrint = [this](Report& r) { RelatorioBeforePrint(r); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
  TF_Single_Form5::FormCreate(Sender);
  sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
  sPeriodoContabil = DataServidor().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                     DataServidor().toString(QStringLiteral("dd/MM/yyyy"));
  Q_Inconsistencia.Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) { TF_Single_Form5::FormShow(Sender); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(Report&) {
  pplbEmpresa->Caption = sEmpresaContabil;
  pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
  QPrinter printer(QPrinter::HighResolution);
  Relatorio.Print(printer);
}
