#include "Report.h"

#include "Application.h"
#include "PlatformTexts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace {

// Drawing unit: a hundredth of a millimetre.
constexpr qreal kUnits = 100.0;

QRectF toUnits(const QRectF& mm) {
  return {mm.x() * kUnits, mm.y() * kUnits, mm.width() * kUnits, mm.height() * kUnits};
}

// The font sized in drawing units, so that its size does not depend on the device.
QFont unitFont(const QFont& f) {
  QFont g(f);
  const qreal mm = f.pointSizeF() > 0 ? f.pointSizeF() * 25.4 / 72.0 : f.pixelSize() * 25.4 / 96.0;
  g.setPixelSize(std::max(1, qRound(mm * kUnits)));
  return g;
}

int textFlags(Qt::Alignment a, bool wrap) { return int(a) | (wrap ? Qt::TextWordWrap : 0); }

}  // namespace

qreal TextHeightMm(const QString& text, const QFont& font, qreal widthMm, bool wrap) {
  QFontMetricsF fm(unitFont(font));
  const QRectF r = fm.boundingRect(QRectF(0, 0, widthMm * kUnits, 1e9), textFlags(Qt::AlignLeft | Qt::AlignTop, wrap),
                                   text.isEmpty() ? QStringLiteral(" ") : text);
  return r.height() / kUnits;
}

QVariant ReportContext::Value(const QString& field) const {
  if (!data || row < 0) return {};
  const int f = data->FieldIndex(field);
  return f < 0 ? QVariant() : data->ValueAt(row, f);
}

// ---- elements

void ReportElement::Draw(QPainter& p, const QRectF& rect, const ReportContext& ctx) const {
  p.setFont(unitFont(Font));
  p.setPen(Color);
  p.drawText(rect, textFlags(Alignment, WordWrap || Stretch), Text(ctx));
}

qreal ReportElement::NeededHeight(const ReportContext& ctx) const {
  return std::max(Rect.height(), TextHeightMm(Text(ctx), Font, Rect.width(), true));
}

QString ReportDataText::Text(const ReportContext& ctx) const {
  if (!ctx.data || ctx.row < 0) return {};
  const int f = ctx.data->FieldIndex(FieldName);
  if (f < 0) return {};
  if (DisplayFormat.isEmpty()) return ctx.data->TextAt(ctx.row, f);
  return FormatValue(ctx.data->ValueAt(ctx.row, f), DisplayFormat, ctx.data->Kind(f),
                     ctx.report ? ctx.report->NumberFormat : NumberFormatSettings{});
}

QString ReportSystemText::Text(const ReportContext& ctx) const {
  switch (What) {
    case PageNumber:
      return QString::number(ctx.page);
    case PageCount:
      return QString::number(ctx.pageCount);
    case PageNofM:
      return (Format.isEmpty() ? platformTexts().PageOfPages : Format).arg(ctx.page).arg(ctx.pageCount);
    case Date:
      return FormatDateTime(Format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : Format, ctx.printedAt);
    case Time:
      return FormatDateTime(Format.isEmpty() ? QStringLiteral("hh:nn:ss") : Format, ctx.printedAt);
    case DateTime:
      return FormatDateTime(Format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : Format, ctx.printedAt);
  }
  return {};
}

double ReportAggregate::Compute(const ReportContext& ctx) const {
  if (!ctx.data || ctx.firstRow < 0) return 0;
  const Report* report = ctx.report;
  return Summarize(*ctx.data, ctx.data->FieldIndex(FieldName), Func, ctx.firstRow, ctx.lastRow,
                   [report](int row) { return report && report->RowSkipped(row); });
}

QString ReportAggregate::Text(const ReportContext& ctx) const {
  const NumberFormatSettings nf = ctx.report ? ctx.report->NumberFormat : NumberFormatSettings{};
  return FormatFloat(DisplayFormat, Compute(ctx), nf);
}

