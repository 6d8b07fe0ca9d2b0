#pragma once
// The remotable base class: an object whose elements are described by its TClassInfo. Values
// live in slots, one per element (inherited ones first); an optional element carries a presence
// flag that its setter raises. Objects, arrays of objects and decimal or date-time values are
// owned through smart pointers: one holder each, freed once, never leaked.

#include "SoapTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QList>
#include <QStringList>

#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace soap {

class TRemotable;

// An XML document held by reference (the embedded schema of a dataset answer): the element's
// inner XML, kept as written.
struct TXMLDocument {
  QString xml;
};

using TRemotableArray = std::vector<std::unique_ptr<TRemotable>>;

// Value of one element or parameter. The last two alternatives are borrowed (a caller's request
// objects handed to the message writer); object slots always own.
using TValue = std::variant<std::monostate, QString, qint64, bool, double, QVariant, QByteArray,
                            std::unique_ptr<TRemotable>, TRemotableArray, QVariantList, std::shared_ptr<TXMLDocument>,
                            const TRemotable*, const TRemotableArray*>;

// Default value of a kind: empty text, zero, false, nil object, empty array.
TValue defaultValue(const TTypeInfo* type);

class TRemotable {
 public:
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;
  virtual ~TRemotable();

  const TClassInfo* ClassInfo() const { return FClassInfo; }
  const TTypeInfo* TypeInfo() const { return FClassInfo->typeInfo; }

  // Every element, the base class's first, in declaration order.
  std::vector<const TPropInfo*> Properties() const;
  const TPropInfo* FindProperty(QStringView name) const;

  const TValue& Value(const TPropInfo& p) const { return FSlots[p.slot]; }
  // The stored predicate: the presence flag of an optional element, true for any other element.
  bool IsStored(const TPropInfo& p) const;
  // The setter: stores the value and marks the element present. The previous value is handed
  // back (an object it held stays alive with the caller).
  TValue Assign(const TPropInfo& p, TValue v);

  // Is `derived` the class `base` or one derived from it?
  static bool InheritsFrom(const TClassInfo* derived, const TClassInfo* base);

 protected:
  explicit TRemotable(const TClassInfo* ci);

  // Typed slot access for the generated classes, out of line so that the generated units stay
  // light to compile.
  const QString& GetString(int slot) const;
  qint64 GetInt(int slot) const;
  bool GetBool(int slot) const;
  double GetDouble(int slot) const;
  const QVariant& GetVariant(int slot) const;
  const QByteArray& GetBytes(int slot) const;
  TRemotable* GetObject(int slot) const;
  const TRemotableArray& GetArray(int slot) const;
  const QVariantList& GetList(int slot) const;
  std::shared_ptr<TXMLDocument> GetDocument(int slot) const;
  bool Specified(int slot) const;
  TValue Set(int slot, TValue v);
  void SetString(int slot, const QString& v);
  void SetInt(int slot, qint64 v);
  void SetBool(int slot, bool v);
  void SetDouble(int slot, double v);
  void SetVariant(int slot, const QVariant& v);
  void SetBytes(int slot, const QByteArray& v);
  void SetList(int slot, const QVariantList& v);
  void SetDocument(int slot, std::shared_ptr<TXMLDocument> v);
  // These two take ownership and hand back what they replace, now the caller's.
  TRemotable* SetObject(int slot, TRemotable* owned);
  TRemotableArray SetArray(int slot, TRemotableArray items);

 private:
  // Moves the objects this one owns onto `out` (see the destructor).
  void ReleaseOwned(std::vector<std::unique_ptr<TRemotable>>& out);

  const TClassInfo* FClassInfo;
  std::vector<TValue> FSlots;
  std::vector<bool> FSpecified;
};

// Base of SOAP header blocks.
class TSOAPHeader : public TRemotable {
 protected:
  using TRemotable::TRemotable;
};

