// Writing request envelopes and reading answers, from the registries and the data classes.

#include "InvokeRegistry.h"
#include "SoapClient.h"
#include "SoapSettings.h"
#include "SoapXml.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace soap {

// Builds the message shown to the user from the code and text only, and keeps all four fault parts
// as separate fields. The actor and detail stay out of the message, so a caller that needs them
// must read FaultActor and FaultDetail.
ERemotableException::ERemotableException(const QString& faultCode, const QString& faultString,
                                         const QString& faultActor, const QString& detail)
    : ESOAPError(QStringLiteral("The service answered a SOAP fault (%1): %2").arg(faultCode, faultString)),
      FaultCode(faultCode),
      FaultString(faultString),
      FaultActor(faultActor),
      FaultDetail(detail) {}

namespace {

// The envelope code compares and writes these URIs very often, so they are converted to QString
// once here. A namespace must match character for character, both when writing and when reading.
const QString kEnv = QString::fromLatin1(SoapEnvelopeNS);
const QString kEnc = QString::fromLatin1(SoapEncodingNS);
const QString kXsd = QString::fromLatin1(XMLSchemaNS);
const QString kXsi = QString::fromLatin1(XMLSchemaInstanceNS);

// A value may own its object (answers read from the service) or only borrow it (arguments of a
// call). Both forms give a plain pointer that the caller must not delete; a null pointer also
// results when the value holds neither form.
const TRemotable* objectOf(const TValue& v) {
  if (auto* p = std::get_if<std::unique_ptr<TRemotable>>(&v)) return p->get();
  if (auto* p = std::get_if<const TRemotable*>(&v)) return *p;
  return nullptr;
}

// Same two forms as objectOf, for arrays: owned or borrowed. Null means the value is no object
// array, and writeArray then tries the QVariantList form.
const TRemotableArray* arrayOf(const TValue& v) {
  if (auto* p = std::get_if<TRemotableArray>(&v)) return p;
  if (auto* p = std::get_if<const TRemotableArray*>(&v)) return *p;
  return nullptr;
}

// The registered XML name wins; a type without registration goes by its own type name, so there is
// a name to write or to expect in either case.
QString xmlNameOf(const TTypeInfo* t) {
  QString uri, name;
  if (RemTypeRegistry().TypeInfoToXSD(t, uri, name)) return name;
  return QString::fromLatin1(t->name);
}

// The outcome of the lookup is not checked here. Callers treat an empty URI as "no namespace":
// start() then writes an unqualified name, and writeObject falls back to its contentNs.
QString uriOf(const TTypeInfo* t) {
  QString uri, name;
  RemTypeRegistry().TypeInfoToXSD(t, uri, name);
  return uri;
}

// XML Schema spells the special values NaN, INF and -INF, which differs from what QString::number
// gives, so they are handled first. Other values get the shortest digits that read back as the
// same double, so 0.1 goes out as 0.1.
QString formatDouble(double d) {
  if (std::isnan(d)) return QStringLiteral("NaN");
  if (std::isinf(d)) return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Characters the declared encoding cannot carry become character references.
QByteArray encodeXml(const QString& text, bool latin1) {
  // UTF-8 can carry every character, so only the ISO-8859-1 path needs references. A reference has
  // meaning in text and attribute values but not in element names, so names must stay within the
  // encoding.
  if (!latin1) return text.toUtf8();
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text.at(i).unicode();
    // A surrogate pair is one character and must become one reference. U+1F600 is stored as D83D
    // DE00; joined, it gives &#128512;, and the extra step of i skips its second half.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size()) c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1)), ++i;
    // The first 256 code points are the same as the ISO-8859-1 bytes, so they are copied as they
    // are. The euro sign U+20AC lies above them and becomes &#8364;.
    if (c < 0x100)
      out.append(char(c));
    else
      out.append("&#" + QByteArray::number(quint32(c)) + ';');
  }
  return out;
}

}  // namespace

// The type's kind decides which alternative of the value is read, so the value must have been
// built for that type. Integer kinds of all widths are held as qint64. Class, array and document
// kinds have no text form here and give an empty string.
QString simpleText(const TTypeInfo* type, const TValue& v) {
  switch (type->kind) {
    case TTypeKind::String:
      return valueAs<QString>(v);
    case TTypeKind::Integer:
    case TTypeKind::Int64:
    case TTypeKind::SmallInt:
    case TTypeKind::Byte:
      return QString::number(valueAs<qint64>(v));
    case TTypeKind::Boolean:
      return valueAs<bool>(v) ? QStringLiteral("true") : QStringLiteral("false");
    case TTypeKind::Double:
      return formatDouble(valueAs<double>(v));
    case TTypeKind::Variant: {
      // A variant carries its own type, so the text follows what it holds at run time. Booleans,
      // doubles and date-times need the XML spelling; the rest use Qt's own conversion.
      QVariant var = valueAs<QVariant>(v);
      if (var.typeId() == QMetaType::Bool) return var.toBool() ? QStringLiteral("true") : QStringLiteral("false");
      if (var.typeId() == QMetaType::Double) return formatDouble(var.toDouble());
      if (var.typeId() == QMetaType::QDateTime) return var.toDateTime().toString(Qt::ISODate);
      return var.toString();
    }
    case TTypeKind::Enumeration: {
      // An enumeration value is held as its position in enumNames and travels as the name. With
      // three names, 0 to 2 are accepted and 3 raises the error instead of reading past the table.
      qint64 i = valueAs<qint64>(v);
      if (i < 0 || i >= type->enumCount)
        throw ESOAPError(
            QStringLiteral("Value %1 is outside the enumeration %2").arg(i).arg(QLatin1String(type->name)));
      return QString::fromUtf8(type->enumNames[i]);
    }
    case TTypeKind::StreamBody:
      return QString::fromLatin1(valueAs<QByteArray>(v).toBase64());
    case TTypeKind::Decimal:
      // The cast relies on the kind: a value of a Decimal type must hold a TXSDecimal, and one of
      // a DateTime type a TXSDateTime. A missing object gives empty text.
      if (auto* o = objectOf(v)) return static_cast<const TXSDecimal*>(o)->DecimalString();
      return QString();
    case TTypeKind::DateTime:
      if (auto* o = objectOf(v)) return static_cast<const TXSDateTime*>(o)->NativeToXS();
      return QString();
    default:
      return QString();
  }
}

