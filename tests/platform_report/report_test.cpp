/*
 * Builds reports from in-memory rows and checks what they print, reading it back as PDF text, as
 * per-page text lists and as pixels of a rendered page. documents() makes rows in state order and
 * buildBook() lays a grouped, totalled layout over them; most report tests then adjust that layout
 * before asking for pages. The expected strings and list positions depend on the order in which
 * buildBook() adds its items. The QObject that owns the rows is declared before the report, so the
 * rows outlive it. PDF checks run the command line tools pdftotext and pdfinfo, which must be on
 * the path.
 */
#include "Dialogs.h"
#include "DisplayFormat.h"
#include "Report.h"
#include "ReportPreview.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

// Gtest finds PrintTo by argument-dependent lookup, so it has to sit in QString's own namespace,
// which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Gives each test its own folder under TAVRE_ARTIFACTS, or under the temp directory when that is
// not set, so the PDFs can be opened after a run. mkpath succeeds when the folder already exists.
QString artifactDir(const char* test) {
  const QString root = qEnvironmentVariable("TAVRE_ARTIFACTS", QDir::tempPath());
  const QString dir = root + "/platform_report_test/" + test;
  QDir().mkpath(dir);
  return dir;
}

// pdftotext of one page (or all with page 0).
QString pdfText(const QString& pdf, int page = 0) {
  // -layout keeps items of one printed row on one text line; the patterns that join columns with
  // \s+ need that.
  QStringList args{"-layout"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  // The final "-" sends the text to standard output, where it is read below instead of from a
  // file.
  args << pdf << "-";
  QProcess p;
  p.start("pdftotext", args);
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Documents of three states; values chosen so the sums are easy to check.
MemoryDataSource* documents(QObject* parent, int perState) {
  // The document number runs on across states: with 40 per state MS has 1 to 40, MT 41 to 80 and
  // SP 81 to 120. Values are 1000.5, 2001 and 3001.5 by state. The day restarts with each state
  // and wraps after 28.
  auto* data = new MemoryDataSource(parent);
  QVector<QVector<QVariant>> rows;
  const QStringList states{"MS", "MT", "SP"};
  int doc = 1;
  for (const QString& uf : states)
    for (int i = 0; i < perState; ++i, ++doc)
      rows.push_back({uf, QString("DOC%1").arg(doc, 4, 10, QChar('0')), 1000.5 * (states.indexOf(uf) + 1),
                      QDate(2026, 1, 1 + i % 28)});
  data->SetData({{"UF", FieldKind::Text},
                 {"DOCUMENTO", FieldKind::Text},
                 {"VALOR", FieldKind::Float},
                 {"EMISSAO", FieldKind::Date}},
                rows);
  return data;
}

// Rectangles are x, y, width and height in millimetres inside their band; 190 is the A4 width less
// two margins of 10. The caller keeps ownership of the data.
void buildBook(Report& r, DataSource* data) {
  r.Title = "Livro de teste";
  r.Data = data;
  // A fixed print time makes the footer date predictable: it must read 17/12/2026.
  r.PrintedAt = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0));
  r.PageHeader.Height = 12;
  r.PageHeader.AddLabel({0, 0, 120, 6}, "Relação de Documentos Fiscais");
  auto* pages = r.PageHeader.Add<ReportSystemText>({130, 0, 60, 6});
  pages->What = ReportSystemText::PageNofM;
  pages->Alignment = Qt::AlignRight | Qt::AlignVCenter;
  r.PageHeader.Add<ReportLine>({0, 11, 190, 0});
  r.ColumnHeader.Height = 6;
  r.ColumnHeader.AddLabel({0, 0, 40, 5}, "Documento");
  r.ColumnHeader.AddLabel({50, 0, 30, 5}, "Emissão");
  r.ColumnHeader.AddLabel({140, 0, 50, 5}, "Valor", Qt::AlignRight | Qt::AlignVCenter);
  ReportGroup* g = r.AddGroup("UF");
  g->Header.Height = 7;
  auto* title = g->Header.Add<ReportExprText>({0, 0, 100, 6});
  title->Expression = [](const ReportContext& c) { return "Estado " + c.Value("UF").toString(); };
  g->Footer.Height = 7;
  auto* ft = g->Footer.Add<ReportExprText>({0, 0, 100, 6});
  // The footer has to name the state that just ended, although the row that ends a group already
  // belongs to the next one.
  ft->Expression = [](const ReportContext& c) { return "Total do estado " + c.Value("UF").toString(); };
  // Func stays at its default, which sums: 40 rows of 1000.5 give 40.020,00 for MS.
  auto* sum = g->Footer.Add<ReportAggregate>({140, 0, 50, 6});
  sum->FieldName = "VALOR";
  sum->DisplayFormat = "#,##0.00";
  sum->Alignment = Qt::AlignRight | Qt::AlignVCenter;
  auto* count = g->Footer.Add<ReportAggregate>({100, 0, 30, 6});
  count->Func = Summary::Count;
  count->FieldName = "DOCUMENTO";
  // Quotes make the letters literal text, so a count of 40 prints as "40 docs".
  count->DisplayFormat = "0 \"docs\"";
  r.Detail.Height = 6;
  r.Detail.AddField({0, 0, 40, 6}, "DOCUMENTO");
  r.Detail.AddField({50, 0, 30, 6}, "EMISSAO", "dd/mm/yyyy");
  r.Detail.AddField({140, 0, 50, 6}, "VALOR", "#,##0.00", Qt::AlignRight | Qt::AlignVCenter);
  r.Summary.Height = 8;
  r.Summary.AddLabel({0, 0, 100, 6}, "Total geral");
  // The same kind of aggregate in the summary band runs over all groups: 40.020 + 80.040 + 120.060
  // = 240.120,00.
  auto* all = r.Summary.Add<ReportAggregate>({140, 0, 50, 6});
  all->FieldName = "VALOR";
  all->DisplayFormat = "#,##0.00";
  all->Alignment = Qt::AlignRight | Qt::AlignVCenter;
  r.PageFooter.Height = 8;
  auto* date = r.PageFooter.Add<ReportSystemText>({0, 2, 60, 5});
  date->What = ReportSystemText::Date;
  r.PageFooter.AddLabel({150, 2, 15, 5}, "Pag.:");
  r.PageFooter.Add<ReportSystemText>({165, 2, 25, 5})->What = ReportSystemText::PageNumber;
}

}  // namespace

