#pragma once
// The two process-wide registries of the SOAP layer: the invokable-interface registry (the
// namespace, SOAP action, style, headers and per-operation settings of every interface) and the
// remotable-type registry (the namespace and XML name of every data class, array, enumeration
// and named simple type). Both serialize their own work; entries live until the process ends.

#include "SoapTypes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

namespace soap {

enum TIntfInvokeOption : int {
  ioDefault = 1 << 0,
  ioDocument = 1 << 1,
  ioLiteral = 1 << 2,
  ioHasDefaultSOAPAction = 1 << 3,
  ioHasReturnParamNames = 1 << 4,
  ioHasNamespace = 1 << 5,
  ioIsAppServerSOAP = 1 << 6,
  ioHasUDDIInfo = 1 << 7,
  ioHasAllSOAPActions = 1 << 8,
  ioSOAP12 = 1 << 9,
};

enum class eHeaderMethodType { hmtAll, hmtRequest, hmtResponse };
enum class TObjMultiOptions { ocDefault, ocMultiRef, ocNoMultiRef };

struct TIntfParamEntry {
  QString Name;
  QString ExtName;
  QString Namespace;  // attribute text
  int XMLOptions = 0;
};

struct TIntfMethEntry {
  QString Name;
  QString ExtName;
  QString ReturnName;  // attribute text
  int XMLOptions = 0;
  QList<TIntfParamEntry> Parameters;
};

struct THeaderEntry {
  const TClassInfo* ClassType = nullptr;
  QString Namespace;
  QString Name;
  eHeaderMethodType DefaultMethodType = eHeaderMethodType::hmtAll;
  bool DefaultRequired = false;
};

struct TIntfEntry {
  const TIntfInfo* Info = nullptr;
  QString Name;
  QString UnitName;
  QString GUID;
  QString Namespace;
  QString WSDLEncoding;
  QString Documentation;
  QString ExtName;
  QString SOAPAction;
  int InvokeOptions = 0;
  QList<TIntfMethEntry> Methods;
  QList<THeaderEntry> IntfHeaders;
};

struct TRemRegEntry {
  const TClassInfo* ClassType = nullptr;  // classes only
  const TTypeInfo* Info = nullptr;
  QString URI;
  QString Name;
  QString ExtName;
  bool IsScalar = false;
  TObjMultiOptions MultiRefOpt = TObjMultiOptions::ocDefault;
  QList<QPair<QString, QString>> PropNameMap;
  QString XmlName() const { return ExtName.isEmpty() ? Name : ExtName; }
};

class TInvokableClassRegistry {
 public:
  // registrations
  void RegisterInterface(const TIntfInfo& info, const QString& ns, const QString& wsdlEncoding, const QString& doc = {},
                         const QString& extName = {});
  void RegisterDefaultSOAPAction(const TIntfInfo& info, const QString& action);
  void RegisterInvokeOptions(const TIntfInfo& info, int option);
  void RegisterHeaderClass(const TIntfInfo& info, const TClassInfo* cls, const QString& headerName,
                           const QString& headerNamespace, eHeaderMethodType methodType, bool required);
  void RegisterMethodInfo(const TIntfInfo& info, const QString& internalName, const QString& externalName,
                          const QString& returnName, int xmlOptions);
  void RegisterParamInfo(const TIntfInfo& info, const QString& methodName, const QString& internalParamName,
                         const QString& externalParamName, const QString& ns, int xmlOptions);

  // lookups (copies, so that callers hold no reference into the registry)
  std::optional<TIntfEntry> GetInterfaceEntry(const TIntfInfo& info) const;
  std::optional<TIntfEntry> GetInterfaceEntryByName(const QString& name) const;
  QList<TIntfEntry> Interfaces() const;
  QString GetNamespace(const TIntfInfo& info) const;
  // The SOAP action of an operation: the default action with its first "%operationName%"
  // replaced; without a registered default, namespace + "#" + operation.
  QString GetActionURIOfInfo(const TIntfInfo& info, const QString& methodName) const;
  std::optional<TIntfMethEntry> GetMethodEntry(const TIntfInfo& info, const QString& methodName) const;
  std::optional<TIntfParamEntry> GetParamEntry(const TIntfInfo& info, const QString& methodName,
                                               const QString& paramName) const;
  QString GetMethExternalName(const TIntfInfo& info, const QString& methodName) const;
  QString GetParamExternalName(const TIntfInfo& info, const QString& methodName, const QString& paramName) const;
  QString GetReturnParamNames(const TIntfInfo& info) const { return QStringLiteral("Result;Return"); }
  QList<THeaderEntry> GetHeaderInfoForInterface(const TIntfInfo& info) const;