// ================================================================================ writing

namespace {

// One level of a recursion that the depth setting bounds; E is the error raised past it.
template <class E>
class DepthLevel {
 public:
  // The count is taken back before the throw because a destructor does not run for an object whose
  // constructor failed. With a limit of 3, the fourth nested level raises the count to 4, resets
  // it to 3 and throws; the three outer levels then bring it back to 0 as they unwind.
  DepthLevel(int& depth, int limit, const char* subject) : FDepth(depth) {
    if (++FDepth > limit) {
      --FDepth;
      throw E(QStringLiteral("%1 nested deeper than the limit of %2 levels (setting [limits] MaxDepth)")
                  .arg(QLatin1String(subject))
                  .arg(limit));
    }
  }
  ~DepthLevel() { --FDepth; }
  DepthLevel(const DepthLevel&) = delete;
  DepthLevel& operator=(const DepthLevel&) = delete;

 private:
  // A reference to the counter of the Writer or Reader, which must outlive this level. Each
  // recursive call holds one level as a local object, so the counter equals the current nesting.
  int& FDepth;
};

// Builds the envelope text in FOut through w. The order of calls matters: after an element is
// started, its namespace declarations and attributes must be written before any text or child,
// since the stream writer closes the start tag at the first content.
class Writer {
 public:
  Writer(const TIntfInfo& intf, const TIntfEntry& entry, bool rpc)
      : FIntf(intf), FEntry(entry), FRpc(rpc), FMaxDepth(TSoapSettings::instance().maxDepth()) {
    // Without formatting, no line breaks or indentation come between the elements, so the message
    // holds no text besides the values.
    w.setAutoFormatting(false);
  }

  QXmlStreamWriter w{&FOut};
  QString FOut;

  void startEnvelope(bool withHeader) {
    // Namespaces declared before the first element are attached to that element, here the
    // Envelope. Thus the prefixes xsd and xsi are known in the whole message, and xsiType can use
    // xsd without declaring it again. The encoding namespace is declared for rpc style, where
    // arrays and encodingStyle need it.
    w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    if (FRpc) w.writeNamespace(kEnc, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    (void)withHeader;
  }

  // An element in a namespace (empty: unqualified).
  void start(const QString& ns, const QString& name) {
    if (ns.isEmpty())
      w.writeStartElement(name);
    else
      w.writeStartElement(ns, name);
  }

  // Must follow start() directly, while the start tag is still open.
  void nil() { w.writeAttribute(kXsi, QStringLiteral("nil"), QStringLiteral("true")); }

  // Values go out whole: a character XML cannot carry is an error, never dropped.
  static void checkXmlText(const QString& where, const QString& text) {
    // XML 1.0 allows only tab, line feed and carriage return below U+0020. A proper surrogate pair
    // passes as a whole, while a lone half is refused, as are U+FFFE and U+FFFF. A value holding
    // U+0001 stops the request with "U+0001" in the message.
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t c = text.at(i).unicode();
      if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        ++i;
        continue;
      }
      if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
        throw ESOAPError(QStringLiteral("The value of %1 holds a character that XML cannot carry (U+%2)")
                             .arg(where)
                             .arg(uint(c), 4, 16, QLatin1Char('0')));
    }
  }
  void characters(const QString& where, const QString& text) {
    checkXmlText(where, text);
    w.writeCharacters(text);
  }

  // xsi:type="p:Name" with the prefix declared on the current element.
  void xsiType(const QString& uri, const QString& name) {
    // A type without a namespace is written by its bare name, as there is nothing a prefix could
    // be bound to.
    if (uri.isEmpty()) {
      w.writeAttribute(kXsi, QStringLiteral("type"), name);
      return;
    }
    QString prefix;
    if (uri == kXsd)
      prefix = QStringLiteral("xsd");
    else if (uri == kEnc)
      prefix = QStringLiteral("SOAP-ENC");
    else {
      // The counter runs on through the whole message, so each declaration gets a new prefix (NS1,
      // NS2, ...) and a nested element never rebinds one that an outer element uses. The
      // declaration has to be written while the element's start tag is open.
      prefix = QStringLiteral("NS%1").arg(++FPrefixes);
      w.writeNamespace(uri, prefix);
    }
    w.writeAttribute(kXsi, QStringLiteral("type"), prefix + QLatin1Char(':') + name);
  }

  void typeAttr(const TTypeInfo* t) {
    // In document style the schema fixes the type of an element, so only rpc messages name it.
    if (!FRpc) return;
    // An empty unit name together with an XML name marks a built-in type, which belongs to the XML
    // Schema namespace. Other types go through the registry; an unregistered string type still
    // travels as xsd:string, and other unregistered kinds carry no type attribute.
    if (t->xsdName && *t->xsdName && t->unitName[0] == 0)
      xsiType(kXsd, QString::fromLatin1(t->xsdName));
    else {
      QString uri, name;
      if (RemTypeRegistry().TypeInfoToXSD(t, uri, name))
        xsiType(uri, name);
      else if (t->kind == TTypeKind::String)
        xsiType(kXsd, QStringLiteral("string"));
    }
  }