TEST(DisplayFormat, NumbersAndDatesInTheOldNotation) {
  struct Case {
    const char* mask;
    double value;
    const char* text;
  };
  // In a mask the comma asks for thousands grouping and the point marks decimals, while the output
  // swaps the two signs. Semicolons split the mask into positive, negative and zero sections; -5
  // in its own section loses the minus and gets the parentheses. A value that rounds to zero, such
  // as -0.004, drops its sign too.
  const Case cases[] = {
      {"#,##0.00", 1234567.5, "1.234.567,50"},
      {"#,##0.00", -0.004, "0,00"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"0.##", 2.5, "2,5"},
      {"000", 7, "007"},
      {"Total:,0", 12345, "Total:12.345"},
      {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
      {"#,##0.00;;\"zero\"", 0, "zero"},
      {"0 \"docs\"", 3, "3 docs"},
      {"", 0.1, "0,1"},
      {"#", 0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.text) << c.mask;
  const QDateTime t(QDate(2026, 3, 5), QTime(7, 8, 9));
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", t), "05/03/2026");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", t), "05/03/2026 07:08:09");
  // Directly after hh, mm means minutes: 08 here, where the month would give 03.
  EXPECT_EQ(FormatDateTime("hh:mm", t), "07:08");
  EXPECT_EQ(FormatDateTime("d/m/yy", t), "5/3/26");
  // Without the quotes the d of "de" would be read as a day code.
  EXPECT_EQ(FormatDateTime("mmmm 'de' yyyy", t), "março de 2026");
}

