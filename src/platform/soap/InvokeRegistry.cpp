#include "InvokeRegistry.h"

#include <QRegularExpression>

#include "SoapSettings.h"

namespace soap {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

TIntfMethEntry& methodOf(TIntfEntry& e, const QString& name) {
  for (auto& m : e.Methods)
    if (sameName(m.Name, name)) return m;
  TIntfMethEntry m;
  m.Name = name;
  e.Methods.append(m);
  return e.Methods.last();
}

TIntfParamEntry& paramOf(TIntfMethEntry& m, const QString& name) {
  for (auto& p : m.Parameters)
    if (sameName(p.Name, name)) return p;
  TIntfParamEntry p;
  p.Name = name;
  m.Parameters.append(p);
  return m.Parameters.last();
}

// Registers the built-in simple types before any unit registers anything.
void registerBuiltins(TRemotableTypeRegistry& r) {
  const QString xsd = QString::fromLatin1(XMLSchemaNS);
  for (const TTypeInfo* t :
       {&TypeInfo_string, &TypeInfo_int, &TypeInfo_long, &TypeInfo_short, &TypeInfo_unsignedByte, &TypeInfo_boolean,
        &TypeInfo_double, &TypeInfo_anyType, &TypeInfo_decimal, &TypeInfo_dateTime})
    r.RegisterXSInfo(*t, xsd, QString::fromLatin1(t->xsdName));
}

}  // namespace

TInvokableClassRegistry& InvRegistry() {
  static TInvokableClassRegistry registry;
  return registry;
}

TRemotableTypeRegistry& RemTypeRegistry() {
  static TRemotableTypeRegistry* registry = [] {
    static TRemotableTypeRegistry r;
    registerBuiltins(r);
    return &r;
  }();
  return *registry;
}