  // Writes one complete element, from start to end tag, for a value of any kind. It calls
  // writeArray and writeObject, which call it again for items and properties. itemName only
  // matters to arrays; contentNs is the namespace handed down to the content of arrays and
  // objects.
  void writeValue(const QString& name, const QString& ns, const TTypeInfo* type, const TValue& v, int flags,
                  const QString& itemName, const QString& contentNs) {
    // objects are written by recursion, one level at a time: the depth limit bounds it
    const DepthLevel<ESOAPError> level(FDepth, FMaxDepth, "The request is");
    switch (type->kind) {
      case TTypeKind::Class:
      case TTypeKind::Decimal:
      case TTypeKind::DateTime: {
        const TRemotable* obj = objectOf(v);
        // An empty date-time element would not be a valid xsd:dateTime, so a required one without
        // a valid value is refused here, before anything is sent. A nillable one without an object
        // goes on to be written as nil.
        if (type->kind == TTypeKind::DateTime && !(flags & xoNillable) &&
            (!obj || !static_cast<const TXSDateTime*>(obj)->AsDateTime().isValid()))
          throw ESOAPError(QStringLiteral("Element %1 requires a date-time and none is set").arg(name));
        if (!obj) {
          // present without an object: nil where the element may be nil, else empty
          start(ns, name);
          if (flags & xoNillable) nil();
          w.writeEndElement();
          return;
        }
        start(ns, name);
        // Decimal and DateTime are objects in memory but plain text in XML, so they get a type
        // attribute and characters. Only real classes are written property by property.
        if (type->kind != TTypeKind::Class) {
          typeAttr(type);
          characters(name, simpleText(type, v));
        } else {
          writeObject(obj, type, contentNs);
        }
        w.writeEndElement();
        return;
      }
      case TTypeKind::DynArray: {
        writeArray(name, ns, type, v, flags, itemName, contentNs);
        return;
      }
      case TTypeKind::XMLDocument: {
        auto doc = valueAs<std::shared_ptr<TXMLDocument>>(v);
        // Without a document, the element appears only when it may be nil; otherwise nothing at
        // all is written.
        if (!doc) {
          if (flags & xoNillable) {
            start(ns, name);
            nil();
            w.writeEndElement();
          }
          return;
        }
        // With xoReference the document's own root element stands in the message directly. Without
        // it, the root is wrapped in an element of the given name.
        if (!(flags & xoReference)) start(ns, name);
        copyXml(doc->xml);
        if (!(flags & xoReference)) w.writeEndElement();
        return;
      }
      case TTypeKind::Variant: {
        QVariant var = valueAs<QVariant>(v);
        start(ns, name);
        // A null variant becomes nil whatever the flags say. A parameter that may not be nil is
        // stopped earlier, in buildSoapRequest.
        if (var.isNull()) {
          nil();
        } else {
          // The receiver cannot know from the schema what a variant holds, so the type is written
          // in both styles. The chosen XML type must be wide enough: a UInt of 4000000000 does not
          // fit xsd:int and goes out as long, while UShort ends at 65535 and fits. Types not named
          // here travel as string.
          QString xsd = QStringLiteral("string");
          switch (var.typeId()) {
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::UShort:
              xsd = QStringLiteral("int");
              break;
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
              xsd = QStringLiteral("long");
              break;
            case QMetaType::Bool:
              xsd = QStringLiteral("boolean");
              break;
            case QMetaType::Double:
            case QMetaType::Float:
              xsd = QStringLiteral("double");
              break;
            case QMetaType::QDateTime:
              xsd = QStringLiteral("dateTime");
              break;
            default:
              break;
          }
          xsiType(kXsd, xsd);
          characters(name, simpleText(type, v));
        }
        w.writeEndElement();
        return;
      }
      default:
        start(ns, name);
        typeAttr(type);
        characters(name, simpleText(type, v));
        w.writeEndElement();
    }
  }

  // Brings both array forms, objects and variant lists, to a common list of items and writes each
  // through writeValue. The result is either a run of repeated elements or one wrapper element
  // with the items inside. A value of neither form counts as an empty array.
  void writeArray(const QString& name, const QString& ns, const TTypeInfo* type, const TValue& v, int flags,
                  const QString& itemName, const QString& contentNs) {
    const TTypeInfo* item = type->itemType;
    std::vector<TValue> items;
    if (const TRemotableArray* arr = arrayOf(v)) {
      // The items borrow their objects from the array, so nothing is copied and ownership stays
      // with the caller for the length of this call.
      for (const auto& o : *arr) items.emplace_back(static_cast<const TRemotable*>(o.get()));
    } else if (auto* list = std::get_if<QVariantList>(&v)) {
      for (const auto& x : *list) {
        // Each list entry is turned into the alternative that simpleText will read for the item
        // type. Integers of all widths and enumeration positions share the qint64 form.
        if (item->kind == TTypeKind::Variant)
          items.emplace_back(x);
        else if (item->kind == TTypeKind::String)
          items.emplace_back(x.toString());
        else if (item->kind == TTypeKind::Boolean)
          items.emplace_back(x.toBool());
        else if (item->kind == TTypeKind::Double)
          items.emplace_back(x.toDouble());
        else
          items.emplace_back(qint64(x.toLongLong()));
      }
    }
    // A null object in an array is written as a nil item, so the items after it keep their
    // positions.
    const int itemFlags = isObjectKind(item->kind) ? xoNillable : 0;
    if (flags & xoUnbounded) {
      // the items themselves, repeated under the item name, no wrapper (none for an empty array)
      const QString n = itemName.isEmpty() ? name : itemName;
      for (const auto& x : items) writeValue(n, ns, item, x, itemFlags, QString(), contentNs);
      return;
    }
    start(ns, name);
    // Items are unqualified in rpc style. In document style they take the namespace given for the
    // content, or else the one the array type is registered under.
    const QString itemNs = FRpc ? QString() : (!contentNs.isEmpty() ? contentNs : uriOf(type));
    // Without a configured item name, rpc style uses "item" and document style the XML name of the
    // item type.
    const QString n = itemName.isEmpty() ? (FRpc ? QStringLiteral("item") : xmlNameOf(item)) : itemName;
    if (FRpc) {
      xsiType(kEnc, QStringLiteral("Array"));
      QString uri, iname;
      if (item->unitName[0] == 0 && item->xsdName && *item->xsdName)
        uri = kXsd, iname = QString::fromLatin1(item->xsdName);
      else
        RemTypeRegistry().TypeInfoToXSD(item, uri, iname);
      // SOAP encoding wants the item type and the count on the wrapper: three items of the
      // built-in type int give arrayType="xsd:int[3]". A type outside the XML Schema namespace
      // first gets a prefix of its own, declared on this element, because the attribute value
      // refers to it.
      QString prefix = QStringLiteral("xsd");
      if (uri != kXsd) {
        prefix = QStringLiteral("NS%1").arg(++FPrefixes);
        w.writeNamespace(uri, prefix);
      }
      w.writeAttribute(kEnc, QStringLiteral("arrayType"),
                       QStringLiteral("%1:%2[%3]").arg(prefix, iname).arg(items.size()));
    }
    for (const auto& x : items) writeValue(n, itemNs, item, x, itemFlags | (FRpc ? 0 : 0), QString(), QString());
    w.writeEndElement();
  }

