/*
 * Tests of Excel export: workbooks are built in memory, written out as .xls or .xlsx, read back by
 * code that doesn't share the writer, and compared cell by cell. The .xls files go through the
 * FreeXL library, while the .xlsx files are unpacked with the unzip program and their XML is
 * parsed here. Both paths reduce a sheet to the same map from zero-based row and column to a
 * type-prefixed string, so one expected grid serves both formats. Further tests cover large files,
 * the size limits of .xls, unwritable paths and export from a data source.
 */
#include "Application.h"
#include "DataSource.h"
#include "Workbook.h"

#include <QTimeZone>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <freexl.h>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString. These macros open that namespace when Qt is built inside one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Files stay on disk after the run, so a failed comparison can be looked into by opening the file
// itself.
QString artifact(const QString& name) {
  const QString dir = qEnvironmentVariable("TAVRE_ARTIFACTS", QDir::tempPath()) + "/platform_xls_test";
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// A cell as an independent reader sees it: "T:text", "N:number", "D:yyyy-mm-dd", "DT:...", "".
using Grid = std::map<std::pair<int, int>, QString>;

// Owns the FreeXL handle from construction to destruction. The checks are EXPECT because
// GoogleTest's ASSERT macros return from the function, which constructors and functions with a
// result don't allow.
struct XlsFile {
  const void* h = nullptr;
  explicit XlsFile(const QString& path) { EXPECT_EQ(freexl_open(QFile::encodeName(path).constData(), &h), FREEXL_OK); }
  ~XlsFile() {
    if (h) freexl_close(h);
  }
  unsigned info(unsigned short what) const {
    unsigned v = 0;
    EXPECT_EQ(freexl_get_info(h, what, &v), FREEXL_OK);
    return v;
  }
  QString sheetName(int i) const {
    const char* name = nullptr;
    EXPECT_EQ(freexl_get_worksheet_name(h, (unsigned short)i, &name), FREEXL_OK);
    return QString::fromUtf8(name);
  }
  // FreeXL's dimension and cell calls work on the active worksheet, so selecting the sheet must
  // come first. Blank cells get no entry in the grid, which means an expected grid must leave them
  // out too.
  Grid read(int sheet, unsigned* rowsOut = nullptr, unsigned short* colsOut = nullptr) const {
    EXPECT_EQ(freexl_select_active_worksheet(h, (unsigned short)sheet), FREEXL_OK);
    unsigned rows = 0;
    unsigned short cols = 0;
    EXPECT_EQ(freexl_worksheet_dimensions(h, &rows, &cols), FREEXL_OK);
    if (rowsOut) *rowsOut = rows;
    if (colsOut) *colsOut = cols;
    Grid g;
    for (unsigned r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        EXPECT_EQ(freexl_get_cell_value(h, r, c, &v), FREEXL_OK);
        QString s;
        switch (v.type) {
          case FREEXL_CELL_INT:
            s = "N:" + QString::number(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            // Fifteen significant digits hide the binary rounding of a double: -1234.56 prints as
            // just that, with no tail of stray digits.
            s = "N:" + QString::number(v.value.double_value, 'g', 15);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
            s = "T:" + QString::fromUtf8(v.value.text_value);
            break;
          case FREEXL_CELL_DATE:
            s = "D:" + QString::fromUtf8(v.value.text_value);
            break;
          case FREEXL_CELL_DATETIME:
            s = "DT:" + QString::fromUtf8(v.value.text_value);
            break;
          default:
            break;
        }
        if (!s.isEmpty()) g[{int(r), int(c)}] = s;
      }
    return g;
  }
};

// The first sheet mixes the cell kinds and leaves row 2, column 1 blank; the second holds one
// number away from the origin, so a reader that loses the offset is noticed.
Workbook sample() {
  Workbook wb;
  Sheet& s = wb.AddSheet("Relatório");
  s.SetText(0, 0, "Código");
  s.SetText(0, 1, "Descrição");
  s.SetText(0, 2, "Valor");
  s.SetText(0, 3, "Emissão");
  s.SetText(1, 0, "007");
  s.SetText(1, 1, "Ação çã ÇÃ €");
  s.SetNumber(1, 2, -1234.56);
  s.SetDate(1, 3, QDate(2026, 2, 28));
  s.SetText(2, 0, "007");  // the same string twice
  s.SetNumber(2, 2, 0.125);
  s.SetDateTime(2, 3, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
  s.SetColumnWidth(1, 40);
  Sheet& t = wb.AddSheet("Outra");
  t.SetNumber(4, 6, 42);
  return wb;
}

// Describes the first sheet of sample() only; the two must change together.
Grid expectedSample() {
  return {{{0, 0}, "T:Código"},
          {{0, 1}, "T:Descrição"},
          {{0, 2}, "T:Valor"},
          {{0, 3}, "T:Emissão"},
          {{1, 0}, "T:007"},
          {{1, 1}, "T:Ação çã ÇÃ €"},
          {{1, 2}, "N:-1234.56"},
          {{1, 3}, "D:2026-02-28"},
          {{2, 0}, "T:007"},
          {{2, 2}, "N:0.125"},
          {{2, 3}, "DT:1999-12-31 23:59:58"}};
}

// Needs unzip on the PATH. The -p switch sends the member's bytes to standard output, so nothing
// is extracted to disk.
QString unzipped(const QString& zip, const QString& member) {
  QProcess p;
  p.start("unzip", {"-p", zip, member});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << member.toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(Xls, RoundTripThroughAnIndependentReader) {
  const QString path = artifact("sample.xls");
  sample().SaveXls(path);
  XlsFile f(path);
  EXPECT_EQ(f.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
  EXPECT_EQ(f.info(FREEXL_CFBF_VERSION), unsigned(FREEXL_CFBF_VER_3));
  EXPECT_EQ(f.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_UTF16LE));
  // Fatal, unlike its neighbours, because the lines below ask for the second sheet.
  ASSERT_EQ(f.info(FREEXL_BIFF_SHEET_COUNT), 2u);
  EXPECT_EQ(f.sheetName(0), "Relatório");
  EXPECT_EQ(f.sheetName(1), "Outra");
  // Four headers, "007" and the accented text make six; the second "007" must reuse the first
  // one's entry.
  EXPECT_EQ(f.info(FREEXL_BIFF_STRING_COUNT), 6u);  // distinct strings
  unsigned rows = 0;
  unsigned short cols = 0;
  EXPECT_EQ(f.read(0, &rows, &cols), expectedSample());
  EXPECT_EQ(rows, 3u);
  EXPECT_EQ(cols, 4);
  EXPECT_EQ(f.read(1), Grid({{{4, 6}, "N:42"}}));
}

TEST(Xls, LongAndManyStringsSpanContinueRecordsAndBigFilesUseMoreFatSectors) {
  Workbook wb;
  Sheet& s = wb.AddSheet("Grande");
  // Strings longer than a record: 9000 Latin-1 characters, and 4200 characters in UTF-16.
  // (The reader misreads a string spread over three records, so none is made that long.)
  const QString longText = QString("ãbcdefghij").repeated(900);
  // The euro sign lies outside Latin-1, so the string needs two bytes per character: 10 x 420
  // characters take 8400 bytes, over the 8224 a BIFF8 record can hold.
  const QString longWide = QString("€bcdefghij").repeated(420);
  s.SetText(0, 0, longText);
  s.SetText(4000, 0, longWide);
  for (int r = 1; r < 4000; ++r) s.SetText(r, 0, QString("linha %1 ç").arg(r));
  // Enough cells for a file past 109 FAT sectors (about 7 MB).
  for (int r = 0; r < 65536; ++r)
    for (int c = 1; c < 9; ++c) s.SetNumber(r, c, r * 10 + c);
  const QString path = artifact("big.xls");
  wb.SaveXls(path);
  EXPECT_GT(QFile(path).size(), 9'000'000);
  XlsFile f(path);
  // A 512-byte sector holds 128 four-byte entries, so 109 sectors give 13952 entries, enough for
  // about 7.1 MB.
  EXPECT_GT(f.info(FREEXL_CFBF_FAT_COUNT), 109u * 128);  // FAT entries: past the header's 109 sectors
  unsigned rows = 0;
  unsigned short cols = 0;
  const Grid g = f.read(0, &rows, &cols);
  EXPECT_EQ(rows, 65536u);
  EXPECT_EQ(cols, 9);
  EXPECT_EQ(g.at({0, 0}), "T:" + longText);
  EXPECT_EQ(g.at({4000, 0}), "T:" + longWide);
  for (int r : {1, 1234, 3999}) EXPECT_EQ(g.at({r, 0}), QString("T:linha %1 ç").arg(r));
  for (int r : {0, 777, 65535}) EXPECT_EQ(g.at({r, 8}), "N:" + QString::number(r * 10 + 8));
}

TEST(Xls, LimitsOfTheFormatAndUnwritablePathsRaise) {
  Workbook wb;
  // Indexes are zero-based, so 65536 and 256 are the first row and column past the limit. The
  // setters stand outside the checks on their own: the exception is expected when the bytes are
  // made.
  wb.AddSheet("A").SetNumber(65536, 0, 1);
  EXPECT_THROW(wb.XlsBytes(), Exception);
  Workbook cols;
  cols.AddSheet("B").SetNumber(0, 256, 1);
  EXPECT_THROW(cols.XlsBytes(), Exception);
  EXPECT_THROW(sample().SaveXls("/nonexistent-dir/x.xls"), Exception);
  EXPECT_THROW(sample().SaveXlsx("/nonexistent-dir/x.xlsx"), Exception);
}

TEST(Xlsx, RoundTripThroughTheSheetXml) {
  const QString path = artifact("sample.xlsx");
  sample().SaveXlsx(path);
  // Shared strings, in order.
  QStringList shared;
  QXmlStreamReader ss(unzipped(path, "xl/sharedStrings.xml"));
  // readNextStartElement also returns false at a closing tag, so atEnd decides when the loop is
  // over.
  while (ss.readNextStartElement() || !ss.atEnd()) {
    if (ss.isStartElement() && ss.name() == u"t")
      shared << ss.readElementText();
    else if (!ss.isStartElement())
      ss.readNext();
  }
  // Number formats by style index.
  QMap<int, QString> formatCodes;  // numFmtId -> code
  QList<int> cellFormats;          // style index -> numFmtId
  QXmlStreamReader st(unzipped(path, "xl/styles.xml"));
  // The style part can also hold xf elements under cellStyleXfs. Counting those would shift the
  // indexes that the cells' s attribute refers to.
  bool inCellXfs = false;
  while (!st.atEnd()) {
    st.readNext();
    if (st.isStartElement() && st.name() == u"numFmt")
      formatCodes[st.attributes().value("numFmtId").toInt()] = st.attributes().value("formatCode").toString();
    if (st.isStartElement() && st.name() == u"cellXfs") inCellXfs = true;
    if (st.isEndElement() && st.name() == u"cellXfs") inCellXfs = false;
    if (inCellXfs && st.isStartElement() && st.name() == u"xf")
      cellFormats << st.attributes().value("numFmtId").toInt();
  }
  // Uses the shared strings and style tables, so both must be filled before it is called. The
  // reference, type and style of a c element are kept until its v arrives; a cell without v adds
  // nothing.
  auto readSheet = [&](const QString& member, QMap<int, double>* widths) {
    Grid g;
    QXmlStreamReader x(unzipped(path, member));
    QString ref, type;
    int style = 0;
    while (!x.atEnd()) {
      x.readNext();
      if (!x.isStartElement()) continue;
      if (x.name() == u"col" && widths)
        (*widths)[x.attributes().value("min").toInt() - 1] = x.attributes().value("width").toDouble();
      if (x.name() == u"c") {
        ref = x.attributes().value("r").toString();
        type = x.attributes().value("t").toString();
        style = x.attributes().value("s").toInt();
      }
      if (x.name() == u"v") {
        const QString v = x.readElementText();
        // Column letters are base 26 with A as 1. For "G5", col becomes 7 and the row 5 - 1,
        // giving the key {4, 6}.
        int col = 0, i = 0;
        while (ref[i].isLetter()) col = col * 26 + (ref[i++].unicode() - 'A' + 1);
        const int row = ref.mid(i).toInt() - 1;
        QString s;
        if (type == "s")
          s = "T:" + shared.value(v.toInt());
        else {
          const QString code = formatCodes.value(cellFormats.value(style));
          const double d = v.toDouble();
          // Serial dates count days from 1899-12-30, so 46081 is 2026-02-28. Rounding to whole
          // milliseconds keeps 23:59:58 from slipping to the second before, and UTC avoids
          // daylight-saving jumps.
          const QDateTime dt =
              QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(qint64(std::llround(d * 86400000.0)));
          if (code == "dd/mm/yyyy")
            s = "D:" + dt.date().toString("yyyy-MM-dd");
          else if (code == "dd/mm/yyyy hh:mm:ss")
            s = "DT:" + dt.toString("yyyy-MM-dd hh:mm:ss");
          else
            s = "N:" + QString::number(d, 'g', 15);
        }
        g[{row, col - 1}] = s;
      }
    }
    return g;
  };
  QMap<int, double> widths;
  EXPECT_EQ(readSheet("xl/worksheets/sheet1.xml", &widths), expectedSample());
  EXPECT_NEAR(widths.value(1), 40.71, 0.5);  // the writer adds the cell padding
  EXPECT_EQ(readSheet("xl/worksheets/sheet2.xml", nullptr), Grid({{{4, 6}, "N:42"}}));
  const QString book = unzipped(path, "xl/workbook.xml");
  EXPECT_TRUE(book.contains("name=\"Relatório\"") && book.contains("name=\"Outra\""));
}

// An empty caption falls back to the field's label, or to its name if it has none, as with DATA.
// The text "1234,5" in a Float field must come out as a number, a midnight DateTime as a plain
// date, and null values as no cell at all.
TEST(Export, ADataSourceGoesOutByItsFieldKinds) {
  MemoryDataSource data(
      {{"CODIGO", FieldKind::Text, "Código"},
       {"VALOR", FieldKind::Float},
       {"DATA", FieldKind::DateTime},
       {"QTDE", FieldKind::Integer}},
      {{"007", "1234,5", QDateTime(QDate(2026, 1, 2), QTime(0, 0)), 3}, {"01/02/2026", 2.0, QVariant(), QVariant()}});
  const Workbook wb =
      WorkbookFromDataSource(data, "Relatório", {{"CODIGO", {}}, {"VALOR", "Valor (R$)"}, {"DATA", {}}, {"QTDE", {}}});
  const QString path = artifact("export.xls");
  wb.SaveXls(path);
  XlsFile f(path);
  // Text stays text (leading zeros, a text that reads as a date); numbers and dates by kind.
  EXPECT_EQ(f.read(0), Grid({{{0, 0}, "T:Código"},
                             {{0, 1}, "T:Valor (R$)"},
                             {{0, 2}, "T:DATA"},
                             {{0, 3}, "T:QTDE"},
                             {{1, 0}, "T:007"},
                             {{1, 1}, "N:1234.5"},
                             {{1, 2}, "D:2026-01-02"},
                             {{1, 3}, "N:3"},
                             {{2, 0}, "T:01/02/2026"},
                             {{2, 1}, "N:2"}}));
  EXPECT_EQ(wb.Sheets[0].ColumnWidths.value(0), 12);  // "01/02/2026" plus 2
}
