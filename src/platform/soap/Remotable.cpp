/*
 * Keeps the values of SOAP data objects in numbered slots laid out by a static class description,
 * and defines the descriptions of the simple types. The base constructor walks the class chain and
 * fills the slots through defaultValue, whose choice of variant alternative the typed getters
 * later depend on. Setters go through Set, which raises the presence flag that IsStored reads and
 * hands back the old value. Decimals and date-times are objects too, but hold their value in a
 * member of their own.
 */
#include "Remotable.h"

#include <algorithm>

namespace soap {

namespace {
TRemotable* createDecimal() { return new TXSDecimal(); }
TRemotable* createDateTime() { return new TXSDateTime(); }
}  // namespace

const TClassInfo TXSDecimal::Info{&TypeInfo_decimal, nullptr, nullptr, 0, 0, &createDecimal, false};
const TClassInfo TXSDateTime::Info{&TypeInfo_dateTime, nullptr, nullptr, 0, 0, &createDateTime, false};

// constinit makes the compiler reject an initialiser that would have to run at start-up, so static
// initialisers in other units can read these descriptions whatever order they run in.
constinit const TTypeInfo TypeInfo_string{"string", TTypeKind::String, "", nullptr, nullptr, nullptr, 0, "string"};
constinit const TTypeInfo TypeInfo_int{"Integer", TTypeKind::Integer, "", nullptr, nullptr, nullptr, 0, "int"};
constinit const TTypeInfo TypeInfo_long{"Int64", TTypeKind::Int64, "", nullptr, nullptr, nullptr, 0, "long"};
constinit const TTypeInfo TypeInfo_short{"SmallInt", TTypeKind::SmallInt, "", nullptr, nullptr, nullptr, 0, "short"};
constinit const TTypeInfo TypeInfo_unsignedByte{"Byte",  TTypeKind::Byte, "", nullptr,
                                                nullptr, nullptr,         0,  "unsignedByte"};
constinit const TTypeInfo TypeInfo_boolean{"Boolean", TTypeKind::Boolean, "", nullptr, nullptr, nullptr, 0, "boolean"};
constinit const TTypeInfo TypeInfo_double{"Double", TTypeKind::Double, "", nullptr, nullptr, nullptr, 0, "double"};
constinit const TTypeInfo TypeInfo_anyType{"Variant", TTypeKind::Variant, "", nullptr, nullptr, nullptr, 0, "anyType"};
constinit const TTypeInfo TypeInfo_decimal{"TXSDecimal", TTypeKind::Decimal, "", &TXSDecimal::Info, nullptr, nullptr, 0,
                                           "decimal"};
constinit const TTypeInfo TypeInfo_dateTime{
    "TXSDateTime", TTypeKind::DateTime, "", &TXSDateTime::Info, nullptr, nullptr, 0, "dateTime"};
constinit const TTypeInfo TypeInfo_StreamBody{"StreamBody", TTypeKind::StreamBody, "", nullptr, nullptr, nullptr, 0,
                                              "StreamBody"};
constinit const TTypeInfo TypeInfo_XMLDocument{
    "IXMLDocument", TTypeKind::XMLDocument, "", nullptr, nullptr, nullptr, 0, ""};

// Picks the variant alternative as well as the value: the getters use std::get, which throws
// std::bad_variant_access on a different alternative. A Byte or an enumeration therefore starts as
// qint64(0), not as a narrower type, so that GetInt can read it.
TValue defaultValue(const TTypeInfo* type) {
  switch (type->kind) {
    case TTypeKind::String:
      return QString();
    case TTypeKind::Integer:
    case TTypeKind::Int64:
    case TTypeKind::SmallInt:
    case TTypeKind::Byte:
    case TTypeKind::Enumeration:
      return qint64(0);
    case TTypeKind::Boolean:
      return false;
    case TTypeKind::Double:
      return 0.0;
    case TTypeKind::Variant:
      return QVariant();
    case TTypeKind::Decimal:
    case TTypeKind::DateTime:
    case TTypeKind::Class:
      // No object is created here: a nested object starts as null, so a class may contain an
      // element of its own type without endless construction.
      return std::unique_ptr<TRemotable>();
    case TTypeKind::DynArray:
      if (isObjectKind(type->itemType->kind)) return TRemotableArray();
      return QVariantList();
    case TTypeKind::StreamBody:
      return QByteArray();
    case TTypeKind::XMLDocument:
      return std::shared_ptr<TXMLDocument>();
  }
  return std::monostate();
}

// Writes the slots directly and not through Set, so a default leaves the presence flag down and an
// untouched optional element counts as absent. Slot numbers must be below slotCount, since they
// are not checked.
TRemotable::TRemotable(const TClassInfo* ci) : FClassInfo(ci) {
  FSlots.resize(size_t(ci->slotCount));
  FSpecified.assign(size_t(ci->slotCount), false);
  for (const TClassInfo* c = ci; c; c = c->parent)
    for (int i = 0; i < c->propCount; ++i) FSlots[size_t(c->props[i].slot)] = defaultValue(c->props[i].type);
}

// Frees what the object holds without recursion, however deep the graph: the objects it owns
// are taken out of their slots onto a list, and each one taken from the list gives up its own
// before it is freed. Per object: for the class itself and then each ancestor, first the items
// of every array of objects, then every object element, in declaration order; documents are let
// go in place.
void TRemotable::ReleaseOwned(std::vector<std::unique_ptr<TRemotable>>& out) {
  for (const TClassInfo* c = FClassInfo; c; c = c->parent) {
    for (int i = 0; i < c->propCount; ++i)
      if (auto* arr = std::get_if<TRemotableArray>(&FSlots[size_t(c->props[i].slot)])) {
        for (auto& item : *arr)
          if (item) out.push_back(std::move(item));
        arr->clear();
      }
    for (int i = 0; i < c->propCount; ++i) {
      TValue& v = FSlots[size_t(c->props[i].slot)];
      if (auto* obj = std::get_if<std::unique_ptr<TRemotable>>(&v)) {
        if (*obj) out.push_back(std::move(*obj));
      } else if (auto* doc = std::get_if<std::shared_ptr<TXMLDocument>>(&v)) {
        // The document may have other holders; this drops just the reference of this object.
        doc->reset();
      }
    }
  }
}

// Example: A owns B and C, and B owns D and E. After the first reversal the list is C, B. B is
// taken from the end and adds D and E, and only that new part is reversed, giving C, E, D. The
// order of freeing is B, D, E, C.
TRemotable::~TRemotable() {
  std::vector<std::unique_ptr<TRemotable>> owned;
  ReleaseOwned(owned);
  // taken in order: reversed, the list's end is its first object
  std::reverse(owned.begin(), owned.end());
  while (!owned.empty()) {
    std::unique_ptr<TRemotable> next = std::move(owned.back());
    owned.pop_back();
    const size_t mark = owned.size();
    next->ReleaseOwned(owned);
    std::reverse(owned.begin() + std::ptrdiff_t(mark), owned.end());
    // The destructor that runs here finds the slots already emptied, so the nesting stays one
    // level deep however long the chain is.
    next.reset();
  }
}

std::vector<const TPropInfo*> TRemotable::Properties() const {
  std::vector<const TClassInfo*> chain;
  for (const TClassInfo* c = FClassInfo; c; c = c->parent) chain.push_back(c);
  std::vector<const TPropInfo*> out;
  out.reserve(size_t(FClassInfo->slotCount));
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (int i = 0; i < (*it)->propCount; ++i) out.push_back(&(*it)->props[i]);
  return out;
}

// Searches the derived class first, so its element wins over an inherited one of the same name.
// The comparison is case-sensitive.
const TPropInfo* TRemotable::FindProperty(QStringView name) const {
  for (const TClassInfo* c = FClassInfo; c; c = c->parent)
    for (int i = 0; i < c->propCount; ++i)
      if (name == QLatin1StringView(c->props[i].name)) return &c->props[i];
  return nullptr;
}

bool TRemotable::IsStored(const TPropInfo& p) const {
  return (p.flags & xoOptional) ? bool(FSpecified[size_t(p.slot)]) : true;
}

TValue TRemotable::Assign(const TPropInfo& p, TValue v) { return Set(p.slot, std::move(v)); }

const QString& TRemotable::GetString(int slot) const { return std::get<QString>(FSlots[size_t(slot)]); }
qint64 TRemotable::GetInt(int slot) const { return std::get<qint64>(FSlots[size_t(slot)]); }
bool TRemotable::GetBool(int slot) const { return std::get<bool>(FSlots[size_t(slot)]); }
double TRemotable::GetDouble(int slot) const { return std::get<double>(FSlots[size_t(slot)]); }
const QVariant& TRemotable::GetVariant(int slot) const { return std::get<QVariant>(FSlots[size_t(slot)]); }
const QByteArray& TRemotable::GetBytes(int slot) const { return std::get<QByteArray>(FSlots[size_t(slot)]); }
// The slot keeps ownership, so the caller must not free the result. It is null while no object is
// set.
TRemotable* TRemotable::GetObject(int slot) const {
  return std::get<std::unique_ptr<TRemotable>>(FSlots[size_t(slot)]).get();
}
const TRemotableArray& TRemotable::GetArray(int slot) const { return std::get<TRemotableArray>(FSlots[size_t(slot)]); }
const QVariantList& TRemotable::GetList(int slot) const { return std::get<QVariantList>(FSlots[size_t(slot)]); }
std::shared_ptr<TXMLDocument> TRemotable::GetDocument(int slot) const {
  return std::get<std::shared_ptr<TXMLDocument>>(FSlots[size_t(slot)]);
}
bool TRemotable::Specified(int slot) const { return FSpecified[size_t(slot)]; }
void TRemotable::SetString(int slot, const QString& v) { Set(slot, v); }
void TRemotable::SetInt(int slot, qint64 v) { Set(slot, v); }
void TRemotable::SetBool(int slot, bool v) { Set(slot, v); }
void TRemotable::SetDouble(int slot, double v) { Set(slot, v); }
void TRemotable::SetVariant(int slot, const QVariant& v) { Set(slot, v); }
void TRemotable::SetBytes(int slot, const QByteArray& v) { Set(slot, v); }
void TRemotable::SetList(int slot, const QVariantList& v) { Set(slot, v); }
void TRemotable::SetDocument(int slot, std::shared_ptr<TXMLDocument> v) { Set(slot, std::move(v)); }

// Takes over the raw pointer and gives back the former one, which the caller must free. Passing
// null empties the slot but still marks the element present.
TRemotable* TRemotable::SetObject(int slot, TRemotable* owned) {
  return takeObject<TRemotable>(Set(slot, std::unique_ptr<TRemotable>(owned))).release();
}

TRemotableArray TRemotable::SetArray(int slot, TRemotableArray items) { return takeArray(Set(slot, std::move(items))); }

QVariantList listValue(const QVariantList& l) { return l; }
QVariantList listValue(const QStringList& l) { return QVariantList(l.begin(), l.end()); }
QVariantList listValue(const QList<qint32>& l) {
  QVariantList out;
  for (auto i : l) out.append(QVariant::fromValue(qint64(i)));
  return out;
}
QStringList toStringList(const QVariantList& l) {
  QStringList out;
  for (const auto& v : l) out.append(v.toString());
  return out;
}
QList<qint32> toIntList(const QVariantList& l) {
  QList<qint32> out;
  for (const auto& v : l) out.append(qint32(v.toLongLong()));
  return out;
}

// The old value is returned, not destroyed here: a caller that ignores the result, as SetString
// does, lets go of whatever the slot held. The flag goes up even if the new value equals the
// default, which is how an explicit 0 differs from an optional element left out.
TValue TRemotable::Set(int slot, TValue v) {
  TValue old = std::exchange(FSlots[size_t(slot)], std::move(v));
  FSpecified[size_t(slot)] = true;
  return old;
}

// A class counts as derived from itself. Null on either side gives false, as the loop ends before
// null is compared.
bool TRemotable::InheritsFrom(const TClassInfo* derived, const TClassInfo* base) {
  for (const TClassInfo* c = derived; c; c = c->parent)
    if (c == base) return true;
  return false;
}

TXSDecimal::TXSDecimal() : TRemotable(&Info) {}
TXSDecimal::TXSDecimal(const QString& text) : TRemotable(&Info), FText(text) {}

TXSDateTime::TXSDateTime() : TRemotable(&Info) {}
TXSDateTime::TXSDateTime(const QDateTime& dt) : TRemotable(&Info), FValue(dt) {}

// The fraction is written only when it is not zero: 10:15:30.250 keeps its milliseconds, while
// 10:15:30.000 becomes 10:15:30. An invalid value gives a null string.
QString TXSDateTime::NativeToXS() const {
  if (!FValue.isValid()) return QString();
  return FValue.toString(FValue.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

// FValue changes only after one of the forms has matched, so a failed parse leaves the earlier
// value in place.
bool TXSDateTime::XSToNative(const QString& text) {
  QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
  if (!dt.isValid()) dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
  if (!dt.isValid()) {
    // a bare date is a valid dateTime answer of several services
    QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!d.isValid()) return false;
    // startOfDay gives the first moment that exists on that day in local time, since a clock
    // change can skip midnight.
    dt = d.startOfDay();
  }
  FValue = dt;
  return true;
}

std::unique_ptr<TRemotable> createObject(const TClassInfo* ci) { return std::unique_ptr<TRemotable>(ci->create()); }

}  // namespace soap
