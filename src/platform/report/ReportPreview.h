#pragma once
// Preview of a report: its pages as pictures, one at a time, with navigation and zoom.

#include <QPointer>
#include <QScrollArea>

class QLabel;
class Report;

class ReportPreview : public QScrollArea {
  Q_OBJECT
 public:
  enum ZoomMode { PageWidth, WholePage, Percentage };

  explicit ReportPreview(QWidget* parent = nullptr, const QString& name = {});

  // Lays the report out and shows its first page. The report must outlive the preview's use.
  void SetReport(Report* report);
  Report* GetReport() const { return report_; }

  int PageNo() const { return page_; }
  int PageCount() const;
  void First();
  void Prior();
  void Next();
  void Last();
  // Goes to a page; numbers out of range are clamped.
  void GoToPage(int page);

  void SetZoomMode(ZoomMode mode);
  void SetZoomPercent(int percent);
  ZoomMode Zoom() const { return zoomMode_; }
  int ZoomPercent() const { return zoomPercent_; }
  // Resolution the page is drawn at for the current zoom.
  qreal CurrentDpi() const;

  QString StatusText() const;
  // The picture of the page on show.
  QImage CurrentPicture() const { return picture_; }

  // Prints through the dialog service's print dialog (when asked) on a printer.
  bool Print(bool showDialog = true);

 signals:
  void PageChanged(int page);
  void StatusChanged(const QString& status);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void render();
  QPointer<QObject> guard_;
  Report* report_ = nullptr;
  QLabel* pageLabel_;
  QImage picture_;
  int page_ = 0;
  ZoomMode zoomMode_ = PageWidth;
  int zoomPercent_ = 100;
};
