#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QXmlStreamReader>
#include <freexl.h>
#include <gtest/gtest.h>

namespace {
QString referencia(int linha, int coluna) {
  QString letras;
  for (int c = coluna + 1; c > 0; c = (c - 1) / 26) letras.prepend(QChar(u'A' + (c - 1) % 26));
  return letras + QString::number(linha + 1);
}

QByteArray membro(const QString& zip, const QString& nome) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, nome});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << nome.toStdString();
  return p.readAllStandardOutput();
}
}  // namespace

QString PastaArtefatos() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString pasta = qEnvironmentVariable("TAVRE_ARTIFACTS", QDir::tempPath()) +
                        QStringLiteral("/framework_print_tests/") + QString::fromUtf8(info->test_suite_name()) + u'.' +
                        QString::fromUtf8(info->name());
  QDir(pasta).removeRecursively();
  QDir().mkpath(pasta);
  return pasta;
}

QString TextoPdf(const QString& pdf, int pagina) {
  QStringList args{QStringLiteral("-layout")};
  if (pagina > 0)
    args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
  args << pdf << QStringLiteral("-");
  QProcess p;
  p.start(QStringLiteral("pdftotext"), args);
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QMap<QString, QString> CelulasXlsx(const QString& arquivo, int planilha) {
  QStringList compartilhados;
  QXmlStreamReader s(membro(arquivo, QStringLiteral("xl/sharedStrings.xml")));
  while (!s.atEnd())
    if (s.readNext() == QXmlStreamReader::StartElement && s.name() == u"t") compartilhados << s.readElementText();
  QMap<QString, QString> celulas;
  QXmlStreamReader x(membro(arquivo, QStringLiteral("xl/worksheets/sheet%1.xml").arg(planilha)));
  QString ref, tipo;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    if (x.name() == u"c") {
      ref = x.attributes().value(QStringLiteral("r")).toString();
      tipo = x.attributes().value(QStringLiteral("t")).toString();
    } else if (x.name() == u"v") {
      const QString v = x.readElementText();
      celulas[ref] = tipo == u"s" ? QStringLiteral("T:") + compartilhados.value(v.toInt()) : QStringLiteral("N:") + v;
    }
  }
  return celulas;
}

QMap<QString, QString> CelulasXls(const QString& arquivo) {
  QMap<QString, QString> celulas;
  const void* h = nullptr;
  EXPECT_EQ(freexl_open(QFile::encodeName(arquivo).constData(), &h), FREEXL_OK);
  if (!h) return celulas;
  unsigned linhas = 0;
  unsigned short colunas = 0;
  EXPECT_EQ(freexl_select_active_worksheet(h, 0), FREEXL_OK);
  EXPECT_EQ(freexl_worksheet_dimensions(h, &linhas, &colunas), FREEXL_OK);
  for (unsigned r = 0; r < linhas; ++r)
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
      const QString ref = referencia(int(r), c);
      if (v.type == FREEXL_CELL_INT)
        celulas[ref] = QStringLiteral("N:") + QString::number(v.value.int_value);
      else if (v.type == FREEXL_CELL_DOUBLE)
        celulas[ref] = QStringLiteral("N:") + QString::number(v.value.double_value, 'g', 15);
      else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
        celulas[ref] = QStringLiteral("T:") + QString::fromUtf8(v.value.text_value);
      else if (v.type == FREEXL_CELL_DATE || v.type == FREEXL_CELL_DATETIME)
        celulas[ref] = QStringLiteral("D:") + QString::fromUtf8(v.value.text_value);
    }
  freexl_close(h);
  return celulas;
}
