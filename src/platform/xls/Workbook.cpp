#include "Workbook.h"

#include "Application.h"
#include "PlatformTexts.h"
#include "DBGrid.h"
#include "DataSource.h"

#include <algorithm>

void Sheet::SetText(int row, int col, const QString& text) {
  SheetCell c;
  c.type = SheetCell::Text;
  c.text = text;
  cells_[{row, col}] = c;
}

void Sheet::SetNumber(int row, int col, double value) {
  SheetCell c;
  c.type = SheetCell::Number;
  c.number = value;
  cells_[{row, col}] = c;
}

void Sheet::SetDate(int row, int col, const QDate& date) {
  SheetCell c;
  c.type = SheetCell::Date;
  c.number = SpreadsheetSerial(QDateTime(date, QTime(0, 0)));
  cells_[{row, col}] = c;
}

void Sheet::SetDateTime(int row, int col, const QDateTime& value) {
  SheetCell c;
  c.type = SheetCell::DateTime;
  c.number = SpreadsheetSerial(value);
  cells_[{row, col}] = c;
}

void Sheet::SetValue(int row, int col, const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    cells_.erase({row, col});
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      SetNumber(row, col, v.toDouble());
      break;
    case QMetaType::QDate:
      SetDate(row, col, v.toDate());
      break;
    case QMetaType::QDateTime:
      if (v.toDateTime().time() == QTime(0, 0))
        SetDate(row, col, v.toDate());
      else
        SetDateTime(row, col, v.toDateTime());
      break;
    default:
      SetText(row, col, v.toString());
  }
}

int Sheet::RowCount() const {
  int n = 0;
  for (const auto& [key, cell] : cells_) n = std::max(n, key.first + 1);
  return n;
}

int Sheet::ColumnCount() const {
  int n = 0;
  for (const auto& [key, cell] : cells_) n = std::max(n, key.second + 1);
  for (auto it = ColumnWidths.begin(); it != ColumnWidths.end(); ++it) n = std::max(n, it.key() + 1);
  return n;
}

double SpreadsheetSerial(const QDateTime& value) {
  const qint64 days = QDate(1899, 12, 30).daysTo(value.date());
  return double(days) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

Sheet& Workbook::AddSheet(const QString& name) {
  Sheets.emplace_back(name);
  return Sheets.back();
}

Workbook WorkbookFromDataSource(const DataSource& data, const QString& sheetName,
                                const QVector<ExportColumn>& columns) {
  QVector<ExportColumn> cols = columns;
  if (cols.isEmpty())
    for (int f = 0; f < data.FieldCount(); ++f) cols.push_back({data.FieldName(f), {}});
  Workbook wb;
  Sheet& s = wb.AddSheet(sheetName);
  for (int c = 0; c < cols.size(); ++c) {
    const int f = data.FieldIndex(cols[c].FieldName);
    const QString title = !cols[c].Title.isEmpty() ? cols[c].Title : f >= 0 ? data.DisplayLabel(f) : cols[c].FieldName;
    s.SetText(0, c, title);
    int width = int(title.size());
    if (f < 0) continue;
    const FieldKind kind = data.Kind(f);
    const int rows = data.RecordCount();
    for (int r = 0; r < rows; ++r) {
      QVariant v = data.ValueAt(r, f);
      QString text;
      if (v.isValid() && !v.isNull()) {
        // Numbers and dates by the field's kind, whatever the value's own type.
        if (kind == FieldKind::Float || kind == FieldKind::Integer) {
          bool ok = false;
          const double d = v.typeId() == QMetaType::QString ? QString(v.toString()).replace(u',', u'.').toDouble(&ok)
                                                            : (ok = true, v.toDouble());
          if (ok) v = d;
        } else if (kind == FieldKind::Date) {
          v = v.toDate();
        } else if (kind == FieldKind::DateTime) {
          v = v.toDateTime();
        } else {
          v = text = data.TextAt(r, f);
        }
      }
      s.SetValue(r + 1, c, v);
      if (text.isNull()) text = data.TextAt(r, f);
      width = std::max<int>(width, int(text.size()));
    }
    s.SetColumnWidth(c, std::min(width + 2, 80));
  }
  return wb;
}

Workbook WorkbookFromGrid(const TDBGrid& grid, const QString& sheetName) {
  QVector<ExportColumn> cols;
  const auto visible = grid.VisibleColumns();
  for (int c = 0; c < visible.size(); ++c) cols.push_back({visible[c].FieldName, grid.ColumnTitle(c)});
  if (!grid.GetDataSource()) throw Exception(platformTexts().GridWithoutData);
  return WorkbookFromDataSource(*grid.GetDataSource(), sheetName, cols);
}