  // Writes only the content of an object: the caller has just started the element and closes it
  // afterwards. The start tag must still be open, since xsi:type and the attribute properties are
  // added to it.
  void writeObject(const TRemotable* obj, const TTypeInfo* declared, const QString& contentNs) {
    const TClassInfo* ci = obj->ClassInfo();
    // the actual type where it travels under another XML type than the declared one
    QString uri, name, declUri, declName;
    if (RemTypeRegistry().TypeInfoToXSD(ci->typeInfo, uri, name)) {
      // When a derived object stands where its base type is declared, the XML types differ and
      // xsi:type tells the receiver which one to create. In document style the attribute is left
      // out if both are the same; rpc style writes it for each registered type.
      const bool sameType = declared && RemTypeRegistry().TypeInfoToXSD(declared, declUri, declName) &&
                            declUri == uri && declName == name;
      if (FRpc || !sameType) xsiType(uri, name);
    }
    std::vector<const TClassInfo*> chain;
    // The chain runs from the actual class up to its root and is walked backwards below, so
    // inherited properties come before those of derived classes, the order a schema extension has.
    for (const TClassInfo* c = ci; c; c = c->parent) chain.push_back(c);
    // attributes first, then the text or the child elements
    for (int pass = 0; pass < 2; ++pass) {
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const TClassInfo* c = *it;
        // Each property is qualified with the namespace of the class that declares it, not of the
        // actual class. Base and derived classes registered in different namespaces therefore give
        // child elements in different namespaces.
        const QString declaringNs = uriOf(c->typeInfo);
        for (int i = 0; i < c->propCount; ++i) {
          const TPropInfo& p = c->props[i];
          // Properties the object reports as not stored are left out entirely, rather than written
          // as empty or nil.
          if (!obj->IsStored(p)) continue;
          const bool attr = p.flags & xoAttribute;
          if ((pass == 0) != attr) continue;
          const QString pname = QString::fromLatin1(p.name);
          if (attr) {
            const QString text = simpleText(p.type, obj->Value(p));
            checkXmlText(pname, text);
            w.writeAttribute(pname, text);
            continue;
          }
          if (p.flags & xoText) {
            characters(pname, simpleText(p.type, obj->Value(p)));
            continue;
          }
          QString ns;
          if (!FRpc && !(p.flags & xoUnqualified)) ns = declaringNs.isEmpty() ? contentNs : declaringNs;
          // The lookup goes by the actual class ci, not by the declaring class c. The registered
          // string may hold an ArrayItemName entry; without one the item name is empty and
          // writeArray picks its default.
          const QString item =
              attributeValue(RemTypeRegistry().GetExternalPropName(ci, pname), QStringLiteral("ArrayItemName"));
          writeValue(pname, ns, p.type, obj->Value(p), p.flags, item, QString());
        }
      }
    }
  }

  void copyXml(const QString& xml) {
    // The document is copied token by token instead of as raw text, so its namespaces are fitted
    // into the open envelope. Start and end of document are skipped: a second XML declaration is
    // not allowed inside the message, and ending the document would close the envelope's open
    // elements.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartDocument() || r.isEndDocument() || r.isDTD()) continue;
      w.writeCurrentToken(r);
    }
    // The reader also reports its end when it meets an error, so the loop alone cannot tell a
    // complete document from a broken one. By then part of it is in FOut, but the throw abandons
    // the whole message.
    if (r.hasError()) throw ESOAPError(QStringLiteral("An XML document element holds no well-formed XML"));
  }

  const TIntfInfo& FIntf;
  const TIntfEntry& FEntry;
  bool FRpc;
  int FPrefixes = 0;
  int FDepth = 0;
  int FMaxDepth;
};

// Method names are compared without regard to case, and the first match wins. The pointer refers
// into the interface's own table and is null when no method has the name.
const TMethodDesc* findMethod(const TIntfInfo& intf, const QString& name) {
  for (int i = 0; i < intf.methodCount; ++i)
    if (name.compare(QLatin1String(intf.methods[i].name), Qt::CaseInsensitive) == 0) return &intf.methods[i];
  return nullptr;
}

}  // namespace

