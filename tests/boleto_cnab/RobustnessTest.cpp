// Return files are outside input: every seed of the fuzzing corpus and a table of malformed
// files end in a result or a clear error, never a crash, a hang or a read past a line.

#include "CnabTestSupport.h"
#include "fuzz/ReturnFuzzing.h"

#include <QDir>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace cnab;

namespace {

class Robustness : public ::testing::Test {
 protected:
  void SetUp() override { PrepareCnabTest(); }
};

TEST_F(Robustness, EverySeedOfTheCorpusGoesThroughTheReaders) {
  const QDir corpus(qEnvironmentVariable("TAVRE_SOURCE") + QStringLiteral("/tests/boleto_cnab/fuzz/corpus"));
  const QStringList seeds = corpus.entryList(QDir::Files);
  ASSERT_GE(seeds.size(), 5) << corpus.path().toStdString();
  for (const QString& seed : seeds)
    EXPECT_NO_THROW(FeedReturnReaders(golden::ReadBytes(corpus.filePath(seed)))) << seed.toStdString();
}

QByteArray Valid341() {
  QByteArray bytes = golden::ReadBytes(qEnvironmentVariable("TAVRE_SOURCE") +
                                       QStringLiteral("/tests/boleto_cnab/fuzz/corpus/retorno_341_cnab400.ret"));
  return bytes;
}

TEST_F(Robustness, MalformedFilesEndInAResultOrAClearError) {
  const QByteArray valid = Valid341();
  ASSERT_FALSE(valid.isEmpty());
  const QString text = QString::fromLatin1(valid);
  QStringEncoder utf16(QStringConverter::Utf16LE);
  const QByteArray asUtf16 = QByteArray("\xFF\xFE") + QByteArray(utf16.encode(text));
  QByteArray withNul = valid;
  withNul[500] = '\0';
  QByteArray undefinedByte = valid;
  undefinedByte[500] = '\x81';
  QByteArray withTab = valid;
  withTab[500] = '\t';
  QByteArray accented = valid;
  accented[500] = '\xC7';  // a Windows-1252 letter in a text field
  QByteArray unknownSegments = golden::ReadBytes(
      qEnvironmentVariable("TAVRE_SOURCE") + QStringLiteral("/tests/boleto_cnab/fuzz/corpus/retorno_104_cnab240.ret"));
  const QByteArray firstTwo = unknownSegments.left(2 * 242);
  QByteArray manyUnknown = firstTwo;
  for (int i = 0; i < 5000; ++i) manyUnknown += QByteArray(13, '1') + 'Z' + QByteArray(226, ' ') + "\r\n";
  manyUnknown += unknownSegments.right(2 * 242);

  const struct {
    const char* what;
    QByteArray bytes;
    int titles;         // -1: an error is expected
    const char* error;  // part of the message
  } cases[] = {
      {"empty", QByteArray(), 0, nullptr},
      {"only line ends", QByteArray("\r\n\r\n\n\r"), -1, "layout CNAB240 ou CNAB400"},
      {"UTF-8 mark", QByteArray("\xEF\xBB\xBF") + valid, 3, nullptr},
      {"UTF-16 mark", asUtf16, 3, nullptr},
      {"UTF-16 odd length", asUtf16 + 'x', -1, "não é um arquivo texto"},
      {"UTF-16 big-endian mark on little-endian text", QByteArray("\xFE\xFF") + asUtf16.mid(2), 0, nullptr},
      {"UTF-8 mark and broken UTF-8", QByteArray("\xEF\xBB\xBF\xC3\x28") + valid, -1, "não é um arquivo texto"},
      {"UTF-32 mark", QByteArray("\xFF\xFE\x00\x00", 4) + valid, -1, "não é um arquivo texto"},
      {"NUL byte", withNul, -1, "não é um arquivo texto"},
      {"byte undefined in Windows-1252", undefinedByte, -1, "não é um arquivo texto"},
      {"tab", withTab, 3, nullptr},
      {"accented letter", accented, 3, nullptr},
      {"binary", QByteArray::fromHex("00ff10ee20dd30cc40bb50aa"), -1, "não é um arquivo texto"},
      {"many unknown segments", manyUnknown, 0, nullptr},
      {"header alone three times", valid.left(402).repeated(3), 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TcbCobranca lida;
    lida.NomeArquivo = QDir(golden::ArtifactDir()).filePath(QStringLiteral("malformado.ret"));
    golden::WriteBytes(lida.NomeArquivo, c.bytes);
    bool result = false;
    const QString error = ErrorOf([&] { result = lida.LerRetorno(); });
    if (c.titles >= 0) {
      EXPECT_EQ(error, QStringLiteral("(no error)"));
      EXPECT_EQ(lida.Titulos.Count(), c.titles);
      EXPECT_EQ(result, lida.LastFileMessage.isEmpty());
    } else {
      EXPECT_NE(error, QStringLiteral("(no error)"));
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
    EXPECT_NO_THROW(FeedReturnReaders(c.bytes));
  }
}

}  // namespace
