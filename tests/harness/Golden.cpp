#include "Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace golden {

void Compare(const QByteArray& actual, const QString& path) {
  const QString full = QDir::isAbsolutePath(path) ? path : qEnvironmentVariable("TAVRE_SOURCE") + QLatin1Char('/') + path;
  if (qEnvironmentVariable("TAVRE_UPDATE_GOLDEN") == QLatin1String("1")) {
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << full.toStdString();
    f.write(actual);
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
  ADD_FAILURE() << "differs from " << full.toStdString() << " at line " << (i + 1) << ":\n  expected: "
                << (i < e.size() ? e[i].toStdString() : "<end>") << "\n  actual:   " << (i < a.size() ? a[i].toStdString() : "<end>")
                << "\n(TAVRE_UPDATE_GOLDEN=1 rewrites it)";
}

QString Artifact(const QString& test, const QString& file) {
  const QString dir = qEnvironmentVariable("TAVRE_ARTIFACTS") + QLatin1Char('/') + test;
  QDir().mkpath(dir);
  return dir + QLatin1Char('/') + file;
}

}  // namespace golden
