// Malformed answers and failed calls raise clear errors.

#include "ApisulLog.h"
#include "LoopbackServer.h"
#include "SoapClient.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace ApisulLog;

namespace {

const QByteArray kGoodBody =
    "<BuscaListaSMPResponse xmlns=\"http://tempuri.org/\"><BuscaListaSMPResult>"
    "<TransacaoOk xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\">true</TransacaoOk>"
    "</BuscaListaSMPResult></BuscaListaSMPResponse>";

QByteArray envelope(const QByteArray& body) {
  return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + body +
         "</s:Body></s:Envelope>";
}

struct BadAnswer {
  const char* name;
  int status;
  QByteArray body;
  qsizetype declaredLength;
  const char* messagePart;
};

template <class E>
QString callAndCatch(LoopbackServer& server) {
  ISMP svc(server.url());
  try {
    (void)svc.BuscaListaSMP(1);
  } catch (const E& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QStringLiteral("wrong error: ") + QString::fromUtf8(e.what());
  }
  return QStringLiteral("no error");
}

}  // namespace

TEST(ClientErrors, TheGoodAnswerIsRead) {
  LoopbackServer server;
  server.respond(200, envelope(kGoodBody));
  ISMP svc(server.url());
  auto r = svc.BuscaListaSMP(1);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->TransacaoOk());
  EXPECT_FALSE(r->ListaResumidaSMPs_Specified());
}

TEST(ClientErrors, MalformedAnswers) {
  QByteArray full = envelope(kGoodBody);
  const BadAnswer cases[] = {
      {"not XML", 200, "Service temporarily unavailable", -1, "not well-formed XML"},
      {"HTML page", 200, "<html><body>maintenance<br></body></html>", -1, "not well-formed XML"},
      {"not an envelope", 200, "<BuscaListaSMPResponse xmlns=\"http://tempuri.org/\"/>", -1, "not a SOAP envelope"},
      {"wrong namespace", 200, envelope("<BuscaListaSMPResponse xmlns=\"http://other.test/\"/>"), -1, "namespace"},
      {"other operation", 200, envelope("<BuscaSMPResponse xmlns=\"http://tempuri.org/\"/>"), -1,
       "BuscaListaSMPResponse"},
      {"empty body", 200, envelope(""), -1, "empty"},
      {"truncated XML", 200, full.left(full.size() - 30), -1, "truncated"},
      {"bad number", 200,
       envelope(
           "<BuscaListaSMPResponse xmlns=\"http://tempuri.org/\"><BuscaListaSMPResult>"
           "<TransacaoOk xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\">sim</TransacaoOk>"
           "</BuscaListaSMPResult></BuscaListaSMPResponse>"),
       -1, "not a boolean"},
  };
  for (const auto& c : cases) {
    LoopbackServer server;
    server.respond(c.status, c.body, "text/xml; charset=utf-8", c.declaredLength);
    const QString msg = callAndCatch<soap::ESOAPResponseError>(server);
    EXPECT_TRUE(msg.contains(QLatin1String(c.messagePart))) << c.name << ": " << msg.toStdString();
  }
}

TEST(ClientErrors, BodyCutShortOfItsLength) {
  LoopbackServer server;
  const QByteArray full = envelope(kGoodBody);
  server.respond(200, full.left(60), "text/xml", full.size());
  const QString msg = callAndCatch<soap::ESOAPError>(server);
  EXPECT_TRUE(msg.contains(QStringLiteral("truncated"))) << msg.toStdString();
}

TEST(ClientErrors, SoapFaultBecomesARemotableException) {
  LoopbackServer server;
  server.respond(500,
                 envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>Token inv\xC3\xA1lido</faultstring>"
                          "<detail><erro>42</erro></detail></s:Fault>"));
  ISMP svc(server.url());
  try {
    (void)svc.BuscaListaSMP(1);
    FAIL() << "no error";
  } catch (const soap::ERemotableException& e) {
    EXPECT_EQ(e.FaultCode, QStringLiteral("s:Client"));
    EXPECT_EQ(e.FaultString, QStringLiteral("Token inv\u00e1lido"));
    EXPECT_TRUE(e.FaultDetail.contains(QStringLiteral("<erro>42</erro>"))) << e.FaultDetail.toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Token inv\u00e1lido")));
  }
}

TEST(ClientErrors, HttpErrorsAndUnreachableServices) {
  {
    LoopbackServer server;
    server.respond(503, "<html>busy</html>", "text/html");
    ISMP svc(server.url());
    try {
      (void)svc.BuscaListaSMP(1);
      FAIL() << "no error";
    } catch (const soap::ESOAPHTTPException& e) {
      EXPECT_EQ(e.StatusCode(), 503);
      EXPECT_TRUE(e.Message().contains(QStringLiteral("503")));
    }
  }
  // a port nobody listens on any more
  quint16 port;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  ISMP svc(QStringLiteral("http://127.0.0.1:%1/service").arg(port));
  EXPECT_THROW((void)svc.BuscaListaSMP(1), soap::ESOAPHTTPException);
  ISMP noAddress;
  EXPECT_THROW((void)noAddress.BuscaListaSMP(1), soap::ESOAPError);  // no address setting
}

TEST(ClientErrors, AServiceThatNeverAnswersTimesOut) {
  QTcpServer silent;  // accepts and says nothing
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  ISMP svc(QStringLiteral("http://127.0.0.1:%1/service").arg(silent.serverPort()));
  svc.SetTimeout(300);
  try {
    (void)svc.BuscaListaSMP(1);
    FAIL() << "no error";
  } catch (const soap::ESOAPHTTPException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("did not answer"))) << e.Message().toStdString();
  }
}
