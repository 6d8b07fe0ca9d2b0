#include "U_InconsistenciaContabilizacao.h"

#include "U_NORVA.h"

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
  B_Imprime =
      AddToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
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
  auto coluna = [](const char* campo, const char* titulo, int largura) {
    TColumn c;
    c.FieldName = QString::fromLatin1(campo);
    c.Title = QString::fromUtf8(titulo);
    c.Width = largura;
    return c;
  };
  TColumn empresa = coluna("CODIGO_EMPRESA", "Empresa", 70);
  empresa.HasFooter = true;
  empresa.Footer = Summary::Count;
  empresa.FooterFormat = QStringLiteral("Total:,0");
  cxGrid1->SetColumns({empresa, coluna("DATA", "Data", 80), coluna("CHAVE", "Chave", 90),
                       coluna("ESPECIE", "Espécie", 70), coluna("DOCUMENTO", "Documento", 90),
                       coluna("DESCRICAO", "Descrição", 420)});
  cxGrid1->SetDataSource(DS_Inconsistencia);
  ClientLayout()->addWidget(cxGrid1, 1);

  montaRelatorio();
  OnCreate = [this](QObject* s) { FormCreate(s); };
  OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
  Relatorio.Title = QStringLiteral("Relação Inconsistências Contabilização");
  Relatorio.Data = DS_Inconsistencia;
  ReportBand& cab = Relatorio.PageHeader;
  cab.Height = 30;
  QFont titulo(QStringLiteral("Arial"), 12, QFont::Bold);
  cab.AddLabel({0, 0, 190, 7}, QStringLiteral("Relação Inconsistências Contabilização"), Qt::AlignCenter)->Font =
      titulo;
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
  cab.Add<ReportLine>({0, 29, 190, 0});

  ReportBand& det = Relatorio.Detail;
  det.Height = 5;
  det.AddField({0, 0, 16, 5}, QStringLiteral("CODIGO_EMPRESA"));
  det.AddField({17, 0, 20, 5}, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
  det.AddField({38, 0, 24, 5}, QStringLiteral("CHAVE"));
  det.AddField({63, 0, 18, 5}, QStringLiteral("ESPECIE"));
  det.AddField({82, 0, 24, 5}, QStringLiteral("DOCUMENTO"));
  ReportDataText* descricao = det.AddField({107, 0, 83, 5}, QStringLiteral("DESCRICAO_ERRO"));
  descricao->WordWrap = true;
  descricao->Stretch = true;

  ReportBand& rod = Relatorio.PageFooter;
  rod.Height = 8;
  rod.Add<ReportLine>({0, 1, 190, 0});
  rod.AddLabel({0, 2, 60, 5}, QStringLiteral("NORVA - Sistema de Gestão Empresarial"));
  rod.AddLabel({70, 2, 16, 5}, QStringLiteral("Emissão:"));
  auto* emissao = rod.Add<ReportSystemText>({86, 2, 40, 5});
  emissao->What = ReportSystemText::Date;
  rod.AddLabel({160, 2, 12, 5}, QStringLiteral("Pag.:"));
  auto* pagina = rod.Add<ReportSystemText>({172, 2, 18, 5});
  pagina->What = ReportSystemText::PageNumber;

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
