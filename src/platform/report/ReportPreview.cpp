#include "ReportPreview.h"

#include "Dialogs.h"
#include "PlatformTexts.h"
#include "Report.h"

#include <QLabel>
#include <QPrinter>
#include <QScrollBar>

ReportPreview::ReportPreview(QWidget* parent, const QString& name) : QScrollArea(parent), pageLabel_(new QLabel) {
  setObjectName(name);
  pageLabel_->setAlignment(Qt::AlignCenter);
  pageLabel_->setBackgroundRole(QPalette::Window);
  setWidget(pageLabel_);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Window);
}

void ReportPreview::SetReport(Report* report) {
  report_ = report;
  page_ = 0;
  if (report_) {
    report_->Prepare();
    page_ = report_->PageCount() > 0 ? 1 : 0;
  }
  render();
  emit PageChanged(page_);
  emit StatusChanged(StatusText());
}

int ReportPreview::PageCount() const { return report_ ? report_->PageCount() : 0; }

void ReportPreview::GoToPage(int page) {
  const int count = PageCount();
  if (count == 0) return;
  page = std::clamp(page, 1, count);
  if (page == page_) return;
  page_ = page;
  render();
  emit PageChanged(page_);
  emit StatusChanged(StatusText());
}

void ReportPreview::First() { GoToPage(1); }
void ReportPreview::Prior() { GoToPage(page_ - 1); }
void ReportPreview::Next() { GoToPage(page_ + 1); }
void ReportPreview::Last() { GoToPage(PageCount()); }

void ReportPreview::SetZoomMode(ZoomMode mode) {
  zoomMode_ = mode;
  render();
}

void ReportPreview::SetZoomPercent(int percent) {
  zoomMode_ = Percentage;
  zoomPercent_ = std::clamp(percent, 5, 800);
  render();
}

qreal ReportPreview::CurrentDpi() const {
  const qreal screen = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
  if (!report_) return screen;
  const QSizeF mm = report_->PageSizeMm();
  const QSize room = viewport()->size() - QSize(20, 20);
  const qreal byWidth = room.width() / (mm.width() / 25.4);
  const qreal byHeight = room.height() / (mm.height() / 25.4);
  switch (zoomMode_) {
    case PageWidth:
      return std::max<qreal>(10, byWidth);
    case WholePage:
      return std::max<qreal>(10, std::min(byWidth, byHeight));
    case Percentage:
      return screen * zoomPercent_ / 100.0;
  }
  return screen;
}

QString ReportPreview::StatusText() const {
  if (page_ == 0) return QString();
  return platformTexts().PageOfPages.arg(page_).arg(PageCount());
}

void ReportPreview::render() {
  if (!report_ || page_ == 0) {
    picture_ = QImage();
    pageLabel_->clear();
    pageLabel_->resize(0, 0);
    return;
  }
  picture_ = report_->PageImage(page_, CurrentDpi());
  pageLabel_->setPixmap(QPixmap::fromImage(picture_));
  pageLabel_->resize(picture_.size());
}

void ReportPreview::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  if (zoomMode_ != Percentage) render();
}

bool ReportPreview::Print(bool showDialog) {
  if (!report_) return false;
  QPrinter printer(QPrinter::HighResolution);
  if (showDialog && !Dialogs().PrintSetup(printer)) return false;
  report_->Print(printer);
  return true;
}
