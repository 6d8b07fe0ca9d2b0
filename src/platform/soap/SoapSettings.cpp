#include "SoapSettings.h"

#include <QDir>
#include <QSettings>

#include <algorithm>
#include <memory>
#include <mutex>

namespace soap {

namespace {
constexpr qint64 kDefaultMaxAnswerBytes = 32 * 1024 * 1024;
constexpr qint64 kCeilingMaxAnswerBytes = 1024 * 1024 * 1024;
constexpr int kDefaultMaxDepth = 512;
constexpr int kCeilingMaxDepth = 1024;
}  // namespace

struct TSoapSettings::Data {
  std::mutex lock;
  QString file;
  std::unique_ptr<QSettings> ini;
};

TSoapSettings& TSoapSettings::instance() {
  static TSoapSettings settings;
  return settings;
}

TSoapSettings::TSoapSettings() : d(new Data) { reload(); }

TSoapSettings::~TSoapSettings() = default;

void TSoapSettings::reload() {
  std::lock_guard lock(d->lock);
  QString file = qEnvironmentVariable("TAVRE_SOAP_SETTINGS");
  if (file.isEmpty()) {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() && !qEnvironmentVariable("HOME").isEmpty())
      config = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    if (!config.isEmpty()) file = config + QStringLiteral("/tavrelib/soap.ini");
  }
  d->file = file;
  d->ini.reset(file.isEmpty() || !QFile::exists(file) ? nullptr : new QSettings(file, QSettings::IniFormat));
}

QString TSoapSettings::fileName() const {
  std::lock_guard lock(d->lock);
  return d->file;
}

QString TSoapSettings::root(const QString& name) const {
  std::lock_guard lock(d->lock);
  return d->ini ? d->ini->value(QStringLiteral("roots/") + name).toString() : QString();
}

QString TSoapSettings::address(const QString& interfaceName) const {
  std::lock_guard lock(d->lock);
  return d->ini ? d->ini->value(QStringLiteral("addresses/") + interfaceName).toString() : QString();
}

int TSoapSettings::timeoutSeconds() const {
  std::lock_guard lock(d->lock);
  int t = d->ini ? d->ini->value(QStringLiteral("transport/TimeoutSeconds"), 60).toInt() : 60;
  return t > 0 ? t : 60;
}

qint64 TSoapSettings::maxAnswerBytes() const {
  std::lock_guard lock(d->lock);
  const qint64 v = d->ini ? d->ini->value(QStringLiteral("limits/MaxAnswerBytes"), kDefaultMaxAnswerBytes).toLongLong()
                          : kDefaultMaxAnswerBytes;
  // the tree addresses texts with 32-bit offsets
  return v > 0 ? std::min(v, kCeilingMaxAnswerBytes) : kDefaultMaxAnswerBytes;
}

// Values are read from a tree and written to a request by recursion, one level of the XML
// nesting at a time (under a kilobyte a level); the ceiling keeps that recursion within a thread
// stack of 1 MB. Deeper data is refused with the limit's message, never read: the default of 512
// levels leaves some 250 levels of nested data objects, far more than any service's data holds,
// so a trip whose documents nest thousands of levels deep is refused rather than read.
int TSoapSettings::maxDepth() const {
  std::lock_guard lock(d->lock);
  const int v = d->ini ? d->ini->value(QStringLiteral("limits/MaxDepth"), kDefaultMaxDepth).toInt() : kDefaultMaxDepth;
  return v > 0 ? std::min(v, kCeilingMaxDepth) : kDefaultMaxDepth;
}

QString resolveNamespace(const QString& expr) {
  QString base = expr, suffix;
  const auto plus = expr.indexOf(QLatin1Char('+'));
  if (plus >= 0) {
    base = expr.left(plus);
    suffix = expr.mid(plus + 1);
  }
  auto& s = TSoapSettings::instance();
  QString uri;
  if (base.startsWith(QLatin1String("dc:")))
    uri = s.root(QStringLiteral("DataContract")) + QStringLiteral("/2004/07/") + base.mid(3);
  else if (base == QLatin1String("service"))
    uri = s.root(QStringLiteral("Service"));
  else if (base == QLatin1String("arrays"))
    uri = s.root(QStringLiteral("Serialization")) + QStringLiteral("/2003/10/Serialization/Arrays");
  else if (base == QLatin1String("message"))
    uri = s.root(QStringLiteral("Serialization")) + QStringLiteral("/Message");
  else if (base.startsWith(QLatin1String("root:")))
    uri = s.root(base.mid(5));
  else
    return expr;  // a literal namespace (URN)
  return uri + suffix;
}

}  // namespace soap