QByteArray buildSoapRequest(const TIntfInfo& intf, const TMethodDesc& method, const std::vector<TValue>& args,
                            const std::vector<std::unique_ptr<TSOAPHeader>>& headers, QByteArray* contentType) {
  auto entry = InvRegistry().GetInterfaceEntry(intf);
  if (!entry) throw ESOAPError(QStringLiteral("Interface %1 is not registered").arg(QLatin1String(intf.name)));
  // Document style has to be registered explicitly; an interface without ioDocument is treated as
  // rpc.
  const bool rpc = !(entry->InvokeOptions & ioDocument);
  const bool latin1 = entry->WSDLEncoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
  const QString methodName = QString::fromLatin1(method.name);
  Writer wr(intf, *entry, rpc);
  auto& w = wr.w;
  wr.startEnvelope(!headers.empty());
  if (!headers.empty()) {
    w.writeStartElement(kEnv, QStringLiteral("Header"));
    for (const auto& h : headers) {
      const THeaderEntry* he = nullptr;
      // The header may be of the registered class, derived from it, or a base of it. The loop does
      // not stop at a match, so of several fitting entries the last one registered decides the
      // element name and namespace.
      for (const auto& e : entry->IntfHeaders)
        if (TRemotable::InheritsFrom(h->ClassInfo(), e.ClassType) ||
            TRemotable::InheritsFrom(e.ClassType, h->ClassInfo()))
          he = &e;
      if (!he)
        throw ESOAPError(QStringLiteral("Header class %1 is not registered for interface %2")
                             .arg(QLatin1String(h->TypeInfo()->name), QLatin1String(intf.name)));
      // Headers registered for responses only are accepted from the caller but not sent.
      if (he->DefaultMethodType == eHeaderMethodType::hmtResponse) continue;
      wr.start(he->Namespace, he->Name);
      wr.writeObject(h.get(), h->TypeInfo(), he->Namespace);
      w.writeEndElement();
    }
    w.writeEndElement();
  }
  w.writeStartElement(kEnv, QStringLiteral("Body"));
  const QString opName = InvRegistry().GetMethExternalName(intf, methodName);
  wr.start(entry->Namespace, opName);
  // Must come straight after the operation element is started, as an attribute of it.
  if (rpc) w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), kEnc);
  for (int i = 0; i < method.paramCount; ++i) {
    const TParamDesc& p = method.params[i];
    // An out parameter is not sent but still takes its place in args, since both lists share the
    // index i. For (in a, out b, in c) the value of c is args[2], which is why the caller needs a
    // placeholder for b.
    if (p.dir == TParamDir::Out) continue;
    const QString pname = QString::fromLatin1(p.name);
    auto pe = InvRegistry().GetParamEntry(intf, methodName, pname);
    const int flags = pe ? pe->XMLOptions : 0;
    const QString attr = pe ? pe->Namespace : QString();
    const QString extName = pe && !pe->ExtName.isEmpty() ? pe->ExtName : pname;
    QString ns;
    if (!rpc && !(flags & xoUnqualified)) ns = entry->Namespace;
    static const TValue none;
    // A list shorter than the parameter table is allowed: the missing ones are written from an
    // empty value instead of being read past the end.
    const TValue& v = i < int(args.size()) ? args[size_t(i)] : none;
    if (p.type->kind == TTypeKind::Variant && !(flags & xoNillable) && valueAs<QVariant>(v).isNull())
      throw ESOAPError(QStringLiteral("Parameter %1 of %2 holds Null and may not be nil").arg(extName, methodName));
    // a parameter is always written; nil where it holds no object
    wr.writeValue(extName, ns, p.type, v, (flags & ~xoOptional) | (isObjectKind(p.type->kind) ? xoNillable : 0),
                  attributeValue(attr, QStringLiteral("ArrayItemName")),
                  attributeValue(attr, QStringLiteral("Namespace")));
  }
  w.writeEndElement();  // operation
  w.writeEndElement();  // Body
  w.writeEndElement();  // Envelope
  // The same encoding name goes into the content type and the XML declaration, and encodeXml
  // produces the bytes to match. All three must change together, or the service would misread
  // characters beyond ASCII.
  const QByteArray encoding = latin1 ? QByteArrayLiteral("ISO-8859-1") : QByteArrayLiteral("utf-8");
  if (contentType) *contentType = "text/xml; charset=" + encoding;
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + encodeXml(wr.FOut, latin1);
}

// ================================================================================ reading

namespace {

using XNode = TXmlNode;

// Turns nodes of the parsed answer into values. value() is the entry point: it resolves references
// and hands over to object, arrayOf or scalar by kind; fill() then comes back to value() for the
// properties. The index of ids and the depth counter are shared by all values read with one
// Reader.
class Reader {
 public:
  explicit Reader(const TXmlTree& tree) : FMaxDepth(TSoapSettings::instance().maxDepth()) {
    // ids of multi-reference values anywhere in the answer
    const QString idName = QStringLiteral("id");
    // The whole tree is indexed up front because a reference may point to a value that stands
    // after it, for example behind the operation's element in the Body.
    for (int i = 0; i < tree.size(); ++i) {
      const XNode n = tree.node(i);
      const QString id = n.attr(QString(), idName);
      if (!id.isEmpty()) FIds.insert(id, n);
    }
  }

  XNode deref(XNode n) const {
    // A referenced element may itself be a reference, so the chain is followed until a node
    // without a local href. Two elements that point at each other would never end, so after 64
    // steps the answer is refused. An href that does not start with # is left alone and the node
    // is returned as it is.
    for (int guard = 0; guard < 64; ++guard) {
      const QString href = n.attr(QString(), QStringLiteral("href"));
      if (!href.startsWith(QLatin1Char('#'))) return n;
      const XNode t = FIds.value(href.mid(1));
      if (!t) throw ESOAPResponseError(QStringLiteral("The answer refers to a missing value (%1)").arg(href));
      n = t;
    }
    throw ESOAPResponseError(QStringLiteral("The answer's references loop"));
  }

  [[noreturn]] static void badValue(const QString& where, const QString& text, const char* what) {
    // Only the first 40 characters of the text are quoted, which keeps the message short for large
    // values.
    throw ESOAPResponseError(QStringLiteral("Element %1 of the answer holds \"%2\", which is not a %3")
                                 .arg(where, text.left(40), QLatin1String(what)));
  }

