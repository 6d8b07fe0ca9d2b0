#include "U_Listagem5.h"

#include "DBGrid.h"

namespace {
const qreal kAltura = 16;          // pixels of a header and a detail line
const qreal kDeslocaRodape = 328;  // pixels the footer texts move when the page turns
}  // namespace

TF_Listagem5::TF_Listagem5() {
  Name = QStringLiteral("F_Listagem5");
  QRShape2->Visible = false;
  ShapeRodape->Visible = false;
  ColumnHeaderBand1.Name = QStringLiteral("ColumnHeaderBand1");
  ColumnHeaderBand1.Height = PixelsEmMm(kAltura + 2);
  DetailBand1.Name = QStringLiteral("DetailBand1");
  DetailBand1.Height = PixelsEmMm(kAltura);
}

qreal TF_Listagem5::larguraBanda() const { return PageSizeMm().width() - Margins.left() - Margins.right(); }

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
  DataSource* dados = Grid ? Grid->GetDataSource() : nullptr;
  Data = dados;
  if (!dados) return;
  for (int c = 0; c < Grid->ColumnCount(); ++c) {
    const int campo = Grid->ColumnField(c);
    const FieldKind tipo = campo >= 0 ? dados->Kind(campo) : FieldKind::Text;
    AdicionaColuna(Grid->ColumnTitle(c), Grid->VisibleColumns().at(c).FieldName, Grid->columnWidth(c),
                   tipo == FieldKind::Integer || tipo == FieldKind::Float);
  }
}

void TF_Listagem5::AdicionaColuna(const QString& Titulo, const QString& Campo, int LarguraPixels, bool Numerico) {
  const Qt::Alignment alinhamento = (Numerico ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  // Each printable goes 10 pixels right of the rightmost one of the band, the first at 1.
  qreal esquerda = PixelsEmMm(1);
  for (const auto& e : ColumnHeaderBand1.Elements) esquerda = std::max(esquerda, e->Rect.right() + PixelsEmMm(10));
  const QRectF caixa(esquerda, 0, PixelsEmMm(LarguraPixels), PixelsEmMm(kAltura));
  ReportLabel* rotulo = ColumnHeaderBand1.AddLabel(caixa, Titulo, alinhamento);
  rotulo->Font.setBold(true);
  ReportDataText* texto = DetailBand1.AddField(caixa, Campo, QString(), alinhamento);

  if (texto->Rect.right() > larguraBanda() && Orientation == QPageLayout::Portrait) {
    Orientation = QPageLayout::Landscape;
    for (ReportElement* e : {static_cast<ReportElement*>(QRLabel5), static_cast<ReportElement*>(QRSysData1),
                             static_cast<ReportElement*>(QRLabel6), static_cast<ReportElement*>(QRSysData2)})
      e->Rect.translate(PixelsEmMm(kDeslocaRodape), 0);
  }
  if (texto->Rect.right() > larguraBanda()) {
    ColumnHeaderBand1.Elements.pop_back();
    DetailBand1.Elements.pop_back();
  }
}
