#include "RegistryHelpers.h"

#include "InvokeRegistry.h"

#include <QStringList>

using namespace soap;

UnitCounts countsOf(const QString& unit) {
  UnitCounts c;
  for (const auto& e : InvRegistry().Interfaces()) {
    if (e.UnitName != unit) continue;
    ++c.interfaces;
    c.operations += e.Info->methodCount;
    c.methodEntries += int(e.Methods.size());
    for (const auto& m : e.Methods) c.paramEntries += int(m.Parameters.size());
    c.headers += int(e.IntfHeaders.size());
  }
  for (const auto& e : RemTypeRegistry().Entries()) {
    if (QLatin1String(e.Info->unitName) != unit) continue;
    switch (e.Info->kind) {
      case TTypeKind::Class:
        ++c.classes;
        break;
      case TTypeKind::DynArray:
        ++c.arrays;
        break;
      case TTypeKind::Enumeration:
        ++c.enumerations;
        break;
      default:
        ++c.simpleTypes;
        break;
    }
    c.itemNames += int(e.PropNameMap.size());
  }
  return c;
}

QString registrySnapshot() {
  QStringList out;
  for (const auto& e : InvRegistry().Interfaces()) {
    out << QStringLiteral("I %1 %2 %3 %4 %5 %6")
               .arg(e.Name, e.Namespace, e.WSDLEncoding, e.SOAPAction)
               .arg(e.InvokeOptions)
               .arg(e.GUID);
    for (const auto& m : e.Methods) {
      out << QStringLiteral("  M %1 %2 %3").arg(m.Name, m.ReturnName).arg(m.XMLOptions);
      for (const auto& p : m.Parameters)
        out << QStringLiteral("    P %1 %2 %3").arg(p.Name, p.Namespace).arg(p.XMLOptions);
    }
    for (const auto& h : e.IntfHeaders)
      out << QStringLiteral("  H %1 %2 %3 %4")
                 .arg(h.Name, h.Namespace)
                 .arg(int(h.DefaultMethodType))
                 .arg(h.DefaultRequired);
  }
  for (const auto& e : RemTypeRegistry().Entries()) {
    out << QStringLiteral("T %1 %2 %3 %4").arg(QLatin1String(e.Info->unitName), e.URI, e.Name, e.ExtName);
    for (const auto& p : e.PropNameMap) out << QStringLiteral("  N %1 %2").arg(p.first, p.second);
  }
  return out.join(QLatin1Char('\n'));
}