  // A value given by its text: an element's (typed: the element, for its nil and xsi:type) or an
  // attribute's (typed: null).
  TValue scalar(const QString& where, const QString& text, const TTypeInfo* type, XNode typed) {
    // Numbers, booleans and enumerations may have white space around them and are compared
    // trimmed. Strings keep their text exactly.
    const QString t = text.trimmed();
    switch (type->kind) {
      case TTypeKind::String:
        return text;
      case TTypeKind::Integer:
      case TTypeKind::Int64:
      case TTypeKind::SmallInt:
      case TTypeKind::Byte: {
        // An empty element counts as 0 here, as it does for Double and as false for Boolean; any
        // other text that is no number is an error.
        if (t.isEmpty()) return qint64(0);
        bool ok = false;
        qint64 v = t.toLongLong(&ok);
        if (!ok) badValue(where, text, type->xsdName);
        return v;
      }
      case TTypeKind::Boolean:
        if (t == QLatin1String("true") || t == QLatin1String("1")) return true;
        if (t == QLatin1String("false") || t == QLatin1String("0") || t.isEmpty()) return false;
        badValue(where, text, "boolean");
      case TTypeKind::Double: {
        if (t == QLatin1String("INF")) return HUGE_VAL;
        if (t == QLatin1String("-INF")) return -HUGE_VAL;
        if (t == QLatin1String("NaN")) return std::nan("");
        if (t.isEmpty()) return 0.0;
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok) badValue(where, text, "double");
        return d;
      }
      case TTypeKind::Variant: {
        // Attributes have no xsi:type or nil of their own, so an attribute variant is plain text.
        if (!typed) return QVariant(text);
        if (typed.isNil()) return QVariant();
        const QString xt = typed.attr(kXsi, QStringLiteral("type"));
        // Only the part after the prefix is looked at: "xsd:int" has its colon at index 3, so
        // mid(4) gives "int". Without a colon indexOf gives -1, and mid(0) keeps the whole name.
        const QString local = xt.mid(xt.indexOf(QLatin1Char(':')) + 1);
        bool ok = false;
        if (local == QLatin1String("int") || local == QLatin1String("long") || local == QLatin1String("short")) {
          qint64 v = t.toLongLong(&ok);
          // If the text does not fit the type it claims, the number is not forced; the value falls
          // through and is returned as text.
          if (ok) return QVariant(v);
        } else if (local == QLatin1String("boolean")) {
          return QVariant(t == QLatin1String("true") || t == QLatin1String("1"));
        } else if (local == QLatin1String("double")) {
          double d = t.toDouble(&ok);
          if (ok) return QVariant(d);
        }
        return QVariant(text);
      }
      case TTypeKind::Enumeration:
        // The inverse of simpleText: the name is matched exactly, case included, and its position
        // in enumNames becomes the value.
        for (int i = 0; i < type->enumCount; ++i)
          if (t == QString::fromUtf8(type->enumNames[i])) return qint64(i);
        throw ESOAPResponseError(QStringLiteral("Element %1 of the answer holds \"%2\", which is no value of %3")
                                     .arg(where, t.left(40), QLatin1String(type->name)));
      case TTypeKind::StreamBody:
        return QByteArray::fromBase64(t.toLatin1());
      case TTypeKind::Decimal: {
        if (typed && typed.isNil()) return std::unique_ptr<TRemotable>();
        // Needs at least one digit, with an optional sign and point: "-12.50", "5." and ".5" pass,
        // while "1e5", "1,5" and empty text are refused.
        static const QRegularExpression dec(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
        if (!dec.match(t).hasMatch()) badValue(where, text, "decimal");
        return std::unique_ptr<TRemotable>(new TXSDecimal(t));
      }
      case TTypeKind::DateTime: {
        if (typed && typed.isNil()) return std::unique_ptr<TRemotable>();
        auto dt = std::make_unique<TXSDateTime>();
        if (!dt->XSToNative(text)) badValue(where, text, "dateTime");
        return std::unique_ptr<TRemotable>(dt.release());
      }
      default:
        return text;
    }
  }

  TValue value(XNode node, const TTypeInfo* type) {
    // The reference is resolved before nil, type or content are looked at, because those belong to
    // the element it points to.
    const XNode n = deref(node);
    // objects and arrays are read by recursion, one level at a time: the depth limit bounds it
    // (references may also lead back to an element that holds them)
    const DepthLevel<ESOAPResponseError> level(FDepth, FMaxDepth, "The answer's values are");
    switch (type->kind) {
      case TTypeKind::Class:
        return object(n, type);
      case TTypeKind::DynArray: {
        // A nil array gives the same empty array as an element without children.
        std::vector<XNode> items;
        if (!n.isNil())
          for (XNode c : n.children()) items.push_back(c);
        return arrayOf(items, type->itemType);  // items are read whatever their name
      }
      case TTypeKind::XMLDocument:
        return std::make_shared<TXMLDocument>(TXMLDocument{n.outerXml()});
      default:
        return scalar(n.name(), n.text(), type, n);
    }
  }

  TValue arrayOf(const std::vector<XNode>& items, const TTypeInfo* item) {
    if (isObjectKind(item->kind)) {
      TRemotableArray arr;
      for (const XNode c : items) {
        TValue v = value(c, item);
        // A nil item yields a null pointer that is kept in the array, so the positions of the
        // other items do not shift. Callers must expect null entries.
        arr.push_back(std::move(std::get<std::unique_ptr<TRemotable>>(v)));
      }
      return arr;
    }
    QVariantList list;
    for (const XNode c : items) {
      // Simple items skip value(), so their references are resolved here.
      const XNode n = deref(c);
      TValue v = scalar(n.name(), n.text(), item, n);
      if (auto* s = std::get_if<QString>(&v))
        list.append(*s);
      else if (auto* i = std::get_if<qint64>(&v))
        list.append(*i);
      else if (auto* b = std::get_if<bool>(&v))
        list.append(*b);
      else if (auto* d = std::get_if<double>(&v))
        list.append(*d);
      else if (auto* var = std::get_if<QVariant>(&v))
        list.append(*var);
    }
    return list;
  }

