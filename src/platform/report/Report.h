#pragma once
// Band reports: title, page header, column header, group headers and footers, detail,
// summary and page footer, each holding elements placed in millimetres. A report is laid out
// into pages once (pages are known before drawing, so "page N of M" works) and drawn with
// QPainter onto the preview, a printer or a PDF file.

#include "DataSource.h"
#include "DisplayFormat.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class Report;
class ReportBand;

// What an element sees when it is laid out and drawn.
struct ReportContext {
  const Report* report = nullptr;
  DataSource* data = nullptr;
  const ReportBand* band = nullptr;
  int row = -1;       // data row of the band (detail: its row; group: first row of the group)
  int firstRow = -1;  // rows covered: the group's rows, every row for title and summary,
  int lastRow = -1;   // the page's detail rows for page header and footer
  int page = 0;       // from 1
  int pageCount = 0;
  QDateTime printedAt;
  QVariant Value(const QString& field) const;  // the band row's value of a field
};

class ReportElement {
 public:
  virtual ~ReportElement() = default;
  QRectF Rect;  // millimetres, from the band's top left corner
  QFont Font = QFont(QStringLiteral("Arial"), 8);
  QColor Color = Qt::black;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool WordWrap = false;
  bool Stretch = false;  // the band grows to hold the whole (wrapped) text
  bool Visible = true;
  QString Name;

  // Text shown by text elements.
  virtual QString Text(const ReportContext& ctx) const { return {}; }
  virtual void Draw(QPainter& p, const QRectF& rect, const ReportContext& ctx) const;
  // Height (mm) the element needs when it stretches.
  virtual qreal NeededHeight(const ReportContext& ctx) const;
};

class ReportLabel : public ReportElement {
 public:
  QString Caption;
  QString Text(const ReportContext&) const override { return Caption; }
};

// A field of the band's row, with an optional display format (number or date mask).
class ReportDataText : public ReportElement {
 public:
  QString FieldName;
  QString DisplayFormat;
  QString Text(const ReportContext& ctx) const override;
};

// Page number, page count, "page N of M", print date and time.
class ReportSystemText : public ReportElement {
 public:
  enum Kind { PageNumber, PageCount, PageNofM, Date, Time, DateTime };
  Kind What = PageNumber;
  // PageNofM: "%1" the page, "%2" the count (default "Página %1 de %2"); dates: a date mask.
  QString Format;
  QString Text(const ReportContext& ctx) const override;
};

// Text computed by the caller.
class ReportExprText : public ReportElement {
 public:
  std::function<QString(const ReportContext&)> Expression;
  QString Text(const ReportContext& ctx) const override { return Expression ? Expression(ctx) : QString(); }
};

// Sum, count, minimum, maximum or average of a field over the band's rows (a group's rows in
// its footer, every row in the summary, the page's rows in the page footer), leaving out rows
// whose detail was not printed.
class ReportAggregate : public ReportElement {
 public:
  Summary Func = Summary::Sum;
  QString FieldName;
  QString DisplayFormat;
  double Compute(const ReportContext& ctx) const;
  QString Text(const ReportContext& ctx) const override;
};

class ReportLine : public ReportElement {
 public:
  // Drawn from the top left to the bottom right corner of Rect (a zero height is horizontal).
  qreal PenWidth = 0.2;  // mm
  void Draw(QPainter& p, const QRectF& rect, const ReportContext& ctx) const override;
};

class ReportBox : public ReportElement {
 public:
  qreal PenWidth = 0.2;
  QColor Fill = Qt::transparent;
  void Draw(QPainter& p, const QRectF& rect, const ReportContext& ctx) const override;
};

class ReportImage : public ReportElement {
 public:
  QImage Picture;
  bool KeepAspect = true;
  // Drawn at its own size (96 pixels an inch) from the top-left corner, cut to the element.
  bool Unscaled = false;
  void Draw(QPainter& p, const QRectF& rect, const ReportContext& ctx) const override;
};

// A picture made by the caller for the band's row (bar codes).
class ReportBarCode : public ReportElement {
 public:
  std::function<QImage(const ReportContext&)> Provider;
  void Draw(QPainter& p, const QRectF& rect, const ReportContext& ctx) const override;
};

