#pragma once
// Settings of the SOAP layer: the namespace roots the services' registrations are built from and
// the address of each service. Nothing of this is built into the code: the values come from an
// INI file, the one named by the environment variable TAVRE_SOAP_SETTINGS or else
// $XDG_CONFIG_HOME/tavrelib/soap.ini (~/.config/tavrelib/soap.ini). A missing key is empty.
//
//   [roots]
//   DataContract=...        data-contract namespaces: root + "/2004/07/" + name
//   Service=...             service namespace root (ends in "/")
//   Serialization=...       serialization-arrays (+ "/2003/10/Serialization/Arrays") and message
//                           (+ "/Message") namespaces
//   TripProgramming=...     and any other root a unit names (Traceability, FreightPayment, ...)
//   [addresses]
//   <interface name>=http://host/path    endpoint of the interface
//   [transport]
//   TimeoutSeconds=60

#include <QString>

#include <memory>

namespace soap {

class TSoapSettings {
 public:
  static TSoapSettings& instance();

  QString root(const QString& name) const;
  QString address(const QString& interfaceName) const;
  int timeoutSeconds() const;

  // Re-reads the file (a test or a host that writes its settings later).
  void reload();
  QString fileName() const;

 private:
  TSoapSettings();
  ~TSoapSettings();
  struct Data;
  std::unique_ptr<Data> d;  // freed with the code that holds it, when a library is unloaded
};

// The namespace expressions of the services' data files:
//   dc:<Name>           data-contract namespace of <Name>
//   service             the service namespace root
//   arrays, message     the serialization-arrays and message namespaces
//   root:<Key>          the root of that name
// each optionally followed by "+" and a text appended to it; anything else is taken literally
// (a URN).
QString resolveNamespace(const QString& expr);

}  // namespace soap
