#include "LibraryFixture.h"
#include "FixedWidth.h"
#include "Rotinas.h"
#include "U_NORVA.h"

#include <QDir>
#include <QFile>

namespace {
QByteArray readAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}
QString artifact(const QString& name) {
  QString dir = qEnvironmentVariable("TAVRE_ARTIFACTS") + "/common_tests";
  QDir().mkpath(dir);
  return dir + "/" + name;
}
}  // namespace

TEST_F(LibraryTest, LineWriterByteForByte) {
  sync();
  db::TQuery q;
  q.SQL.SetText(
      "select ' 0000 ' a, '017' b, null::text c, E'\\tAção\\r\\n' d, 1234.50::numeric e, 0::numeric f, "
      "'#FIM#' delimitador_fim, 'nunca' g from dual");
  q.Open();
  struct Case {
    int n;
    const char* sep;
    int mode;
    QString line;
  } cases[] = {
      {3, "|", 1, "|0000|017||"},
      {3, "|", 0, " 0000 |017|"},
      {3, "", 1, " 0000 017"},
      {2, " ", 1, "  0000  017 "},
      {2, "|", 5, " 0000 |017|"},
      {0, "|", 1, "|0000|017||Ação|1234,5|0|"},
      {0, "|", 0, " 0000 |017||\tAção\r\n|1234,5|0|"},
      {0, "|", 9, "0000|017||Ação|1234,5|0|"},
      {6, "|", 9, "0000|017||Ação|1234,5|0|"},
  };
  for (const auto& c : cases) {
    const QString path = artifact("linha.txt");
    TextFile f;
    f.Rewrite(path);
    GravaLinhaRegistro(q, c.n, QString::fromLatin1(c.sep), f, c.mode);
    f.Close();
    EXPECT_EQ(readAll(path), toWindows1252(c.line + "\r\n")) << c.n << " '" << c.sep << "' mode " << c.mode;
  }
  // a count beyond the columns fails; what was written stays
  const QString path = artifact("linha-curta.txt");
  TextFile f;
  f.Rewrite(path);
  EXPECT_THROW(GravaLinhaRegistro(q, 9, "|", f, 1), db::EDatabaseError);
  f.Close();
  EXPECT_EQ(readAll(path), QByteArray("|0000|017||A\xe7\xe3o|1234,5|0|#FIM#|nunca|"));
}

TEST(Rotinas, TextRoutines) {
  EXPECT_EQ(PreencheDireita("  abc  ", 10), "abc       ");
  EXPECT_EQ(PreencheDireita("123456789012", 10), "123456789012");
  EXPECT_EQ(TiraEspacosEsquerda("    x"), "x");
  EXPECT_EQ(TiraEspacosDireita("x \t "), "x \t");
  EXPECT_EQ(TiraEspacos("   "), "");
  EXPECT_EQ(Espacos(-3), "");
  EXPECT_EQ(Replica('0', 4), "0000");
  EXPECT_EQ(UltimoDiaMes(QDateTime(QDate(2024, 2, 15), QTime(10, 0))), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
  EXPECT_EQ(UltimoDiaMes(QDateTime(QDate(2023, 12, 31), QTime(0, 0))), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
  EXPECT_EQ(UltimoDiaMes(QDateTime(QDate(2023, 1, 31), QTime(0, 0))), QDateTime(QDate(2023, 1, 31), QTime(0, 0)));
  EXPECT_EQ(PrimeiroDiaMes(QDateTime(QDate(2024, 3, 31), QTime(23, 59))), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
  EXPECT_EQ(Nvl(db::Variant::null(), db::Variant(0)).toLongLong(), 0);
  EXPECT_EQ(Nvl(db::Variant(QString()), db::Variant(0)).type(), db::VarType::String);
  EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
  EXPECT_EQ(JuntaLinhas("  um  \r\ndois"), "um dois");
  EXPECT_EQ(JuntaLinhas("um\r\n\r\ndois"), "um  dois");
  EXPECT_EQ(JuntaLinhas(""), "");
  EXPECT_EQ(Iif(db::Variant(1), db::Variant("s"), db::Variant("n")).toString(), "s");
}

TEST(Rotinas, Windows1252) {
  EXPECT_EQ(toWindows1252("Ação € “x” — ✓"), QByteArray("A\xe7\xe3o \x80 \x93x\x94 \x97 ?"));
  EXPECT_EQ(fromWindows1252(QByteArray("A\xe7\xe3o \x80")), "Ação €");
  qsizetype invalido = 0;
  fromWindows1252(QByteArray("ok\r\nx\x81y\x90"), &invalido);  // 0x81 and 0x90 are undefined
  EXPECT_EQ(invalido, 5);
  fromWindows1252(QByteArray("\xe7\x80"), &invalido);
  EXPECT_EQ(invalido, -1);
}

// A letter written as its base letter and combining accents takes its one byte of the code page.
TEST(Rotinas, Windows1252ComposesDecomposedLetters) {
  const struct {
    const char16_t* text;
    QByteArray bytes;
  } cases[] = {
      {u"E\u0301", "\xc9"},                              // É
      {u"Jos\u00e9 e Jose\u0301", "Jos\xe9 e Jos\xe9"},  // composed and decomposed alike
      {u"Ac\u0327a\u0303o", "A\xe7\xe3o"},               // Ação
      {u"u\u0308 n\u0303 A\u030a", "\xfc \xf1 \xc5"},
      {u"x\u0301", "x?"},  // no composed form: the accent alone is lost
      {u"\u20ac \u2014", "\x80 \x97"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(toWindows1252(QString::fromUtf16(c.text)), c.bytes) << QString::fromUtf16(c.text).toStdString();
  EXPECT_EQ(fixedwidth::Justified(QString::fromUtf16(u"Jose\u0301 Silva"), 6, true, ' '),
            QString::fromUtf16(u"Jos\u00e9 S"));
  EXPECT_EQ(fixedwidth::Justified(QString::fromUtf16(u"E\u0301"), 3, false, '0'), QString::fromUtf16(u"00\u00c9"));
}
