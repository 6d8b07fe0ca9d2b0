#pragma once

// The slip print forms as band reports: the four parts of a slip (delivery receipt, payer's
// receipt, registration sheet, clearing slip) laid out on an A4 page from element tables in
// pixels of a 96-per-inch grid, and the elements found by name for the filling routines.

#include "Report.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class MemoryDataSource;

// A text element of a slip form; a label whose text the filling routine may write.
class SlipText : public ReportLabel {};

class SlipForm {
  // Declared first: the band references below refer into the report.
  QString m_className;
  Report m_report;

 public:
  explicit SlipForm(const QString& className);
  virtual ~SlipForm();
  SlipForm(const SlipForm&) = delete;
  SlipForm& operator=(const SlipForm&) = delete;

  QString ClassName() const { return m_className; }
  Report& Rep() { return m_report; }

  // The four parts, in print order.
  ReportBand& QRBandComprovanteEntrega;  // delivery receipt (title band)
  ReportBand& QRSubDetail1;              // payer's receipt
  ReportBand& QRFichaRegistro;           // registration sheet
  ReportBand& bandDetalhe;               // clearing slip

  // The printer of the report's printer settings; empty: the system's default printer.
  QString PrinterName;

  // Named elements; null when the form has no element of that name.
  SlipText* Text(const QString& name) const;
  ReportImage* Image(const QString& name) const;
  ReportElement* Element(const QString& name) const;
  // Sets a text element's text when the form has it.
  void SetText(const QString& name, const QString& text);
  // Sets visibility when the form has the element.
  void SetVisible(const QString& name, bool visible);

  // The picture the clearing slip's bar-code element draws.
  QImage CodigoBarras;
  // Before-print handler of the clearing slip: repaints the bar code (the band prints).
  void bandDetalheBeforePrint(ReportBand& Sender, bool& PrintBand);

  // ---- building (pixels of the design grid)
  struct TextRow {
    const char* name;  // null: a fixed caption without a name
    int x, y, w, h;
    int size;
    bool bold;
    char align;  // 'L', 'C', 'R'
    const char* text;
  };
  SlipText* AddText(ReportBand& band, const TextRow& row);
  SlipText* AddText(ReportBand& band, const QString& name, int x, int y, int w, int h, int size, bool bold, char align,
                    const QString& text);
  void AddRule(ReportBand& band, int x1, int y1, int x2, int y2);
  void AddCutLine(ReportBand& band, int y);
  ReportImage* AddLogo(ReportBand& band, const QString& name, const QString& bankCode, int x, int y, int w, int h,
                       bool stretch = true);
  ReportBarCode* AddBarCode(ReportBand& band, int x, int y, int w, int h);
  void SetBandHeight(ReportBand& band, int px);

  // Box grid of a lower part: eleven horizontal rule heights (y of the rows below the top,
  // the four right-column-only rows at indices 5 to 8) and the x of the verticals in the
  // two document rows (row 1: xs1, row 2: xs2).
  void AddGrid(ReportBand& band, const int (&ys)[11], const std::vector<int>& xs1, const std::vector<int>& xs2);

  // Logo picture of a bank: the short name of its print rules in a frame (the trademark
  // pictures are not ours).
  static QImage LogoPicture(const QString& bankCode);

 protected:
  void Register(ReportElement* e, const QString& name);

 private:
  std::unique_ptr<MemoryDataSource> m_row;
  QHash<QString, ReportElement*> m_byName;
};

// Millimetres of a rectangle in design pixels (96 per inch).
QRectF SlipPx(qreal x, qreal y, qreal w, qreal h);