void ReportLine::Draw(QPainter& p, const QRectF& rect, const ReportContext&) const {
  p.setPen(QPen(Color, PenWidth * kUnits));
  p.drawLine(rect.topLeft(), rect.bottomRight());
}

void ReportBox::Draw(QPainter& p, const QRectF& rect, const ReportContext&) const {
  p.setPen(PenWidth > 0 ? QPen(Color, PenWidth * kUnits) : QPen(Qt::NoPen));
  p.setBrush(Fill);
  p.drawRect(rect);
  p.setBrush(Qt::NoBrush);
}

static void drawPicture(QPainter& p, const QRectF& rect, const QImage& img, bool keepAspect) {
  if (img.isNull()) return;
  QRectF target = rect;
  if (keepAspect) {
    QSizeF s = QSizeF(img.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    target = QRectF(rect.topLeft(), s);
  }
  p.drawImage(target, img);
}

void ReportImage::Draw(QPainter& p, const QRectF& rect, const ReportContext&) const {
  if (Unscaled && !Picture.isNull()) {
    constexpr qreal unitsPerPixel = 25.4 / 96.0 * kUnits;
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.drawImage(QRectF(rect.topLeft(), QSizeF(Picture.size()) * unitsPerPixel), Picture);
    p.restore();
    return;
  }
  drawPicture(p, rect, Picture, KeepAspect);
}

void ReportBarCode::Draw(QPainter& p, const QRectF& rect, const ReportContext& ctx) const {
  if (!Provider) return;
  // Bars keep their edges: no smoothing when scaled.
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  drawPicture(p, rect, Provider(ctx), false);
  p.restore();
}

// ---- bands and groups

ReportLabel* ReportBand::AddLabel(const QRectF& rectMm, const QString& caption, Qt::Alignment align) {
  auto* l = Add<ReportLabel>(rectMm);
  l->Caption = caption;
  l->Alignment = align;
  return l;
}

ReportDataText* ReportBand::AddField(const QRectF& rectMm, const QString& field, const QString& format,
                                     Qt::Alignment align) {
  auto* d = Add<ReportDataText>(rectMm);
  d->FieldName = field;
  d->DisplayFormat = format;
  d->Alignment = align;
  return d;
}

ReportElement* ReportBand::Find(const QString& name) const {
  for (const auto& e : Elements)
    if (e->Name == name) return e.get();
  return nullptr;
}

QVariant ReportGroup::KeyOf(const DataSource& data, int row) const {
  if (Key) return Key(data, row);
  const int f = data.FieldIndex(FieldName);
  return f < 0 ? QVariant() : data.ValueAt(row, f);
}

// ---- report

Report::Report() = default;
Report::~Report() = default;

ReportGroup* Report::AddGroup(const QString& field) {
  groups_.push_back(std::make_unique<ReportGroup>());
  groups_.back()->FieldName = field;
  prepared_ = false;
  return groups_.back().get();
}

QSizeF Report::PageSizeMm() const {
  QSizeF s = PageSize.size(QPageSize::Millimeter);
  if (Orientation == QPageLayout::Landscape) s.transpose();
  return s;
}

void Report::Prepare() {
  if (BeforePrint) BeforePrint(*this);
  pages_.clear();
  const QSizeF paper = PageSizeMm();
  const qreal top = Margins.top();
  const qreal bottom = paper.height() - Margins.bottom();
  const qreal limit = bottom - (PageFooter.Visible ? PageFooter.Height : 0);
  DataSource* data = Data;
  const int n = data && data->Active() ? data->RecordCount() : 0;
  const int levels = int(groups_.size());

  ReportContext base;
  base.report = this;
  base.data = data;
  base.printedAt = PrintedAt.isValid() ? PrintedAt : QDateTime::currentDateTime();

  qreal y = top;
  bool fresh = true;  // the page holds only its headers
  std::vector<int> groupStart(levels, -1), groupLast(levels, -1);

  skipped_.assign(n, false);
  auto bandHeight = [](ReportBand& b, const ReportContext& ctx) {
    qreal h = b.Height;
    for (const auto& e : b.Elements)
      if (e->Visible && e->Stretch) h = std::max(h, e->Rect.top() + e->NeededHeight(ctx));
    return h;
  };
  auto wanted = [](ReportBand& b, ReportContext& ctx) {
    if (!b.Visible || b.Height <= 0) return false;
    bool print = true;
    if (b.BeforePrint) b.BeforePrint(b, ctx, print);
    return print;
  };
  auto put = [&](ReportBand& b, ReportContext ctx, qreal h) {
    ctx.band = &b;
    pages_.back().items.push_back({&b, y, h, ctx});
    y += h;
  };
  auto header = [&](ReportBand& b, ReportContext ctx) {
    if (wanted(b, ctx)) put(b, ctx, bandHeight(b, ctx));
  };
  auto groupCtx = [&](int g, int row) {
    ReportContext c = base;
    c.row = row;
    c.firstRow = groupStart[g];
    c.lastRow = groupLast[g];
    return c;
  };
  std::function<void()> newPage = [&] {
    pages_.emplace_back();
    y = top;
    fresh = true;
    const int pageNo = int(pages_.size());
    ReportContext c = base;
    c.page = pageNo;
    if (pageNo > 1 || PageHeaderOnFirstPage) header(PageHeader, c);
    if (pageNo == 1) {
      ReportContext t = c;
      t.firstRow = n > 0 ? 0 : -1;
      t.lastRow = n - 1;
      t.row = t.firstRow;
      header(TitleBand, t);
    }
    header(ColumnHeader, c);
    if (pageNo > 1)
      for (int g = 0; g < levels; ++g)
        if (groups_[g]->ReprintHeaderOnNewPage && groupStart[g] >= 0)
          header(groups_[g]->Header, groupCtx(g, groupStart[g]));
  };
  // Places a band, on a new page when it does not fit (a band taller than a page is placed
  // on its own page all the same). keepWith: height that must fit after it.
  auto place = [&](ReportBand& b, ReportContext ctx, qreal keepWith = 0) {
    if (!wanted(b, ctx)) return false;
    const qreal h = bandHeight(b, ctx);
    if (!fresh && y + h + keepWith > limit) newPage();
    put(b, ctx, h);
    fresh = false;
    return true;
  };
  auto sameKeys = [&](int level, int a, int b) {
    for (int g = 0; g <= level; ++g)
      if (CompareValues(groups_[g]->KeyOf(*data, a), groups_[g]->KeyOf(*data, b)) != 0) return false;
    return true;
  };
  auto footer = [&](int g) { place(groups_[g]->Footer, groupCtx(g, groupLast[g])); };

  newPage();
  for (int r = 0; r < n; ++r) {
    int changed = levels;
    if (r == 0) {
      changed = 0;
    } else {
      for (int g = 0; g < levels; ++g)
        if (!sameKeys(g, r, r - 1)) {
          changed = g;
          break;
        }
      for (int g = levels - 1; g >= changed; --g) footer(g);
    }
    ReportContext detail = base;
    detail.row = detail.firstRow = detail.lastRow = r;
    for (int g = changed; g < levels; ++g) groupStart[g] = -1;  // ended: not repeated
    for (int g = changed; g < levels; ++g) {
      if (groups_[g]->StartNewPage && r > 0 && !fresh) newPage();
      groupStart[g] = r;
      int last = r;
      while (last + 1 < n && sameKeys(g, last + 1, r)) ++last;
      groupLast[g] = last;
      // A group header does not stay alone at the foot of a page.
      ReportContext peek = detail;
      const qreal next = Detail.Visible && Detail.Height > 0 ? bandHeight(Detail, peek) : 0;
      place(groups_[g]->Header, groupCtx(g, r), next);
    }
    if (place(Detail, detail)) {
      Page& page = pages_.back();
      if (page.firstRow < 0) page.firstRow = r;
      page.lastRow = r;
    } else if (Detail.Visible && Detail.Height > 0) {
      skipped_[r] = true;
    }
  }
  if (n > 0)
    for (int g = levels - 1; g >= 0; --g) footer(g);
  {
    ReportContext s = base;
    s.firstRow = n > 0 ? 0 : -1;
    s.lastRow = n - 1;
    s.row = n - 1;
    place(Summary, s);
  }
  if (n == 0 && !PrintIfEmpty) pages_.clear();

  // Page footers, page numbers and the rows of each page.
  const int count = int(pages_.size());
  for (int i = 0; i < count; ++i) {
    Page& page = pages_[i];
    if (i + 1 < count || PageFooterOnLastPage) {
      ReportContext c = base;
      c.page = i + 1;
      c.pageCount = count;
      c.firstRow = page.firstRow;
      c.lastRow = page.lastRow;
      if (wanted(PageFooter, c)) {
        c.band = &PageFooter;
        page.items.push_back({&PageFooter, bottom - PageFooter.Height, PageFooter.Height, c});
      }
    }
    for (auto& item : page.items) {
      item.ctx.page = i + 1;
      item.ctx.pageCount = count;
      if (item.band->Kind == ReportBandKind::PageHeader) {
        item.ctx.firstRow = page.firstRow;
        item.ctx.lastRow = page.lastRow;
      }
    }
  }
  prepared_ = true;
}

int Report::PageCount() {
  if (!prepared_) Prepare();
  return int(pages_.size());
}

QStringList Report::PageTexts(int page) {
  if (!prepared_) Prepare();
  QStringList r;
  if (page < 1 || page > int(pages_.size())) return r;
  for (const auto& item : pages_[page - 1].items) {
    ReportContext c = item.ctx;
    bool print = true;
    if (item.band->BeforePrint) item.band->BeforePrint(*item.band, c, print);
    for (const auto& e : item.band->Elements)
      if (e->Visible) {
        const QString t = e->Text(c);
        if (!t.isEmpty()) r << t;
      }
  }
  return r;
}

void Report::RenderPage(QPainter& p, int page, qreal dpiX, qreal dpiY) {
  if (!prepared_) Prepare();
  if (page < 1 || page > int(pages_.size())) return;
  p.save();
  p.scale(dpiX / 25.4 / kUnits, dpiY / 25.4 / kUnits);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const auto& item : pages_[page - 1].items) {
    ReportContext c = item.ctx;
    bool print = true;
    if (item.band->BeforePrint) item.band->BeforePrint(*item.band, c, print);
    const QPointF origin(Margins.left(), item.y);
    for (const auto& e : item.band->Elements) {
      if (!e->Visible) continue;
      QRectF r = e->Rect.translated(origin);
      if (e->Stretch) r.setHeight(std::max(r.height(), item.height - e->Rect.top()));
      e->Draw(p, toUnits(r), c);
    }
  }
  p.restore();
}

QImage Report::PageImage(int page, qreal dpi) {
  const QSizeF mm = PageSizeMm();
  QImage img(QSize(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi)), QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  RenderPage(p, page, dpi, dpi);
  return img;
}

void Report::PrintToDevice(QPagedPaintDevice& device) {
  Prepare();
  device.setPageLayout(QPageLayout(PageSize, Orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter p;
  if (!p.begin(&device)) throw Exception(platformTexts().PrintNotStarted);
  const int count = int(pages_.size());
  for (int i = 1; i <= count; ++i) {
    if (i > 1) device.newPage();
    RenderPage(p, i, device.logicalDpiX(), device.logicalDpiY());
  }
  p.end();
}

void Report::Print(QPrinter& printer) {
  printer.setFullPage(true);
  if (!Title.isEmpty()) printer.setDocName(Title);
  PrintToDevice(printer);
}

void Report::PrintToPdf(const QString& path) {
  QPdfWriter writer(path);
  writer.setTitle(Title);
  writer.setCreator(QStringLiteral("Tavrelib"));
  writer.setResolution(600);
  PrintToDevice(writer);
}