TEST(Report, SeveralPagesToPdfWithRepeatedHeadersAndRightGroupFooters) {
  QObject owner;
  auto* data = documents(&owner, 40);  // 120 details: several A4 pages
  Report r;
  buildBook(r, data);
  const int pages = r.PageCount();
  ASSERT_GE(pages, 3);
  const QString pdf = artifactDir("SeveralPages") + "/book.pdf";
  r.PrintToPdf(pdf);
  const QString all = pdfText(pdf);
  // pdftotext ends every page with a form feed, so counting them counts the pages.
  EXPECT_EQ(all.count(QChar('\f')), pages);
  QStringList docsSeen;
  for (int p = 1; p <= pages; ++p) {
    const QString text = pdfText(pdf, p);
    SCOPED_TRACE(p);
    EXPECT_TRUE(text.contains("Relação de Documentos Fiscais"));
    EXPECT_TRUE(text.contains(QString("Page %1 of %2").arg(p).arg(pages)));
    EXPECT_TRUE(text.contains(QRegularExpression("Documento\\s+Emissão\\s+Valor")));
    EXPECT_TRUE(text.contains(QRegularExpression("17/12/2026\\s+Pag\\.:\\s+" + QString::number(p))));
    // The header comes before the first document of the page.
    const int firstDoc = text.indexOf("DOC");
    EXPECT_LT(text.indexOf("Documento"), firstDoc);
    for (const auto& m : QRegularExpression("DOC\\d{4}").globalMatch(text)) docsSeen << m.captured();
  }
  // Every detail printed once, in order: none lost or cut at a page break.
  QStringList expected;
  for (int i = 1; i <= 120; ++i) expected << QString("DOC%1").arg(i, 4, 10, QChar('0'));
  EXPECT_EQ(docsSeen, expected);
  // Group footers with the group's own count and sum, the summary with the whole sum.
  EXPECT_TRUE(all.contains(QRegularExpression("Total do estado MS\\s+40 docs\\s+40.020,00")));
  EXPECT_TRUE(all.contains(QRegularExpression("Total do estado MT\\s+40 docs\\s+80.040,00")));
  EXPECT_TRUE(all.contains(QRegularExpression("Total do estado SP\\s+40 docs\\s+120.060,00")));
  EXPECT_TRUE(all.contains(QRegularExpression("Total geral\\s+240.120,00")));
  // The search is case sensitive: "Estado MT" finds the group header, not the footer, which writes
  // "estado" in lower case.
  EXPECT_LT(all.indexOf("Total do estado MS"), all.indexOf("Estado MT"));
  EXPECT_LT(all.indexOf("DOC0080"), all.indexOf("Total do estado MT"));
  EXPECT_LT(all.indexOf("Total do estado MT"), all.indexOf("DOC0081"));
  EXPECT_TRUE(pdfText(pdf, pages).contains("Total geral"));
}

TEST(Report, GroupOptionsPageRowsAndBandSuppression) {
  QObject owner;
  auto* data = documents(&owner, 30);
  Report r;
  buildBook(r, data);
  // The report owns its groups; this pointer is valid as long as r lives.
  ReportGroup* g = r.Groups().front().get();
  g->StartNewPage = true;
  g->ReprintHeaderOnNewPage = true;
  // A page total in the footer: the rows of that page only.
  auto* pageSum = r.PageFooter.Add<ReportAggregate>({70, 2, 60, 5});
  pageSum->FieldName = "VALOR";
  pageSum->DisplayFormat = "\"Página: \"#,##0.00";
  // Details of a date are left out by their band's handler.
  r.Detail.BeforePrint = [](ReportBand&, const ReportContext& c, bool& print) {
    // Called before each detail row. A suppressed row also stays out of the page total, but the
    // summary still counts it.
    print = c.Value("EMISSAO").toDate() != QDate(2026, 1, 3);
  };
  const int pages = r.PageCount();
  int statesStarting = 0;
  double pageTotals = 0;
  for (int p = 1; p <= pages; ++p) {
    // Texts come in print order: 0 is the title, 1 the page count, 2 to 4 the column titles, 5 the
    // state header and 6 the first document. The ruled line adds no text.
    const QStringList t = r.PageTexts(p);
    SCOPED_TRACE(p);
    ASSERT_GE(t.size(), 5);
    // header, page count, column titles, then the (repeated) state header
    EXPECT_TRUE(t[5].startsWith("Estado ")) << t.join('|').toStdString();
    const QString first = t[6];
    if (first == "DOC0001" || first == "DOC0031" || first == "DOC0061") ++statesStarting;
    // A new group at the top of a page asks for the header twice, once as a start and once as a
    // reprint; it must come out once.
    EXPECT_NE(t[6], t[5]);  // the state header once
    // mid(8) cuts "Página: ", then the number is turned back into C notation: "1.000,50" becomes
    // 1000.50.
    for (const QString& s : t)
      if (s.startsWith("Página: ")) pageTotals += s.mid(8).remove('.').replace(',', '.').toDouble();
  }
  EXPECT_EQ(statesStarting, 3);  // each state starts a page
  // Rows of 03/01 are out (two per state).
  const QString joined = [&] {
    QStringList all;
    for (int p = 1; p <= pages; ++p) all << r.PageTexts(p);
    return all.join('|');
  }();
  EXPECT_FALSE(joined.contains("03/01/2026"));
  EXPECT_TRUE(joined.contains("04/01/2026"));
  // Page totals add up to the printed rows' total, which the summary (all rows) exceeds.
  double printed = 0;
  // Columns 2 and 3 are VALOR and EMISSAO. With 29 rows left per state the total is 29 × (1000.5 +
  // 2001 + 3001.5) = 174087, against 180090 for all rows.
  for (int row = 0; row < data->RecordCount(); ++row)
    if (data->ValueAt(row, 3).toDate() != QDate(2026, 1, 3)) printed += data->ValueAt(row, 2).toDouble();
  EXPECT_NEAR(pageTotals, printed, 0.001);
}

