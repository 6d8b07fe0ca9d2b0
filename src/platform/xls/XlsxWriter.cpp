// .xlsx through libxlsxwriter.
#include "Workbook.h"

#include "Application.h"
#include "PlatformTexts.h"

#include <xlsxwriter.h>

namespace {

lxw_datetime toLxw(double serial) {
  const QDate base(1899, 12, 30);
  const qint64 days = qint64(std::floor(serial));
  const QDate d = base.addDays(days);
  const double secs = (serial - double(days)) * 86400.0;
  lxw_datetime t{};
  t.year = d.year();
  t.month = d.month();
  t.day = d.day();
  const int whole = int(std::floor(secs + 0.0005));
  t.hour = whole / 3600;
  t.min = (whole / 60) % 60;
  t.sec = whole % 60;
  return t;
}

}  // namespace

void Workbook::SaveXlsx(const QString& path) const {
  const QByteArray file = path.toLocal8Bit();
  lxw_workbook* wb = workbook_new(file.constData());
  if (!wb) throw Exception(platformTexts().FileNotCreated.arg(path));
  lxw_format* dateFmt = workbook_add_format(wb);
  format_set_num_format(dateFmt, "dd/mm/yyyy");
  lxw_format* dateTimeFmt = workbook_add_format(wb);
  format_set_num_format(dateTimeFmt, "dd/mm/yyyy hh:mm:ss");
  QString failure;
  for (const Sheet& s : Sheets) {
    const QByteArray name = s.Name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.isEmpty() ? nullptr : name.constData());
    if (!ws) {
      failure = platformTexts().InvalidSheetName.arg(s.Name);
      break;
    }
    for (auto it = s.ColumnWidths.begin(); it != s.ColumnWidths.end(); ++it)
      worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    for (const auto& [key, cell] : s.Cells()) {
      const lxw_row_t r = lxw_row_t(key.first);
      const lxw_col_t c = lxw_col_t(key.second);
      lxw_error err = LXW_NO_ERROR;
      switch (cell.type) {
        case SheetCell::Text: {
          const QByteArray t = cell.text.toUtf8();
          err = worksheet_write_string(ws, r, c, t.constData(), nullptr);
          break;
        }
        case SheetCell::Number:
          err = worksheet_write_number(ws, r, c, cell.number, nullptr);
          break;
        case SheetCell::Date:
        case SheetCell::DateTime: {
          lxw_datetime dt = toLxw(cell.number);
          err = worksheet_write_datetime(ws, r, c, &dt, cell.type == SheetCell::Date ? dateFmt : dateTimeFmt);
          break;
        }
        case SheetCell::Empty:
          break;
      }
      if (err != LXW_NO_ERROR && failure.isEmpty())
        failure =
            platformTexts().CellNotWritten.arg(key.first).arg(key.second).arg(QString::fromUtf8(lxw_strerror(err)));
    }
  }
  const lxw_error closed = workbook_close(wb);
  if (!failure.isEmpty()) throw Exception(failure);
  if (closed != LXW_NO_ERROR)
    throw Exception(platformTexts().FileNotWritten.arg(path, QString::fromUtf8(lxw_strerror(closed))));
}
