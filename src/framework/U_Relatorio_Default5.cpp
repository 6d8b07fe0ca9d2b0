#include "U_Relatorio_Default5.h"

#include "Form.h"
#include "U_NORVA.h"
#include "U_Preview.h"

qreal PixelsEmMm(qreal pixels) { return pixels * 25.4 / 96.0; }

namespace {
QRectF px(qreal x, qreal y, qreal w, qreal h) { return {PixelsEmMm(x), PixelsEmMm(y), PixelsEmMm(w), PixelsEmMm(h)}; }

template <class E>
E* nomeado(E* e, const char* nome) {
  e->Name = QString::fromLatin1(nome);
  return e;
}
}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() {
  Title = QStringLiteral("Visualização");
  PageSize = QPageSize(QPageSize::A4);
  Orientation = QPageLayout::Portrait;
  PageHeaderOnFirstPage = true;
  PageFooterOnLastPage = true;
  PrintIfEmpty = true;

  QRBand2.Name = QStringLiteral("QRBand2");
  QRBand2.Height = PixelsEmMm(56);
  QRImage1 = nomeado(QRBand2.Add<ReportImage>(px(4, 2, 145, 47)), "QRImage1");
  QRImage1->KeepAspect = false;
  QRLabel1 = nomeado(
      QRBand2.AddLabel(px(160, 8, 401, 26), QStringLiteral("Título do Relatório"), Qt::AlignRight | Qt::AlignVCenter),
      "QRLabel1");
  QRLabel1->Font = QFont(QStringLiteral("Arial"));
  QRLabel1->Font.setPixelSize(19);
  QRShape2 = nomeado(QRBand2.Add<ReportLine>(px(0, 52, 718, 0)), "QRShape2");

  QRBand4.Name = QStringLiteral("QRBand4");
  QRBand4.Height = PixelsEmMm(33);
  ShapeRodape = nomeado(QRBand4.Add<ReportLine>(px(0, 2, 718, 0)), "ShapeRodape");
  QRLabel4 =
      nomeado(QRBand4.AddLabel(px(0, 10, 300, 16), QStringLiteral(" NORVA - Sistemas Corporativos")), "QRLabel4");
  QRLabel5 = nomeado(QRBand4.AddLabel(px(388, 10, 56, 16), QStringLiteral("Emissão:")), "QRLabel5");
  QRSysData1 = nomeado(QRBand4.Add<ReportSystemText>(px(446, 10, 150, 16)), "QRSysData1");
  QRSysData1->What = ReportSystemText::DateTime;
  QRSysData1->Format = QStringLiteral("dd/mm/yyyy hh:nn:ss");
  QRLabel6 = nomeado(QRBand4.AddLabel(px(624, 10, 46, 16), QStringLiteral("Página:")), "QRLabel6");
  QRSysData2 = nomeado(QRBand4.Add<ReportSystemText>(px(672, 10, 46, 16)), "QRSysData2");
  QRSysData2->What = ReportSystemText::PageNumber;
  QRSysData2->Alignment = Qt::AlignRight | Qt::AlignVCenter;

  BeforePrint = [this](Report&) { QuickRepBeforePrint(); };
  QRBand2.BeforePrint = [this](ReportBand&, const ReportContext&, bool&) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint() { CarregaLogotipo(); }
void TF_Relatorio_Default5::QRBand2BeforePrint() { CarregaLogotipo(); }

// The logo is loaded once per report; a failed load is not tried again.
void TF_Relatorio_Default5::CarregaLogotipo() {
  if (!QRImage1->Visible || QRImage1Tag != 0) return;
  QRImage1Tag = 1;
  try {
    if (auto logo = LogotipoEmpresa()) QRImage1->Picture = *logo;
  } catch (...) {
  }
}

void TF_Relatorio_Default5::Preview() { MostraPreview(this); }