  TValue object(XNode n, const TTypeInfo* declared) {
    if (n.isNil()) return std::unique_ptr<TRemotable>();
    const TClassInfo* ci = declared->classInfo;
    const QString xt = n.attr(kXsi, QStringLiteral("type"));
    if (!xt.isEmpty()) {
      const auto colon = xt.indexOf(QLatin1Char(':'));
      // The prefix is resolved at the node itself, since the same prefix can mean different
      // namespaces in different places. A type name without a prefix is looked up in the default
      // namespace.
      const QString uri = n.resolvePrefix(colon >= 0 ? xt.left(colon) : QString());
      if (const TClassInfo* actual = RemTypeRegistry().URIToClass(uri, xt.mid(colon + 1)))
        if (TRemotable::InheritsFrom(actual, ci)) ci = actual;
    }
    std::unique_ptr<TRemotable> obj = createObject(ci);
    fill(obj.get(), n);
    return obj;
  }

  // Works in three steps: attributes and text first, together with the names to look for; then one
  // pass over the child elements; last, the gathered arrays. Children that match no property are
  // ignored, and properties without an element keep what the new object started with.
  void fill(TRemotable* obj, XNode n) {
    const auto props = obj->Properties();
    // the name each element is read under (an unbounded array: its items' name)
    std::vector<QString> names(props.size());
    // repeated items of unbounded elements, gathered before they are assigned
    std::vector<std::vector<XNode>> repeated(props.size());
    std::vector<bool> seen(props.size(), false);
    for (size_t i = 0; i < props.size(); ++i) {
      const TPropInfo& p = *props[i];
      names[i] = QString::fromLatin1(p.name);
      if (p.flags & xoAttribute) {
        // An absent attribute is not assigned, which keeps it apart from one that is present but
        // empty.
        if (n.hasAttr(QString(), names[i]))
          obj->Assign(p, scalar(names[i], n.attr(QString(), names[i]), p.type, XNode()));
      } else if (p.flags & xoText) {
        // The text belongs to this same element, so value() is called again with n. This takes one
        // more level of the depth limit than the object itself.
        obj->Assign(p, value(n, p.type));
      } else if ((p.flags & xoUnbounded) && p.type->kind == TTypeKind::DynArray) {
        const QString item = attributeValue(RemTypeRegistry().GetExternalPropName(obj->ClassInfo(), names[i]),
                                            QStringLiteral("ArrayItemName"));
        // The items of an unbounded array stand directly among the children, so they are
        // recognised by the item name where one is registered, else by the property name.
        if (!item.isEmpty()) names[i] = item;
      }
    }
    for (const XNode c : n.children()) {
      const QString& cname = c.name();
      for (size_t i = 0; i < props.size(); ++i) {
        const TPropInfo& p = *props[i];
        // Attribute and text properties are done already. Children are compared by local name
        // alone, and the first property that takes a child ends the search for it.
        if (p.flags & (xoAttribute | xoText)) continue;
        if ((p.flags & xoUnbounded) && p.type->kind == TTypeKind::DynArray) {
          if (cname == names[i]) {
            // A nil item adds nothing, but the property still counts as seen. An answer with only
            // nil items thus assigns an empty array, while one with no such element assigns
            // nothing.
            if (!c.isNil()) repeated[i].push_back(c);
            seen[i] = true;
            break;
          }
        } else if ((p.flags & xoReference) && p.type->kind == TTypeKind::XMLDocument) {
          // This property holds XML of any name: it takes a child of its own name, or else the
          // first child that reaches it in the order of the properties. Once it has one, other
          // names are left to the properties that follow.
          if (cname == names[i] || !seen[i]) {
            obj->Assign(p, value(c, p.type));
            seen[i] = true;
            break;
          }
        } else if (cname == names[i]) {
          obj->Assign(p, value(c, p.type));
          break;
        }
      }
    }
    // Assigned only now because the items may be mixed with other elements; the array is complete
    // only after the last child.
    for (size_t i = 0; i < props.size(); ++i)
      if (seen[i] && props[i]->type->kind == TTypeKind::DynArray)
        obj->Assign(*props[i], arrayOf(repeated[i], props[i]->type->itemType));
  }

 private:
  QHash<QString, XNode> FIds;
  int FDepth = 0;
  int FMaxDepth;
};

}  // namespace