TEST(Report, StretchingTextGrowsItsBandAndPicturesAreDrawn) {
  QObject owner;
  auto* data =
      new MemoryDataSource({{"DESCRICAO", FieldKind::Text}}, {{QString("palavra ").repeated(60)}, {"curta"}}, &owner);
  Report r;
  r.Data = data;
  r.Detail.Height = 5;
  auto* memo = r.Detail.AddField({0, 0, 60, 5}, "DESCRICAO");
  memo->Stretch = true;
  QList<int> rowsAsked;
  auto* bars = r.Detail.Add<ReportBarCode>({100, 0, 40, 5});
  // Each call is logged, so the final check shows that the provider runs once per row, in order,
  // even though the page is drawn after Prepare().
  bars->Provider = [&](const ReportContext& c) {
    rowsAsked << c.row;
    QImage img(40, 5, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
  };
  auto* box = r.Detail.Add<ReportBox>({150, 0, 10, 4});
  box->Fill = Qt::red;
  QImage logo(20, 10, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  // The picture is 2:1 in a frame of 40 by 10 mm, so the height limits it and it fills just the
  // left 20 mm.
  auto* picture = r.Summary.Add<ReportImage>({0, 0, 40, 10});
  picture->Picture = logo;
  r.Summary.Height = 10;
  r.Prepare();
  // Measured with the field's own font and width, so the expected positions hold whatever font the
  // machine supplies.
  const qreal needed = TextHeightMm(QString("palavra ").repeated(60), memo->Font, 60, true);
  EXPECT_GT(needed, 15);
  const QImage page = r.PageImage(1, 100);
  // The bar code of the second row sits below the grown first band.
  const qreal y2 = 10 + needed + 2.5;  // mm: margin, first band, middle of the second
  // Millimetres become pixels at 100 dpi. 10 + 120 is the margin plus the middle of a bar code
  // that spans 100 to 140.
  const QColor c = page.pixelColor(qRound((10 + 120) / 25.4 * 100), qRound(y2 / 25.4 * 100));
  EXPECT_EQ(c, QColor(Qt::black));
  auto at = [&](qreal xMm, qreal yMm) { return page.pixelColor(qRound(xMm / 25.4 * 100), qRound(yMm / 25.4 * 100)); };
  EXPECT_EQ(at(10 + 155, 10 + 2), QColor(Qt::red));                // the box of the first row
  // Below the margin come the grown first band, the second band of 5 mm and half of the 10 mm
  // summary.
  EXPECT_EQ(at(10 + 10, 10 + needed + 5 + 5), QColor(Qt::blue));   // the picture in the summary
  EXPECT_EQ(at(10 + 35, 10 + needed + 5 + 5), QColor(Qt::white));  // keeps its aspect: 20 mm wide
  EXPECT_EQ(rowsAsked, QList<int>({0, 1}));
}

TEST(Report, PrintsOnAPrinterInLandscape) {
  QObject owner;
  auto* data = documents(&owner, 40);
  Report r;
  buildBook(r, data);
  // Set before the first PageCount(), because the page height decides where rows break.
  r.Orientation = QPageLayout::Landscape;
  const int pages = r.PageCount();
  EXPECT_EQ(r.PageSizeMm(), QSizeF(297, 210));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = artifactDir("Printer") + "/printed.pdf";
  printer.setOutputFileName(pdf);
  r.Print(printer);
  const QString text = pdfText(pdf);
  EXPECT_EQ(text.count(QChar('\f')), pages);
  // arg() replaces both %1 marks, so this looks for the last page, such as "Page 5 of 5".
  EXPECT_TRUE(text.contains(QString("Page %1 of %1").arg(pages)));
  QProcess info;
  info.start("pdfinfo", {pdf});
  ASSERT_TRUE(info.waitForFinished(30000));
  // 297 mm is 841.9 points and 210 mm is 595.3; the pattern accepts 841 or 842 to allow for
  // rounding.
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                  .contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595")));
}

TEST(Report, AnUnwritablePdfPathFails) {
  Report r;
  r.Detail.Height = 5;
  EXPECT_THROW(r.PrintToPdf("/nonexistent-dir/x.pdf"), Exception);
}

TEST(ReportPreview, NavigatesPagesAndReportsThePageNumber) {
  QObject owner;
  auto* data = documents(&owner, 40);
  Report r;
  buildBook(r, data);
  ReportPreview preview(nullptr, "ppViewer1");
  // The preview is not shown here, so the size is set by hand; whole-page zoom is measured against
  // the viewport.
  preview.resize(800, 600);
  // Connected before SetReport(), because the first expected signal, page 1, comes from that call.
  QSignalSpy pages(&preview, &ReportPreview::PageChanged);
  preview.SetReport(&r);
  const int count = preview.PageCount();
  ASSERT_GE(count, 3);
  EXPECT_EQ(preview.PageNo(), 1);
  EXPECT_EQ(preview.StatusText(), QString("Page 1 of %1").arg(count));
  const QImage first = preview.CurrentPicture();
  preview.Next();
  EXPECT_EQ(preview.PageNo(), 2);
  EXPECT_NE(preview.CurrentPicture(), first);
  preview.Last();
  EXPECT_EQ(preview.PageNo(), count);
  preview.Next();  // stays on the last page
  EXPECT_EQ(preview.PageNo(), count);
  preview.Prior();
  EXPECT_EQ(preview.PageNo(), count - 1);
  preview.First();
  preview.Prior();  // stays on the first page
  EXPECT_EQ(preview.PageNo(), 1);
  EXPECT_EQ(preview.CurrentPicture(), first);
  preview.GoToPage(99);
  EXPECT_EQ(preview.PageNo(), count);
  QList<int> seen;
  for (const auto& args : pages) seen << args.at(0).toInt();
  // Calls that do not change the page, Next() on the last and Prior() on the first, emit nothing.
  // GoToPage(99) is clamped and reports the last page.
  EXPECT_EQ(seen, QList<int>({1, 2, count, count - 1, 1, count}));
  // Zoom: 100% draws the page at the screen's resolution.
  preview.SetZoomPercent(100);
  // At 96 dpi, for example, 210 mm give about 794 pixels; 2 pixels are left for rounding.
  EXPECT_NEAR(preview.CurrentPicture().width(), 210 / 25.4 * preview.logicalDpiX(), 2);
  preview.SetZoomMode(ReportPreview::WholePage);
  EXPECT_LE(preview.CurrentPicture().height(), preview.viewport()->height());
}

TEST(ReportPreview, PrintsThroughThePrintDialogOfTheDialogService) {
  // The dialog service is shared between tests, so scripted mode is set and leftovers are dropped
  // before an answer is queued.
  Dialogs().SetScripted(true);
  Dialogs().Clear();
  Report r;
  r.Detail.Height = 5;
  ReportPreview preview;
  preview.SetReport(&r);
  Dialogs().QueueAnswer(mrCancel);
  EXPECT_FALSE(preview.Print());
  ASSERT_EQ(Dialogs().Shown().size(), 1);
  EXPECT_EQ(Dialogs().Shown()[0].kind, ShownDialog::Print);
}