 private:
  TIntfEntry* find(const TIntfInfo& info);
  const TIntfEntry* find(const TIntfInfo& info) const;
  mutable std::recursive_mutex FLock;
  std::vector<TIntfEntry> FEntries;
};

class TRemotableTypeRegistry {
 public:
  void RegisterXSClass(const TClassInfo* cls, const QString& uri, const QString& name, const QString& extName = {},
                       bool isScalar = false, TObjMultiOptions multiRef = TObjMultiOptions::ocDefault);
  void RegisterXSInfo(const TTypeInfo& info, const QString& uri, const QString& name, const QString& extName = {});
  void RegisterExternalPropName(const TTypeInfo& info, const QString& internalName, const QString& externalName);

  // Namespace and XML name of a type: those of its first entry.
  bool TypeInfoToXSD(const TTypeInfo* info, QString& uri, QString& name) const;
  // The first entry, in registration order, of this namespace and XML name (both exact).
  const TTypeInfo* XSDToTypeInfo(const QString& uri, const QString& name) const;
  const TClassInfo* URIToClass(const QString& uri, const QString& name) const;
  // The external text of a property: the class's own texts first, then its ancestors'; the
  // property's name when none is registered.
  QString GetExternalPropName(const TClassInfo* cls, const QString& propName) const;
  std::optional<TRemRegEntry> GetEntry(const TTypeInfo* info) const;
  QList<TRemRegEntry> Entries() const;

 private:
  void add(TRemRegEntry e);
  const TRemRegEntry* first(const TTypeInfo* info) const;

  mutable std::recursive_mutex FLock;
  std::vector<TRemRegEntry> FEntries;
  // indexes of the first entry of a type and of a namespace and XML name
  QHash<const TTypeInfo*, qsizetype> FByInfo;
  QHash<QPair<QString, QString>, qsizetype> FByXmlName;
};

// One registration of a unit, as the generated units list them; registerUnit runs a list in
// order. Strings are UTF-8; a null string is empty. Namespaces are namespace expressions
// (resolveNamespace).
enum class TRegKind : std::uint8_t {
  Interface,          // intf; a namespace, b encoding
  DefaultSOAPAction,  // intf; a action pattern (namespace expression)
  InvokeOptions,      // intf; flags the option
  HeaderClass,        // intf; type the header class; a header name, b namespace; flags method
                      // type (0 all, 1 request, 2 response); c non-null: required
  MethodInfo,         // intf; a operation, b ReturnName (without the brackets); flags
  ParamInfo,          // intf; a operation, b parameter, c namespace, d array item name; flags
  XSInfo,             // type; a namespace, b Name, c ExtName
  XSClass,            // type (its class); a namespace, b Name, c ExtName
  ExternalPropName,   // type; a property, b array item name
};

struct TRegistration {
  TRegKind kind;
  const TIntfInfo* intf;
  const TTypeInfo* type;
  const char* a;
  const char* b;
  const char* c;
  const char* d;
  int flags;
};

void registerUnit(const TRegistration* regs, int count);

TInvokableClassRegistry& InvRegistry();
TRemotableTypeRegistry& RemTypeRegistry();

// Value of one key of an attribute text such as [ReturnName="x", ArrayItemName="y"]; empty when
// the key is absent.
QString attributeValue(const QString& text, const QString& key);
// The attribute text of a parameter: [Namespace="ns", ArrayItemName="item"], either part left out
// when empty.
QString attributeText(const QString& ns, const QString& itemName);

}  // namespace soap
