#pragma once
// Type descriptions of the SOAP layer: simple types, remotable classes, arrays, enumerations
// and invokable interfaces. Every description is a constant aggregate, so descriptions of one
// unit may point at those of another without any start-up order between them.

#include <cstdint>

namespace soap {

// Element flags: one bit set per element, result or parameter.
enum TElementFlag : int {
  xoOptional = 1,     // o: may be absent
  xoUnbounded = 2,    // u: an array given as its repeated items
  xoNillable = 4,     // n: may be present and nil
  xoUnqualified = 8,  // q: name without namespace
  xoAttribute = 16,   // a
  xoText = 32,        // t
  xoAny = 64,         // x
  xoReference = 128,  // r: refers to a global element (an embedded XML document)
  xoQualified = 256,  // Q
};

enum class TTypeKind : std::uint8_t {
  String,   // string and wide string
  Integer,  // 32-bit
  Int64,
  SmallInt,
  Byte,
  Boolean,
  Double,
  Variant,   // anyType
  Decimal,   // TXSDecimal, an owned object
  DateTime,  // TXSDateTime, an owned object
  Enumeration,
  Class,        // a remotable data class
  DynArray,     // dynamic array of any of the kinds above
  StreamBody,   // array of bytes
  XMLDocument,  // counted reference to an XML document
};

struct TTypeInfo;
struct TClassInfo;

// One element (published property) of a data class.
struct TPropInfo {
  const char* name;  // element name, letter for letter
  const TTypeInfo* type;
  int flags;  // TElementFlag bits
  int slot;   // index of the value among the object's slots (base class first)
};

// A data class: its own elements, its parent and how to create it.
struct TClassInfo {
  const TTypeInfo* typeInfo;
  const TClassInfo* parent;  // nullptr: derives from the runtime base
  const TPropInfo* props;    // own elements, in order
  int propCount;
  int slotCount;  // elements including inherited ones
  class TRemotable* (*create)();
  bool isHeader;  // derives from TSOAPHeader
};

struct TTypeInfo {
  const char* name;  // the type's own name (class, array, enumeration or simple type)
  TTypeKind kind;
  const char* unitName;          // "" for the built-in simple types
  const TClassInfo* classInfo;   // Class, Decimal, DateTime
  const TTypeInfo* itemType;     // DynArray
  const char* const* enumNames;  // Enumeration: value names (UTF-8) in ordinal order
  int enumCount;
  const char* xsdName;  // simple types: their XML Schema name
};

enum class TParamDir : std::uint8_t { In, Var, Out };

struct TParamDesc {
  const char* name;
  const TTypeInfo* type;
  TParamDir dir;
};

struct TMethodDesc {
  const char* name;
  const TParamDesc* params;
  int paramCount;
  const TTypeInfo* result;  // nullptr: no result
};

// How a caller reaches the service: a SOAP envelope over HTTP POST, or the plain HTTP GET and
// POST bindings whose parameters travel as form fields.
enum class TBinding : std::uint8_t { Soap, HttpGet, HttpPost };

struct TIntfInfo {
  const char* name;
  const char* unitName;
  const char* guid;
  const TMethodDesc* methods;  // in slot order
  int methodCount;
  TBinding binding;
};

// The built-in simple types (XML Schema namespace).
extern const TTypeInfo TypeInfo_string;
extern const TTypeInfo TypeInfo_int;
extern const TTypeInfo TypeInfo_long;
extern const TTypeInfo TypeInfo_short;
extern const TTypeInfo TypeInfo_unsignedByte;
extern const TTypeInfo TypeInfo_boolean;
extern const TTypeInfo TypeInfo_double;
extern const TTypeInfo TypeInfo_anyType;
extern const TTypeInfo TypeInfo_decimal;
extern const TTypeInfo TypeInfo_dateTime;
extern const TTypeInfo TypeInfo_StreamBody;
extern const TTypeInfo TypeInfo_XMLDocument;

inline constexpr const char* XMLSchemaNS = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* XMLSchemaInstanceNS = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* SoapEnvelopeNS = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* SoapEncodingNS = "http://schemas.xmlsoap.org/soap/encoding/";

// True for the kinds whose value is an owned object (a data class, decimal or date-time).
inline bool isObjectKind(TTypeKind k) {
  return k == TTypeKind::Class || k == TTypeKind::Decimal || k == TTypeKind::DateTime;
}

}  // namespace soap
