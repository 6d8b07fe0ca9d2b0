/*
 * Carries out remote calls: Invoke turns a method name and positional arguments into one HTTP
 * request, httpExchange sends it and waits, and the answer is read into a TInvokeResult. The
 * interface's binding decides the form, either a SOAP message or plain form fields in the query or
 * the body. The wait runs a local event loop, so the caller is blocked while other events of the
 * thread are still handled. httpExchange returns HTTP error codes as a status, and Invoke turns
 * them into exceptions.
 */
#include "SoapClient.h"

#include "InvokeRegistry.h"
#include "SoapSettings.h"
#include "SoapXml.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace soap {

TInvokeResult readPlainResponse(const TIntfInfo& intf, const TMethodDesc& method, const QByteArray& body,
                                const QByteArray& contentType);
const TMethodDesc* methodOf(const TIntfInfo& intf, const QString& name);

namespace {

QString networkProblem(QNetworkReply::NetworkError e, int timeoutSec) {
  switch (e) {
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("the service refused the connection");
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("the service closed the connection before its answer was complete");
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("the service's host was not found");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("the service did not answer within %1 seconds").arg(timeoutSec);
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("the secure connection to the service failed");
    case QNetworkReply::ProtocolUnknownError:
      return QStringLiteral("the service's address has an unknown protocol");
    default:
      return QStringLiteral("network error %1").arg(int(e));
  }
}

bool isLoopback(const QUrl& url) {
  const QString host = url.host();
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress a;
  return a.setAddress(host) && a.isLoopback();
}

}  // namespace

// A complete answer returns normally even if it is a 404 or 500. status is set only on that path,
// whereas reason and contentType are filled before the failure checks; each of the three may be
// null.
QByteArray httpExchange(const THttpExchange& request, int timeoutMsec, int* status, QByteArray* reason,
                        QByteArray* contentType) {
  if (!QCoreApplication::instance())
    throw ESOAPError(QStringLiteral("Calling a service needs the application object to exist"));
  const QUrl url(request.url);
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
    throw ESOAPError(QStringLiteral("The service's address is not a valid URL"));
  QNetworkAccessManager manager;
  if (isLoopback(url)) manager.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest req(url);
  // A redirect is not followed: a 302 comes back as the status, and Invoke reports it as an error.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  if (!request.contentType.isEmpty()) req.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
  if (request.method == "POST" && !request.soapAction.isNull()) req.setRawHeader("SOAPAction", request.soapAction);
  QNetworkReply* reply = request.method == "GET" ? manager.get(req) : manager.post(req, request.body);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  // abort() makes the reply emit finished, which ends the loop; the flag tells this end from a
  // normal one.
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // an answer larger than the limit is cut off as it arrives, not held whole
  const qint64 maxBytes = TSoapSettings::instance().maxAnswerBytes();
  bool tooLarge = false;
  // A Content-Length above the limit stops the transfer as soon as the headers are in; an answer
  // without one is caught by the count of bytes received. The tooLarge test keeps signals raised
  // by abort() from aborting again. Exactly maxBytes is still accepted.
  auto checkSize = [&](qint64 received) {
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (!tooLarge && (received > maxBytes || declared > maxBytes)) {
      tooLarge = true;
      reply->abort();
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { checkSize(0); });
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                   [&](qint64 received, qint64) { checkSize(received); });
  timer.start(timeoutMsec);
  // If the reply has already finished, its quit came before the loop ran, and exec would wait for
  // a signal that does not come again. User input is held back, but timers and other sockets still
  // run during the wait.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  timer.stop();
  const QByteArray body = reply->readAll();
  const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const auto error = reply->error();
  if (reason) *reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  if (contentType) *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  reply->deleteLater();
  // Rounded up for the message: 1500 ms gives 2499 / 1000 = 2 seconds, and 30000 ms stays 30.
  const int timeoutSec = (timeoutMsec + 999) / 1000;
  // Both flags are tested before the status code: after an abort in mid-body that code is already
  // valid, and without these tests the partial body could pass as the answer.
  if (tooLarge) answerTooLarge(maxBytes);
  if (timedOut) throw ESOAPHTTPException(networkProblem(QNetworkReply::TimeoutError, timeoutSec), 0);
  if (!code.isValid())
    throw ESOAPHTTPException(QStringLiteral("Cannot call the service: ") + networkProblem(error, timeoutSec), 0);
  if (error == QNetworkReply::RemoteHostClosedError)
    throw ESOAPHTTPException(QStringLiteral("The answer is truncated: ") + networkProblem(error, timeoutSec),
                             code.toInt());
  if (status) *status = code.toInt();
  return body;
}

// A negative index means the return value, 0 and up the parameters; an index past the end throws
// std::out_of_range.
const TValue& TInvokeResult::at(int index) const { return index < 0 ? result : params.at(size_t(index)); }
TValue& TInvokeResult::at(int index) { return index < 0 ? result : params.at(size_t(index)); }
QString TInvokeResult::String(int index) const { return valueAs<QString>(at(index)); }
qint64 TInvokeResult::Int(int index) const { return valueAs<qint64>(at(index)); }
bool TInvokeResult::Bool(int index) const { return valueAs<bool>(at(index)); }
double TInvokeResult::Double(int index) const { return valueAs<double>(at(index)); }
QVariant TInvokeResult::Variant(int index) const { return valueAs<QVariant>(at(index)); }
QByteArray TInvokeResult::Bytes(int index) const { return valueAs<QByteArray>(at(index)); }
QVariantList TInvokeResult::List(int index) const {
  auto* l = std::get_if<QVariantList>(&at(index));
  return l ? *l : QVariantList();
}
std::shared_ptr<TXMLDocument> TInvokeResult::Document(int index) const {
  return valueAs<std::shared_ptr<TXMLDocument>>(at(index));
}
// The caller must free the object. A second call for the same index gives null, since the first
// one emptied the value.
TRemotable* TInvokeResult::TakeObject(int index) { return takeObject<TRemotable>(std::move(at(index))).release(); }
TRemotableArray TInvokeResult::TakeArray(int index) { return takeArray(std::move(at(index))); }

