#include "SoapSettings.h"

#include <QDir>
#include <QSettings>

#include <memory>
#include <mutex>

namespace soap {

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
  d->ini.reset(file.isEmpty() || !QFile::exists(file) ? nullptr
                                                      : new QSettings(file, QSettings::IniFormat));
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
