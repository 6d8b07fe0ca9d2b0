#pragma once
// The client layer: invokes an operation of a registered interface. It reads the two registries
// for the namespace, SOAP action, style, element flags and header classes, writes the request
// envelope (document or rpc style) or the form fields of the plain HTTP bindings, posts it with
// Qt Network and reads the answer into the data classes. No URL, login or password is ever
// logged or put into an error message.

#include "Remotable.h"
#include "SoapTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace soap {

class ESOAPError : public std::runtime_error {
 public:
  explicit ESOAPError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

// The service could not be reached or answered with an HTTP error.
class ESOAPHTTPException : public ESOAPError {
 public:
  ESOAPHTTPException(const QString& message, int statusCode) : ESOAPError(message), FStatusCode(statusCode) {}
  int StatusCode() const { return FStatusCode; }

 private:
  int FStatusCode;
};

// The service answered a SOAP fault.
class ERemotableException : public ESOAPError {
 public:
  ERemotableException(const QString& faultCode, const QString& faultString, const QString& faultActor,
                      const QString& detail);
  QString FaultCode, FaultString, FaultActor, FaultDetail;
};

// The answer is not what the operation expects: not XML, truncated, not an envelope, an element
// of the wrong namespace, a value of the wrong form.
class ESOAPResponseError : public ESOAPError {
 public:
  using ESOAPError::ESOAPError;
};

struct TInvokeResult {
  TValue result;               // the result (its type's default when the answer carried none)
  std::vector<TValue> params;  // by position: the answers of var and out parameters

  // Typed values for the generated proxies: index -1 is the result, else a parameter's position.
  QString String(int index = -1) const;
  qint64 Int(int index = -1) const;
  bool Bool(int index = -1) const;
  double Double(int index = -1) const;
  QVariant Variant(int index = -1) const;
  QByteArray Bytes(int index = -1) const;
  QVariantList List(int index = -1) const;
  std::shared_ptr<TXMLDocument> Document(int index = -1) const;
  TRemotable* TakeObject(int index = -1);  // the caller owns it
  TRemotableArray TakeArray(int index = -1);

 private:
  const TValue& at(int index) const;
  TValue& at(int index);
};

// The arguments of one call, as the generated proxies build them (objects and arrays borrowed
// from the caller).
class TArgs {
 public:
  TArgs();
  ~TArgs();
  TArgs(TArgs&&) noexcept;
  void String(const QString& v);
  void Int(qint64 v);
  void Bool(bool v);
  void Double(double v);
  void Variant(const QVariant& v);
  void Bytes(const QByteArray& v);
  void List(const QVariantList& v);
  void Object(const TRemotable* v);
  void Array(const TRemotableArray& v);
  void None();  // an out parameter
  std::vector<TValue> values;
};

// One message of the HTTP exchange, as the transport sends and receives it.
struct THttpExchange {
  QByteArray method;  // "POST" or "GET"
  QString url;
  QByteArray contentType;
  QByteArray soapAction;  // with its quotes; empty for the plain HTTP bindings
  QByteArray body;
};

// Request building and answer reading, apart from the transport.
QByteArray buildSoapRequest(const TIntfInfo& intf, const TMethodDesc& method, const std::vector<TValue>& args,
                            const std::vector<std::unique_ptr<TSOAPHeader>>& headers, QByteArray* contentType);
TInvokeResult readSoapResponse(const TIntfInfo& intf, const TMethodDesc& method, const QByteArray& body,
                               const QByteArray& contentType,
                               std::vector<std::unique_ptr<TSOAPHeader>>* responseHeaders);
// Text form of a simple value (the plain HTTP bindings' form fields).
QString simpleText(const TTypeInfo* type, const TValue& v);

// Base of the generated interface proxies.
class TSoapProxy {
 public:
  // url empty: the address setting of the interface.
  TSoapProxy(const TIntfInfo& intf, const QString& url);
  virtual ~TSoapProxy();
  TSoapProxy(const TSoapProxy&) = delete;
  TSoapProxy& operator=(const TSoapProxy&) = delete;

  const TIntfInfo& Interface() const { return FIntf; }
  void SetURL(const QString& url) { FURL = url; }
  void SetTimeout(int msec) { FTimeout = msec; }

  // Header blocks sent with every request (the caller's login header); they must be registered
  // header classes of the interface.
  void AddHeader(std::unique_ptr<TSOAPHeader> header);
  void ClearHeaders() { FHeaders.clear(); }
  // Header blocks of the last answer.
  const std::vector<std::unique_ptr<TSOAPHeader>>& ResponseHeaders() const { return FResponseHeaders; }

  TInvokeResult Invoke(const QString& method, std::vector<TValue> args);
  TInvokeResult Invoke(const QString& method, TArgs&& args);

 private:
  const TIntfInfo& FIntf;
  QString FURL;
  int FTimeout = 0;
  std::vector<std::unique_ptr<TSOAPHeader>> FHeaders;
  std::vector<std::unique_ptr<TSOAPHeader>> FResponseHeaders;
};

// Sends one HTTP request and waits for the answer (bounded by timeoutMsec). Raises
// ESOAPHTTPException when the service cannot be reached; an HTTP error status is returned in
// *status with the body, for the caller to read a SOAP fault from it.
QByteArray httpExchange(const THttpExchange& request, int timeoutMsec, int* status, QByteArray* reason,
                        QByteArray* contentType);

}  // namespace soap
