#pragma once
// Spreadsheets written as .xlsx (through libxlsxwriter) or as .xls (BIFF8 in a compound
// file, written here): sheets of text, numbers and dates, with column widths.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

class DataSource;
class TDBGrid;

struct SheetCell {
  enum Type { Empty, Text, Number, Date, DateTime };
  Type type = Empty;
  QString text;
  double number = 0;  // numbers; dates as the spreadsheet's day serial
};

class Sheet {
 public:
  explicit Sheet(const QString& name = QStringLiteral("Sheet1")) : Name(name) {}
  QString Name;

  void SetText(int row, int col, const QString& text);
  void SetNumber(int row, int col, double value);
  void SetDate(int row, int col, const QDate& date);
  // A date with its time of day (shown with the time).
  void SetDateTime(int row, int col, const QDateTime& value);
  // By the value's type: numbers, dates, date-times, text; NULL leaves the cell empty.
  void SetValue(int row, int col, const QVariant& value);
  // Width in characters.
  void SetColumnWidth(int col, double chars) { ColumnWidths[col] = chars; }

  QMap<int, double> ColumnWidths;
  const std::map<std::pair<int, int>, SheetCell>& Cells() const { return cells_; }
  int RowCount() const;     // last used row + 1
  int ColumnCount() const;  // last used column + 1

 private:
  std::map<std::pair<int, int>, SheetCell> cells_;
};

// Day serial of the spreadsheet date system (days since 30/12/1899, time as a fraction).
double SpreadsheetSerial(const QDateTime& value);

class Workbook {
 public:
  std::vector<Sheet> Sheets;
  Sheet& AddSheet(const QString& name);

  // Both raise Exception when the file cannot be written or a limit of the format is passed
  // (.xls: 65536 rows, 256 columns, 32767 characters a cell).
  void SaveXlsx(const QString& path) const;
  void SaveXls(const QString& path) const;
  // The .xls file's bytes.
  QByteArray XlsBytes() const;
};

// Column of an export: a field and its title (the field's display label when empty).
struct ExportColumn {
  QString FieldName;
  QString Title;
};

// Every row of a data source on one sheet: a title row, then the values by the fields'
// kinds (numbers as numbers, dates as dates, the rest as text). No columns: every field.
Workbook WorkbookFromDataSource(const DataSource& data, const QString& sheetName,
                                const QVector<ExportColumn>& columns = {});
// The visible columns of a grid, with their titles.
Workbook WorkbookFromGrid(const TDBGrid& grid, const QString& sheetName);
