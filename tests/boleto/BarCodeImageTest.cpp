// The drawn bars read back by an independent reader (zbarimg of the zbar tools).

#include "BankRules.h"
#include "SlipStandard.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>

#include "SlipTestSupport.h"

#include <gtest/gtest.h>

namespace {

QString ArtifactDir() {
  const QString root = qEnvironmentVariable("TAVRE_ARTIFACTS", QDir::currentPath() + S("/artifacts"));
  const QString dir = root + S("/boleto_image_test");
  QDir().mkpath(dir);
  return dir;
}

// The image as printed on a slip: white margins around the bars (the reader needs a quiet
// zone), saved as PNG.
QString SaveWithMargins(const QImage& bars, const QString& name) {
  QImage page(bars.width() + 80, bars.height() + 40, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.drawImage(40, 20, bars);
  painter.end();
  const QString path = ArtifactDir() + QLatin1Char('/') + name + S(".png");
  EXPECT_TRUE(page.save(path, "PNG"));
  return path;
}

QString ReadWithZbar(const QString& path) {
  QProcess zbar;
  zbar.start(S("zbarimg"), {S("--quiet"), S("--raw"), S("-Sdisable"), S("-Si25.enable"), path});
  if (!zbar.waitForFinished(30000)) return S("(zbarimg did not finish)");
  return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

TEST(BarCodeImage, DecodesBackToItsDigits) {
  const struct {
    const char* banco;
    const char* nn;
    qint64 centavos;
  } slips[] = {{"341", "12345678", 10000}, {"237", "2", 123456789}, {"104", "14000000000000123", 1}};
  for (const auto& s : slips) {
    TcbTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(S(s.banco));
    t.Cedente.ContaBancaria.CodigoAgencia = S("57");
    t.Cedente.ContaBancaria.NumeroConta = S("12345");
    t.Cedente.CodigoCedente = S("123456");
    t.Carteira = S("09");
    t.NossoNumero = S(s.nn);
    t.DataVencimento = QDate(2026, 12, 17);
    t.ValorDocumento = Currency::FromCents(s.centavos);
    const TcbCobCodBar codigo = t.CodigoBarra();
    ASSERT_TRUE(slipstandard::BarCodeIsValid(codigo.Codigo));

    const QImage bars = codigo.Imagem();
    EXPECT_EQ(bars.size(), QSize(405, 50));
    const QString path = SaveWithMargins(bars, S("bank") + S(s.banco));
    EXPECT_EQ(ReadWithZbar(path), codigo.Codigo) << s.banco;
  }
}

TEST(BarCodeImage, BadCodeShowsErro) {
  TcbCobCodBar codigo;
  codigo.Codigo = S("3419 5");
  const QImage image = codigo.Imagem();
  ASSERT_FALSE(image.isNull());
  bool anyDark = false;
  for (int y = 0; y < image.height() && !anyDark; ++y)
    for (int x = 0; x < image.width() && !anyDark; ++x) anyDark = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(anyDark);  // the text "Erro" is drawn
  EXPECT_EQ(ReadWithZbar(SaveWithMargins(image, S("erro"))), QString());
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs this program without the test environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