TInvokeResult readSoapResponse(const TIntfInfo& intf, const TMethodDesc& method, const QByteArray& body,
                               const QByteArray& contentType,
                               std::vector<std::unique_ptr<TSOAPHeader>>* responseHeaders) {
  auto entry = InvRegistry().GetInterfaceEntry(intf);
  if (!entry) throw ESOAPError(QStringLiteral("Interface %1 is not registered").arg(QLatin1String(intf.name)));
  const bool rpc = !(entry->InvokeOptions & ioDocument);
  const QString methodName = QString::fromLatin1(method.name);
  const TXmlTree tree = parseXmlTree(body, contentType);
  // The checks run from the outside in: envelope, Body, fault, then the operation's element.
  // Nothing is read into data classes before the answer is known to belong to this call.
  const XNode root = tree.root();
  if (root.name() != QLatin1String("Envelope") || root.ns() != kEnv)
    throw ESOAPResponseError(
        QStringLiteral("The answer is not a SOAP envelope (its root is {%1}%2)").arg(root.ns(), root.name()));
  const XNode bodyNode = root.child(kEnv, QStringLiteral("Body"));
  if (!bodyNode) throw ESOAPResponseError(QStringLiteral("The answer's envelope has no Body"));
  Reader reader(tree);
  if (const XNode fault = bodyNode.child(kEnv, QStringLiteral("Fault"))) {
    // Parts are found by local name in whatever namespace they have. A part with child elements,
    // as detail often has, is returned as its XML; one with text only is returned trimmed.
    auto part = [&](const char* name) {
      for (const XNode c : fault.children())
        if (c.name() == QLatin1String(name)) return c.hasChildren() ? c.outerXml() : c.text().trimmed();
      return QString();
    };
    QString code = part("faultcode");
    // A fault without a code is reported as "Server", so FaultCode is never empty.
    throw ERemotableException(code.isEmpty() ? QStringLiteral("Server") : code, part("faultstring"), part("faultactor"),
                              part("detail"));
  }
  // the operation's answer comes first; multi-reference values may follow it
  const XNode resp = bodyNode.firstChild();
  // For an operation whose external name is GetPrice the element has to be GetPriceResponse, in
  // the interface's namespace. The comparison is exact, unlike the method lookup by name.
  const QString expected = InvRegistry().GetMethExternalName(intf, methodName) + QStringLiteral("Response");
  if (!resp) throw ESOAPResponseError(QStringLiteral("The answer's Body is empty; %1 was expected").arg(expected));
  if (resp.ns() != entry->Namespace)
    throw ESOAPResponseError(
        QStringLiteral("The answer's element %1 is in namespace \"%2\"; namespace \"%3\" was expected")
            .arg(resp.name(), resp.ns(), entry->Namespace));
  if (resp.name() != expected)
    throw ESOAPResponseError(QStringLiteral("The answer holds %1 where %2 was expected").arg(resp.name(), expected));
  if (responseHeaders) {
    // The old headers are dropped only after the answer has passed the checks above. When one of
    // those raises, including a fault, the list is left unchanged.
    responseHeaders->clear();
    if (const XNode hdr = root.child(kEnv, QStringLiteral("Header")))
      for (const XNode h : hdr.children())
        for (const auto& he : entry->IntfHeaders)
          if (he.Name == h.name() && he.Namespace == h.ns() && he.DefaultMethodType != eHeaderMethodType::hmtRequest) {
            TValue v = reader.value(h, he.ClassType->typeInfo);
            if (auto* o = std::get_if<std::unique_ptr<TRemotable>>(&v); o && *o)
              responseHeaders->push_back(std::unique_ptr<TSOAPHeader>(static_cast<TSOAPHeader*>(o->release())));
          }
  }

  TInvokeResult out;
  out.params.resize(size_t(method.paramCount));
  // Every slot starts with the default of its type, so an element missing from the answer still
  // leaves a value of the right kind for the typed getters.
  for (int i = 0; i < method.paramCount; ++i) out.params[size_t(i)] = defaultValue(method.params[i].type);
  if (method.result) out.result = defaultValue(method.result);

  auto me = InvRegistry().GetMethodEntry(intf, methodName);
  const QString returnName = me ? attributeValue(me->ReturnName, QStringLiteral("ReturnName")) : QString();
  bool haveResult = false;
  for (const XNode c : resp.children()) {
    bool isParam = false;
    for (int i = 0; i < method.paramCount; ++i) {
      const TParamDesc& p = method.params[i];
      // Elements named like a pure input parameter are not stored as parameters; they may still be
      // taken as the result below.
      if (p.dir == TParamDir::In) continue;
      if (c.name() == InvRegistry().GetParamExternalName(intf, methodName, QString::fromLatin1(p.name))) {
        out.params[size_t(i)] = reader.value(c, p.type);
        isParam = true;
        break;
      }
    }
    // Parameters are tried before the result, which matters in rpc style, where any other element
    // is accepted as the result. Only the first result counts; later candidates are passed over.
    if (isParam || !method.result || haveResult) continue;
    bool isResult;
    // A registered return name must match exactly and switches off the guesses. Otherwise GetPrice
    // accepts GetPriceResult, or Result and Return in any case, and rpc style takes the first
    // element that is no parameter.
    if (!returnName.isEmpty())
      isResult = c.name() == returnName;
    else
      isResult = c.name() == methodName + QStringLiteral("Result") ||
                 c.name().compare(QLatin1String("Result"), Qt::CaseInsensitive) == 0 ||
                 c.name().compare(QLatin1String("Return"), Qt::CaseInsensitive) == 0 || rpc;
    if (!isResult) continue;
    out.result = reader.value(c, method.result);
    haveResult = true;
  }
  return out;
}

// The plain HTTP bindings answer the result element itself.
TInvokeResult readPlainResponse(const TIntfInfo& intf, const TMethodDesc& method, const QByteArray& body,
                                const QByteArray& contentType) {
  TInvokeResult out;
  out.params.resize(size_t(method.paramCount));
  // A method without a result returns before the body is parsed, so whatever the service sent
  // there cannot cause an error.
  if (!method.result) return out;
  const TXmlTree tree = parseXmlTree(body, contentType);
  const XNode root = tree.root();
  const QString ns = InvRegistry().GetNamespace(intf);
  if (root.ns() != ns)
    throw ESOAPResponseError(
        QStringLiteral("The answer's element %1 is in namespace \"%2\"; namespace \"%3\" was expected")
            .arg(root.name(), root.ns(), ns));
  const QString expected = xmlNameOf(method.result);
  // Only classes and arrays have their root name checked. For the other kinds the namespace check
  // above is the only test before the text is converted.
  if (method.result->kind == TTypeKind::Class || method.result->kind == TTypeKind::DynArray)
    if (root.name() != expected)
      throw ESOAPResponseError(QStringLiteral("The answer holds %1 where %2 was expected").arg(root.name(), expected));
  Reader reader(tree);
  out.result = reader.value(root, method.result);
  return out;
}

// Makes the lookup available outside this unit, as findMethod itself is local to it. The result is
// null for an unknown name, so callers must test it.
const TMethodDesc* methodOf(const TIntfInfo& intf, const QString& name) { return findMethod(intf, name); }

}  // namespace soap