TArgs::TArgs() = default;
TArgs::~TArgs() = default;
TArgs::TArgs(TArgs&&) noexcept = default;
void TArgs::String(const QString& v) { values.emplace_back(v); }
void TArgs::Int(qint64 v) { values.emplace_back(v); }
void TArgs::Bool(bool v) { values.emplace_back(v); }
void TArgs::Double(double v) { values.emplace_back(v); }
void TArgs::Variant(const QVariant& v) { values.emplace_back(v); }
void TArgs::Bytes(const QByteArray& v) { values.emplace_back(v); }
void TArgs::List(const QVariantList& v) { values.emplace_back(v); }
// Keeps just the pointer, as Array does with the address of its vector, so the caller's objects
// must live until Invoke returns.
void TArgs::Object(const TRemotable* v) { values.emplace_back(v); }
void TArgs::Array(const TRemotableArray& v) { values.emplace_back(&v); }
// Holds the place of a parameter without a value. The form loop in Invoke matches arguments by
// position and counts Out parameters too: with In a, Out b, In c, the value of c must be args[2].
void TArgs::None() { values.emplace_back(); }

TInvokeResult TSoapProxy::Invoke(const QString& method, TArgs&& args) { return Invoke(method, std::move(args.values)); }

TSoapProxy::TSoapProxy(const TIntfInfo& intf, const QString& url) : FIntf(intf), FURL(url) {}

TSoapProxy::~TSoapProxy() = default;

void TSoapProxy::AddHeader(std::unique_ptr<TSOAPHeader> header) {
  if (header) FHeaders.push_back(std::move(header));
}

TInvokeResult TSoapProxy::Invoke(const QString& methodName, std::vector<TValue> args) {
  const TMethodDesc* method = methodOf(FIntf, methodName);
  if (!method)
    throw ESOAPError(QStringLiteral("Interface %1 has no operation %2").arg(QLatin1String(FIntf.name), methodName));
  QString url = FURL.isEmpty() ? TSoapSettings::instance().address(QString::fromLatin1(FIntf.name)) : FURL;
  if (url.isEmpty())
    throw ESOAPError(QStringLiteral("No address is set for interface %1").arg(QLatin1String(FIntf.name)));
  const int timeout = FTimeout > 0 ? FTimeout : TSoapSettings::instance().timeoutSeconds() * 1000;
  const QString name = QString::fromLatin1(method->name);

  THttpExchange ex;
  if (FIntf.binding == TBinding::Soap) {
    ex.method = "POST";
    ex.url = url;
    ex.body = buildSoapRequest(FIntf, *method, args, FHeaders, &ex.contentType);
    ex.soapAction = '"' + InvRegistry().GetActionURIOfInfo(FIntf, name).toUtf8() + '"';
  } else {
    // the plain bindings: one form field a parameter, at <address>/<operation>
    QUrlQuery form;
    for (int i = 0; i < method->paramCount; ++i) {
      const TParamDesc& p = method->params[i];
      if (p.dir == TParamDir::Out) continue;
      // A named object, because both branches of the conditional below must be lvalues: a TValue
      // can hold a unique_ptr and so cannot be copied.
      static const TValue none;
      form.addQueryItem(QString::fromLatin1(p.name), simpleText(p.type, i < int(args.size()) ? args[size_t(i)] : none));
    }
    QUrl u(url.endsWith(QLatin1Char('/')) ? url + name : url + QLatin1Char('/') + name);
    if (FIntf.binding == TBinding::HttpGet) {
      ex.method = "GET";
      u.setQuery(form);
    } else {
      ex.method = "POST";
      ex.contentType = "application/x-www-form-urlencoded";
      ex.body = form.toString(QUrl::FullyEncoded).toLatin1();
    }
    ex.url = u.toString(QUrl::FullyEncoded);
  }

  int status = 0;
  QByteArray reason, contentType;
  const QByteArray body = httpExchange(ex, timeout, &status, &reason, &contentType);
  if (status < 200 || status >= 300) {
    // SOAP faults commonly arrive with status 500, so the body is tried before the status is
    // reported. The text search spares parsing a body that cannot hold a fault. An
    // ERemotableException goes on to the caller; a body that raises another ESOAPError, or reads
    // without one, ends in the HTTP error below. The null argument leaves FResponseHeaders out of
    // this attempt.
    if (FIntf.binding == TBinding::Soap && body.contains("Fault")) {
      try {
        readSoapResponse(FIntf, *method, body, contentType, nullptr);
      } catch (const ERemotableException&) {
        throw;
      } catch (const ESOAPError&) {
        // no readable fault: the HTTP error below
      }
    }
    // The reason can be empty, as in HTTP/2; trimmed() then removes the blank left after the
    // number.
    throw ESOAPHTTPException(
        QStringLiteral("The service answered HTTP %1 %2").arg(status).arg(QString::fromLatin1(reason)).trimmed(),
        status);
  }
  if (FIntf.binding == TBinding::Soap) return readSoapResponse(FIntf, *method, body, contentType, &FResponseHeaders);
  return readPlainResponse(FIntf, *method, body, contentType);
}

}  // namespace soap
