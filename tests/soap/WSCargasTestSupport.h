#pragma once
// Small readers shared by the tests of the freight platform's units (cargo, NF-e, CT-e, MDF-e).

#include "InvokeRegistry.h"
#include "Remotable.h"
#include "SoapSettings.h"

#include <QStringList>

namespace freight {

inline QString dc(const char* name) { return soap::resolveNamespace(QStringLiteral("dc:") + QLatin1String(name)); }
inline QString q(const QString& ns, const char* name) {
  return QLatin1Char('{') + ns + QLatin1Char('}') + QLatin1String(name);
}
inline const QString kTempuri = QStringLiteral("http://tempuri.org/");
inline QString arraysNs() { return soap::resolveNamespace(QStringLiteral("arrays")); }

// An attribute text of a parameter entry: the namespace and, for an array, its item name.
inline QString nsText(const QString& uri, const char* item = nullptr) {
  return soap::attributeText(uri, item ? QLatin1String(item) : QString());
}

// The registered parameter entries of an operation as "name|attribute text|options".
inline QStringList paramEntries(const soap::TIntfInfo& intf, const char* op) {
  auto m = soap::InvRegistry().GetMethodEntry(intf, QLatin1String(op));
  QStringList out;
  if (!m) return out;
  for (const auto& p : m->Parameters) out << QStringLiteral("%1|%2|%3").arg(p.Name, p.Namespace).arg(p.XMLOptions);
  return out;
}

// The result entry as paramEntries writes it: every operation of these services has one.
inline QString resultEntry(const char* op) {
  return QLatin1String(op) + QStringLiteral("Result|") + nsText(dc("SGT.WebService")) + QStringLiteral("|4");
}

// Every operation has its method entry (return name "<op>Result", options 5) and, last among its
// parameter entries, its result entry; the faults found, one line each.
inline QStringList operationEntryFaults(const soap::TIntfInfo& intf) {
  QStringList faults;
  for (int i = 0; i < intf.methodCount; ++i) {
    const char* op = intf.methods[i].name;
    auto m = soap::InvRegistry().GetMethodEntry(intf, QLatin1String(op));
    if (!m) {
      faults << QLatin1String(op) + QStringLiteral(": no method entry");
      continue;
    }
    if (m->ReturnName != QStringLiteral("[ReturnName=\"%1Result\"]").arg(QLatin1String(op)) || m->XMLOptions != 5)
      faults << QLatin1String(op) + QStringLiteral(": ") + m->ReturnName;
    if (m->Parameters.isEmpty() || paramEntries(intf, op).last() != resultEntry(op))
      faults << QLatin1String(op) + QStringLiteral(": no result entry last");
  }
  return faults;
}

// The interface entry of a freight service (service namespace, "utf-8", its identifier, document
// style, the action pattern "<root><interface>/%operationName%") and its operation entries.
inline QStringList interfaceFaults(const soap::TIntfInfo& intf, const char* guid) {
  auto e = soap::InvRegistry().GetInterfaceEntry(intf);
  if (!e) return {QStringLiteral("not registered")};
  QStringList faults = operationEntryFaults(intf);
  if (e->Namespace != kTempuri || e->WSDLEncoding != QStringLiteral("utf-8") || e->GUID != QLatin1String(guid) ||
      !(e->InvokeOptions & soap::ioDocument))
    faults << QStringLiteral("interface entry: %1 %2 %3 %4")
                  .arg(e->Namespace, e->WSDLEncoding, e->GUID)
                  .arg(e->InvokeOptions);
  if (e->SOAPAction != kTempuri + QLatin1String(intf.name) + QStringLiteral("/%operationName%"))
    faults << QStringLiteral("action: ") + e->SOAPAction;
  return faults;
}

inline int flagsOf(const soap::TRemotable& obj, const char* prop) {
  const soap::TPropInfo* p = obj.FindProperty(QString::fromLatin1(prop));
  return p ? p->flags : -1;
}

// Where a type travels: "{uri}name", empty when it is not registered.
inline QString xmlTypeOf(const soap::TTypeInfo& t) {
  QString uri, name;
  if (!soap::RemTypeRegistry().TypeInfoToXSD(&t, uri, name)) return QString();
  return QLatin1Char('{') + uri + QLatin1Char('}') + name;
}

}  // namespace freight
