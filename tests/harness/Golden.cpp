#include "Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace golden {

void Compare(const QByteArray& actual, const QString& path) {
  const QString full =
      QDir::isAbsolutePath(path) ? path : qEnvironmentVariable("TAVRE_SOURCE") + QLatin1Char('/') + path;
  if (qEnvironmentVariable("TAVRE_UPDATE_GOLDEN") == QLatin1String("1")) {
    QDir().mkpath(QFileInfo(full).absolutePath());
    WriteBytes(full, actual);
    return;
  }
  QFile f(full);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "golden file " << full.toStdString()
                  << " is missing: run the test with TAVRE_UPDATE_GOLDEN=1 to make it, then review and commit it";
    return;
  }
  const QByteArray expected = f.readAll();
  if (expected == actual) return;
  const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
  qsizetype i = 0;
  while (i < a.size() && i < e.size() && a[i] == e[i]) ++i;
  ADD_FAILURE() << "differs from " << full.toStdString() << " at line " << (i + 1)
                << ":\n  expected: " << (i < e.size() ? e[i].toStdString() : "<end>")
                << "\n  actual:   " << (i < a.size() ? a[i].toStdString() : "<end>")
                << "\n(TAVRE_UPDATE_GOLDEN=1 rewrites it)";
}

void Expect(const QString& area, const QString& name, const QByteArray& actual) {
  WriteBytes(QDir(ArtifactDir()).filePath(name), actual);
  Compare(actual, QStringLiteral("tests/%1/golden/%2").arg(area, name));
}

QString Artifact(const QString& test, const QString& file) {
  const QString dir = qEnvironmentVariable("TAVRE_ARTIFACTS") + QLatin1Char('/') + test;
  QDir().mkpath(dir);
  return dir + QLatin1Char('/') + file;
}

QString ArtifactDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString dir = QDir(qEnvironmentVariable("TAVRE_ARTIFACTS"))
                          .filePath(QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') +
                                    QString::fromLatin1(info->name()));
  QDir().mkpath(dir);
  return dir;
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

}  // namespace golden