QString attributeValue(const QString& text, const QString& key) {
  if (!text.startsWith(QLatin1Char('['))) return QString();
  static const QRegularExpression pair(QStringLiteral(R"(([A-Za-z]+)\s*=\s*"([^"]*)\")"));
  auto it = pair.globalMatch(text);
  while (it.hasNext()) {
    auto m = it.next();
    if (m.captured(1) == key) return m.captured(2);
  }
  return QString();
}

QString attributeText(const QString& ns, const QString& itemName) {
  QStringList parts;
  if (!ns.isEmpty()) parts << QStringLiteral("Namespace=\"%1\"").arg(ns);
  if (!itemName.isEmpty()) parts << QStringLiteral("ArrayItemName=\"%1\"").arg(itemName);
  return parts.isEmpty() ? QString() : QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void registerUnit(const TRegistration* regs, int count) {
  auto& inv = InvRegistry();
  auto& rem = RemTypeRegistry();
  QHash<QByteArray, QString> namespaces;  // each expression resolved once
  auto ns = [&](const char* expr) -> QString {
    if (!expr) return QString();
    const QByteArray key(expr);
    auto it = namespaces.constFind(key);
    if (it != namespaces.constEnd()) return *it;
    return namespaces.insert(key, resolveNamespace(QString::fromUtf8(expr))).value();
  };
  auto text = [](const char* s) { return s ? QString::fromUtf8(s) : QString(); };
  for (int i = 0; i < count; ++i) {
    const TRegistration& r = regs[i];
    switch (r.kind) {
      case TRegKind::Interface:
        inv.RegisterInterface(*r.intf, ns(r.a), text(r.b));
        break;
      case TRegKind::DefaultSOAPAction:
        inv.RegisterDefaultSOAPAction(*r.intf, r.a && *r.a ? ns(r.a) : QString());
        break;
      case TRegKind::InvokeOptions:
        inv.RegisterInvokeOptions(*r.intf, r.flags);
        break;
      case TRegKind::HeaderClass:
        inv.RegisterHeaderClass(*r.intf, r.type->classInfo, text(r.a), ns(r.b), eHeaderMethodType(r.flags),
                                r.c != nullptr);
        break;
      case TRegKind::MethodInfo:
        inv.RegisterMethodInfo(*r.intf, text(r.a), QString(),
                               r.b ? QStringLiteral("[ReturnName=\"%1\"]").arg(text(r.b)) : QString(), r.flags);
        break;
      case TRegKind::ParamInfo:
        inv.RegisterParamInfo(*r.intf, text(r.a), text(r.b), QString(), attributeText(ns(r.c), text(r.d)), r.flags);
        break;
      case TRegKind::XSInfo:
        rem.RegisterXSInfo(*r.type, ns(r.a), text(r.b), text(r.c));
        break;
      case TRegKind::XSClass:
        rem.RegisterXSClass(r.type->classInfo, ns(r.a), text(r.b), text(r.c));
        break;
      case TRegKind::ExternalPropName:
        rem.RegisterExternalPropName(*r.type, text(r.a), QStringLiteral("[ArrayItemName=\"%1\"]").arg(text(r.b)));
        break;
    }
  }
}

// ---------------------------------------------------------------- invokable registry

TIntfEntry* TInvokableClassRegistry::find(const TIntfInfo& info) {
  for (auto& e : FEntries)
    if (e.Info == &info) return &e;
  return nullptr;
}

const TIntfEntry* TInvokableClassRegistry::find(const TIntfInfo& info) const {
  for (auto& e : FEntries)
    if (e.Info == &info) return &e;
  return nullptr;
}

void TInvokableClassRegistry::RegisterInterface(const TIntfInfo& info, const QString& ns, const QString& wsdlEncoding,
                                                const QString& doc, const QString& extName) {
  std::lock_guard lock(FLock);
  if (find(info)) return;  // a second registration changes nothing
  TIntfEntry e;
  e.Info = &info;
  e.Name = QString::fromLatin1(info.name);
  e.UnitName = QString::fromLatin1(info.unitName);
  e.GUID = QString::fromLatin1(info.guid);
  e.WSDLEncoding = wsdlEncoding;
  e.Documentation = doc;
  e.ExtName = extName;
  if (!ns.isEmpty()) {
    e.Namespace = ns;
    e.InvokeOptions |= ioHasNamespace;
  } else {
    e.Namespace = QStringLiteral("urn:%1-%2").arg(e.UnitName, e.Name);
  }
  FEntries.push_back(e);
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TIntfInfo& info, const QString& action) {
  std::lock_guard lock(FLock);
  if (auto* e = find(info)) {
    e->SOAPAction = action;
    e->InvokeOptions |= ioHasDefaultSOAPAction;
  }
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TIntfInfo& info, int option) {
  std::lock_guard lock(FLock);
  if (auto* e = find(info)) e->InvokeOptions |= option;
}

void TInvokableClassRegistry::RegisterHeaderClass(const TIntfInfo& info, const TClassInfo* cls,
                                                  const QString& headerName, const QString& headerNamespace,
                                                  eHeaderMethodType methodType, bool required) {
  std::lock_guard lock(FLock);
  auto* e = find(info);
  if (!e) return;
  for (const auto& h : e->IntfHeaders)
    if (h.ClassType == cls) return;
  e->IntfHeaders.append(THeaderEntry{cls, headerNamespace, headerName, methodType, required});
}

void TInvokableClassRegistry::RegisterMethodInfo(const TIntfInfo& info, const QString& internalName,
                                                 const QString& externalName, const QString& returnName,
                                                 int xmlOptions) {
  std::lock_guard lock(FLock);
  auto* e = find(info);
  if (!e) return;
  auto& m = methodOf(*e, internalName);
  m.ExtName = externalName;
  m.ReturnName = returnName;
  m.XMLOptions = xmlOptions;
}

void TInvokableClassRegistry::RegisterParamInfo(const TIntfInfo& info, const QString& methodName,
                                                const QString& internalParamName, const QString& externalParamName,
                                                const QString& ns, int xmlOptions) {
  std::lock_guard lock(FLock);
  auto* e = find(info);
  if (!e) return;
  auto& p = paramOf(methodOf(*e, methodName), internalParamName);
  p.ExtName = externalParamName;
  p.Namespace = ns;
  p.XMLOptions |= xmlOptions;
}

std::optional<TIntfEntry> TInvokableClassRegistry::GetInterfaceEntry(const TIntfInfo& info) const {
  std::lock_guard lock(FLock);
  if (auto* e = find(info)) return *e;
  return std::nullopt;
}

std::optional<TIntfEntry> TInvokableClassRegistry::GetInterfaceEntryByName(const QString& name) const {
  std::lock_guard lock(FLock);
  for (const auto& e : FEntries)
    if (e.Name == name) return e;
  return std::nullopt;
}

QList<TIntfEntry> TInvokableClassRegistry::Interfaces() const {
  std::lock_guard lock(FLock);
  return QList<TIntfEntry>(FEntries.begin(), FEntries.end());
}

QString TInvokableClassRegistry::GetNamespace(const TIntfInfo& info) const {
  std::lock_guard lock(FLock);
  auto* e = find(info);
  return e ? e->Namespace : QString();
}

QString TInvokableClassRegistry::GetActionURIOfInfo(const TIntfInfo& info, const QString& methodName) const {
  std::lock_guard lock(FLock);
  auto* e = find(info);
  if (!e) return QString();
  if (e->InvokeOptions & ioHasDefaultSOAPAction) {
    QString action = e->SOAPAction;
    static const QString placeholder = QStringLiteral("%operationName%");
    const auto at = action.indexOf(placeholder);
    if (at >= 0) action.replace(at, placeholder.size(), methodName);
    return action;
  }
  return e->Namespace + QLatin1Char('#') + methodName;
}

std::optional<TIntfMethEntry> TInvokableClassRegistry::GetMethodEntry(const TIntfInfo& info,
                                                                      const QString& methodName) const {
  std::lock_guard lock(FLock);
  if (auto* e = find(info))
    for (const auto& m : e->Methods)
      if (sameName(m.Name, methodName)) return m;
  return std::nullopt;
}

std::optional<TIntfParamEntry> TInvokableClassRegistry::GetParamEntry(const TIntfInfo& info, const QString& methodName,
                                                                      const QString& paramName) const {
  auto m = GetMethodEntry(info, methodName);
  if (m)
    for (const auto& p : m->Parameters)
      if (sameName(p.Name, paramName)) return p;
  return std::nullopt;
}

QString TInvokableClassRegistry::GetMethExternalName(const TIntfInfo& info, const QString& methodName) const {
  auto m = GetMethodEntry(info, methodName);
  return (m && !m->ExtName.isEmpty()) ? m->ExtName : methodName;
}

QString TInvokableClassRegistry::GetParamExternalName(const TIntfInfo& info, const QString& methodName,
                                                      const QString& paramName) const {
  auto p = GetParamEntry(info, methodName, paramName);
  return (p && !p->ExtName.isEmpty()) ? p->ExtName : paramName;
}

QList<THeaderEntry> TInvokableClassRegistry::GetHeaderInfoForInterface(const TIntfInfo& info) const {
  std::lock_guard lock(FLock);
  auto* e = find(info);
  return e ? e->IntfHeaders : QList<THeaderEntry>();
}

// ---------------------------------------------------------------- remotable-type registry

void TRemotableTypeRegistry::add(TRemRegEntry e) {
  const qsizetype at = qsizetype(FEntries.size());
  if (!FByInfo.contains(e.Info)) FByInfo.insert(e.Info, at);
  const QPair<QString, QString> key(e.URI, e.XmlName());
  if (!FByXmlName.contains(key)) FByXmlName.insert(key, at);
  FEntries.push_back(std::move(e));
}

const TRemRegEntry* TRemotableTypeRegistry::first(const TTypeInfo* info) const {
  auto it = FByInfo.constFind(info);
  return it == FByInfo.constEnd() ? nullptr : &FEntries[size_t(*it)];
}

void TRemotableTypeRegistry::RegisterXSClass(const TClassInfo* cls, const QString& uri, const QString& name,
                                             const QString& extName, bool isScalar, TObjMultiOptions multiRef) {
  std::lock_guard lock(FLock);
  const QString n = name.isEmpty() ? QString::fromLatin1(cls->typeInfo->name) : name;
  for (const auto& e : FEntries)
    if (e.Info == cls->typeInfo && e.Name == n) return;
  TRemRegEntry e;
  e.ClassType = cls;
  e.Info = cls->typeInfo;
  e.URI = uri;
  e.Name = n;
  e.ExtName = extName;
  e.IsScalar = isScalar;
  e.MultiRefOpt = multiRef;
  add(std::move(e));
}

void TRemotableTypeRegistry::RegisterXSInfo(const TTypeInfo& info, const QString& uri, const QString& name,
                                            const QString& extName) {
  std::lock_guard lock(FLock);
  const QString n = name.isEmpty() ? QString::fromLatin1(info.name) : name;
  for (const auto& e : FEntries)
    if (e.Info == &info && e.Name == n) return;
  TRemRegEntry e;
  e.Info = &info;
  e.URI = uri;
  e.Name = n;
  e.ExtName = extName;
  add(std::move(e));
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TTypeInfo& info, const QString& internalName,
                                                      const QString& externalName) {
  std::lock_guard lock(FLock);
  auto it = FByInfo.constFind(&info);
  if (it == FByInfo.constEnd()) return;  // the type is not registered
  auto& map = FEntries[size_t(*it)].PropNameMap;
  // the same text twice (a unit loaded again) adds nothing
  for (const auto& pair : map)
    if (pair.first == internalName && pair.second == externalName) return;
  map.append({internalName, externalName});
}

bool TRemotableTypeRegistry::TypeInfoToXSD(const TTypeInfo* info, QString& uri, QString& name) const {
  std::lock_guard lock(FLock);
  const TRemRegEntry* e = first(info);
  if (!e) return false;
  uri = e->URI;
  name = e->XmlName();
  return true;
}

const TTypeInfo* TRemotableTypeRegistry::XSDToTypeInfo(const QString& uri, const QString& name) const {
  std::lock_guard lock(FLock);
  auto it = FByXmlName.constFind({uri, name});
  return it == FByXmlName.constEnd() ? nullptr : FEntries[size_t(*it)].Info;
}

const TClassInfo* TRemotableTypeRegistry::URIToClass(const QString& uri, const QString& name) const {
  std::lock_guard lock(FLock);
  auto it = FByXmlName.constFind({uri, name});
  return it == FByXmlName.constEnd() ? nullptr : FEntries[size_t(*it)].ClassType;
}

QString TRemotableTypeRegistry::GetExternalPropName(const TClassInfo* cls, const QString& propName) const {
  std::lock_guard lock(FLock);
  for (const TClassInfo* c = cls; c; c = c->parent)
    if (const TRemRegEntry* e = first(c->typeInfo))  // only the class's first entry carries its texts
      for (const auto& pair : e->PropNameMap)
        if (pair.first == propName) return pair.second;
  return propName;
}

std::optional<TRemRegEntry> TRemotableTypeRegistry::GetEntry(const TTypeInfo* info) const {
  std::lock_guard lock(FLock);
  if (const TRemRegEntry* e = first(info)) return *e;
  return std::nullopt;
}

QList<TRemRegEntry> TRemotableTypeRegistry::Entries() const {
  std::lock_guard lock(FLock);
  return QList<TRemRegEntry>(FEntries.begin(), FEntries.end());
}

}  // namespace soap