// decimal: holds the decimal's text, never a binary fraction.
class TXSDecimal : public TRemotable {
 public:
  TXSDecimal();
  explicit TXSDecimal(const QString& text);
  const QString& DecimalString() const { return FText; }
  void SetDecimalString(const QString& text) { FText = text; }
  static const TClassInfo Info;

 private:
  QString FText;
};

// dateTime: a date and time with its offset from UTC where the text gave one.
class TXSDateTime : public TRemotable {
 public:
  TXSDateTime();
  explicit TXSDateTime(const QDateTime& dt);
  const QDateTime& AsDateTime() const { return FValue; }
  void SetAsDateTime(const QDateTime& dt) { FValue = dt; }
  QString NativeToXS() const;
  bool XSToNative(const QString& text);  // false when the text is no XML Schema dateTime
  static const TClassInfo Info;

 private:
  QDateTime FValue;
};

// Owning array of data objects of one class, for building requests and taking answers.
template <class T>
class TArrayOf {
 public:
  TArrayOf() = default;
  explicit TArrayOf(TRemotableArray items) : FItems(std::move(items)) {}
  int size() const { return int(FItems.size()); }
  bool empty() const { return FItems.empty(); }
  T* operator[](int i) const { return static_cast<T*>(FItems.at(size_t(i)).get()); }
  T* append(std::unique_ptr<T> item) {
    T* raw = item.get();
    FItems.push_back(std::unique_ptr<TRemotable>(item.release()));
    return raw;
  }
  T* add() { return append(std::make_unique<T>()); }
  std::unique_ptr<T> take(int i) { return std::unique_ptr<T>(static_cast<T*>(FItems.at(size_t(i)).release())); }
  const TRemotableArray& raw() const { return FItems; }
  TRemotableArray release() { return std::move(FItems); }

 private:
  TRemotableArray FItems;
};

// Non-owning typed view of an array element of a data object.
template <class T>
class TArrayView {
 public:
  explicit TArrayView(const TRemotableArray& items) : FItems(&items) {}
  int size() const { return int(FItems->size()); }
  bool empty() const { return FItems->empty(); }
  T* operator[](int i) const { return static_cast<T*>(FItems->at(size_t(i)).get()); }

 private:
  const TRemotableArray* FItems;
};

// Creates an object of a registered data class, decimal or date-time.
std::unique_ptr<TRemotable> createObject(const TClassInfo* ci);

}  // namespace soap

namespace soap {

// Helpers of the generated classes and proxies: typed values in and out of TValue.
template <class T>
T valueAs(const TValue& v) {
  if constexpr (std::is_same_v<T, QString>) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    return T();
  } else if constexpr (std::is_same_v<T, QVariant>) {
    if (auto* s = std::get_if<QVariant>(&v)) return *s;
    return T();
  } else if constexpr (std::is_same_v<T, QByteArray>) {
    if (auto* s = std::get_if<QByteArray>(&v)) return *s;
    return T();
  } else if constexpr (std::is_same_v<T, std::shared_ptr<TXMLDocument>>) {
    if (auto* s = std::get_if<std::shared_ptr<TXMLDocument>>(&v)) return *s;
    return T();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    return false;
  } else if constexpr (std::is_same_v<T, double>) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0.0;
  } else {
    if (auto* i = std::get_if<qint64>(&v)) return T(*i);
    return T();
  }
}

template <class T>
std::unique_ptr<T> takeObject(TValue&& v) {
  auto* p = std::get_if<std::unique_ptr<TRemotable>>(&v);
  return p ? std::unique_ptr<T>(static_cast<T*>(p->release())) : nullptr;
}

inline TRemotableArray takeArray(TValue&& v) {
  auto* p = std::get_if<TRemotableArray>(&v);
  return p ? std::move(*p) : TRemotableArray{};
}

// Simple arrays are held as variant lists; these convert the typed lists of the accessors.
QVariantList listValue(const QVariantList& l);
QVariantList listValue(const QStringList& l);
QVariantList listValue(const QList<qint32>& l);
QStringList toStringList(const QVariantList& l);
QList<qint32> toIntList(const QVariantList& l);

}  // namespace soap