enum class ReportBandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class ReportBand {
 public:
  explicit ReportBand(ReportBandKind kind) : Kind(kind) {}
  ReportBandKind Kind;
  qreal Height = 0;  // mm; a band of height 0 is not printed
  bool Visible = true;
  QString Name;
  std::vector<std::unique_ptr<ReportElement>> Elements;
  // Runs before the band is laid out and again before it is drawn; print = false leaves the
  // band instance out.
  std::function<void(ReportBand& band, const ReportContext& ctx, bool& print)> BeforePrint;

  template <class E>
  E* Add(const QRectF& rectMm) {
    auto e = std::make_unique<E>();
    e->Rect = rectMm;
    E* raw = e.get();
    Elements.push_back(std::move(e));
    return raw;
  }
  ReportLabel* AddLabel(const QRectF& rectMm, const QString& caption,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
  ReportDataText* AddField(const QRectF& rectMm, const QString& field, const QString& format = {},
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
  ReportElement* Find(const QString& name) const;
};

// Rows with the same key form a group; its header comes before its first row, its footer
// after its last.
class ReportGroup {
 public:
  QString Name;
  QString FieldName;                                        // key: this field's value...
  std::function<QVariant(const DataSource&, int row)> Key;  // ...or a computed key
  ReportBand Header{ReportBandKind::GroupHeader};
  ReportBand Footer{ReportBandKind::GroupFooter};
  bool StartNewPage = false;            // each group after the first on a new page
  bool ReprintHeaderOnNewPage = false;  // header repeated on a page the group continues on
  QVariant KeyOf(const DataSource& data, int row) const;
};

class Report {
 public:
  Report();
  ~Report();

  QString Title;  // document title (PDF metadata)
  QPageSize PageSize{QPageSize::A4};
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  QMarginsF Margins{10, 10, 10, 10};  // mm
  QPointer<DataSource> Data;
  QDateTime PrintedAt;  // the date and time printed; now when not set
  NumberFormatSettings NumberFormat;
  bool PageHeaderOnFirstPage = true;
  bool PageFooterOnLastPage = true;
  bool PrintIfEmpty = true;     // without rows the report still has its page with headers
  bool ShowPrintDialog = true;  // printing from a preview asks for the printer first

  ReportBand TitleBand{ReportBandKind::Title};
  ReportBand PageHeader{ReportBandKind::PageHeader};
  ReportBand ColumnHeader{ReportBandKind::ColumnHeader};
  ReportBand Detail{ReportBandKind::Detail};
  ReportBand Summary{ReportBandKind::Summary};
  ReportBand PageFooter{ReportBandKind::PageFooter};
  ReportGroup* AddGroup(const QString& field = {});
  const std::vector<std::unique_ptr<ReportGroup>>& Groups() const { return groups_; }

  std::function<void(Report&)> BeforePrint;  // runs when the layout starts

  // Page size in mm with the orientation applied.
  QSizeF PageSizeMm() const;

  // Lays the report out (again); the page count is known afterwards.
  void Prepare();
  int PageCount();
  // Texts of one page, top to bottom (for checks without a PDF reader).
  QStringList PageTexts(int page);

  // Draws page (from 1) with a painter whose device has the given resolution; the painter's
  // origin is the paper's top left corner.
  void RenderPage(QPainter& painter, int page, qreal dpiX, qreal dpiY);
  QImage PageImage(int page, qreal dpi);

  // A row whose detail band was left out by its BeforePrint (aggregates leave it out too).
  bool RowSkipped(int row) const { return row >= 0 && row < int(skipped_.size()) && skipped_[row]; }

  // Output. Errors raise Exception.
  void PrintToDevice(QPagedPaintDevice& device);
  void Print(QPrinter& printer);
  void PrintToPdf(const QString& path);

 private:
  struct Placed {
    ReportBand* band;
    qreal y, height;
    ReportContext ctx;
  };
  struct Page {
    std::vector<Placed> items;
    int firstRow = -1, lastRow = -1;
  };
  friend class Layouter;
  std::vector<std::unique_ptr<ReportGroup>> groups_;
  std::vector<Page> pages_;
  std::vector<bool> skipped_;
  bool prepared_ = false;
};

// Height a text needs (mm) in a width (mm) with a font, wrapped or not.
qreal TextHeightMm(const QString& text, const QFont& font, qreal widthMm, bool wrap);
