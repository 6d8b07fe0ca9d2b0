#include "SlipForm.h"

#include "BankRules.h"
#include "DataSource.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr qreal kMmPerPx = 25.4 / 96.0;

// A dotted rule (the cut line between the parts).
class DottedLine : public ReportLine {
 public:
  void Draw(QPainter& p, const QRectF& rect, const ReportContext&) const override {
    QPen pen(Color, rect.height() > 0 ? rect.height() : 20);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    const qreal y = rect.center().y();
    p.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
  }
};

}  // namespace

QRectF SlipPx(qreal x, qreal y, qreal w, qreal h) {
  return QRectF(x * kMmPerPx, y * kMmPerPx, w * kMmPerPx, h * kMmPerPx);
}

SlipForm::SlipForm(const QString& className)
    : m_className(className),
      QRBandComprovanteEntrega(m_report.TitleBand),
      QRSubDetail1(m_report.Detail),
      QRFichaRegistro(m_report.AddGroup()->Footer),
      bandDetalhe(m_report.Summary),
      m_row(std::make_unique<MemoryDataSource>()) {
  // One row: the payer's receipt and the registration sheet print once, after the title band.
  m_row->SetData({{QStringLiteral("slip"), FieldKind::Integer, {}}}, {{QVariant(1)}});
  m_report.Data = m_row.get();
  m_report.Groups().front()->Key = [](const DataSource&, int) { return QVariant(1); };
  m_report.Margins = QMarginsF(10, 5, 10, 0);
  m_report.PageHeader.Height = 0;
  m_report.PageFooter.Height = 0;
  m_report.ColumnHeader.Height = 0;
  QRBandComprovanteEntrega.Name = QStringLiteral("QRBandComprovanteEntrega");
  QRSubDetail1.Name = QStringLiteral("QRSubDetail1");
  QRFichaRegistro.Name = QStringLiteral("QRFichaRegistro");
  bandDetalhe.Name = QStringLiteral("bandDetalhe");
}

SlipForm::~SlipForm() = default;

void SlipForm::Register(ReportElement* e, const QString& name) {
  e->Name = name;
  if (!name.isEmpty()) m_byName.insert(name, e);
}

ReportElement* SlipForm::Element(const QString& name) const { return m_byName.value(name); }

SlipText* SlipForm::Text(const QString& name) const { return dynamic_cast<SlipText*>(m_byName.value(name)); }

ReportImage* SlipForm::Image(const QString& name) const { return dynamic_cast<ReportImage*>(m_byName.value(name)); }

void SlipForm::SetText(const QString& name, const QString& text) {
  if (SlipText* t = Text(name)) t->Caption = text;
}

void SlipForm::SetVisible(const QString& name, bool visible) {
  if (ReportElement* e = Element(name)) e->Visible = visible;
}

void SlipForm::bandDetalheBeforePrint(ReportBand& Sender, bool& PrintBand) {
  Q_UNUSED(PrintBand);
  // The bar-code element reads CodigoBarras when it draws: nothing else to repaint.
  Q_UNUSED(Sender);
}

SlipText* SlipForm::AddText(ReportBand& band, const TextRow& s) {
  return AddText(band, s.name ? QString::fromLatin1(s.name) : QString(), s.x, s.y, s.w, s.h, s.size, s.bold, s.align,
                 QString::fromUtf8(s.text));
}

SlipText* SlipForm::AddText(ReportBand& band, const QString& name, int x, int y, int w, int h, int size, bool bold,
                            char align, const QString& text) {
  auto* t = band.Add<SlipText>(SlipPx(x, y, w, h));
  t->Font = QFont(QStringLiteral("Arial"), size, bold ? QFont::Bold : QFont::Normal);
  const Qt::Alignment horizontal = align == 'C' ? Qt::AlignHCenter : align == 'R' ? Qt::AlignRight : Qt::AlignLeft;
  t->Alignment = horizontal | Qt::AlignTop;
  t->Caption = text;
  Register(t, name);
  return t;
}

void SlipForm::AddRule(ReportBand& band, int x1, int y1, int x2, int y2) {
  auto* l = band.Add<ReportLine>(SlipPx(x1, y1, x2 - x1, y2 - y1));
  l->PenWidth = kMmPerPx;
}

void SlipForm::AddCutLine(ReportBand& band, int y) {
  auto* l = band.Add<DottedLine>(SlipPx(0, y, 721, 2));
  l->PenWidth = kMmPerPx;
}

ReportImage* SlipForm::AddLogo(ReportBand& band, const QString& name, const QString& bankCode, int x, int y, int w,
                               int h, bool stretch) {
  auto* img = band.Add<ReportImage>(SlipPx(x, y, w, h));
  img->Picture = LogoPicture(bankCode);
  img->KeepAspect = !stretch;
  Register(img, name);
  return img;
}

ReportBarCode* SlipForm::AddBarCode(ReportBand& band, int x, int y, int w, int h) {
  auto* b = band.Add<ReportBarCode>(SlipPx(x, y, w, h));
  b->Provider = [this](const ReportContext&) { return CodigoBarras; };
  Register(b, QStringLiteral("imgCodigoBarras3"));
  return b;
}

void SlipForm::SetBandHeight(ReportBand& band, int px) { band.Height = px * kMmPerPx; }

void SlipForm::AddGrid(ReportBand& band, const int (&ys)[11], const std::vector<int>& xs1,
                       const std::vector<int>& xs2) {
  for (int i = 0; i < 11; ++i) {
    const bool rightOnly = i >= 5 && i <= 8;
    AddRule(band, rightOnly ? 512 : 0, ys[i], 716, ys[i]);
  }
  AddRule(band, 0, ys[0] + 1, 0, ys[10] + 1);
  AddRule(band, 716, ys[0] + 1, 716, ys[10] + 1);
  AddRule(band, 512, ys[0] + 1, 512, ys[9] + 1);
  for (int x : xs1) AddRule(band, x, ys[2] + 1, x, (x == 309 ? ys[3] : ys[4]) + 1);
  for (int x : xs2) AddRule(band, x, ys[3] + 1, x, ys[4] + 2);
}

QImage SlipForm::LogoPicture(const QString& bankCode) {
  QImage img(136, 32, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(1, 1, 134, 30);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  // Banks whose form keeps the name text over the logo get a mark without letters.
  const SlipLogo& logo = RegrasDeImpressao(bankCode).Impressao().logo;
  if (logo.nomeSobreLogo) {
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(8, 16), QPoint(20, 5), QPoint(20, 27)}));
    p.drawPolygon(QPolygon({QPoint(128, 16), QPoint(116, 5), QPoint(116, 27)}));
  } else {
    p.drawText(img.rect(), Qt::AlignCenter, logo.nome ? QString::fromUtf8(logo.nome) : bankCode);
  }
  return img;
}
