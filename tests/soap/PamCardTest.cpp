// The freight-payment service end to end: document style, unqualified elements, repeated items.

#include "LoopbackServer.h"
#include "SoapXml.h"
#include "WS_PamCard.h"

#include <gtest/gtest.h>

using namespace WS_PamCard;

namespace {

std::unique_ptr<fieldTO> field(const QString& k, const QString& v) {
  auto f = std::make_unique<fieldTO>();
  f->Setkey(k);
  if (!v.isNull()) f->Setvalue(v);
  return f;
}

QStringList childNames(soap::TXmlNode n) {
  QStringList out;
  for (const soap::TXmlNode c : n.children())
    out << (c.ns().isEmpty() ? c.name() : QLatin1Char('{') + c.ns() + QLatin1Char('}') + c.name());
  return out;
}

const QByteArray kAnswer =
    "<ns2:executeResponse xmlns:ns2=\"http://freight-payment.test/ws\"><return>"
    "<fields><key>a</key><value>1</value></fields>"
    "<fields><key>b</key><value>2</value></fields>"
    "<fields><key>c</key></fields>"
    "</return></ns2:executeResponse>";

}  // namespace

TEST(PamCard, ExecuteWritesRepeatedUnqualifiedFieldsAndReadsTheAnswer) {
  LoopbackServer server;
  server.respondSoap(kAnswer);
  WSTransacional svc(server.url());
  requestTO req;
  req.Setcontext(QStringLiteral("consulta"));
  soap::TArrayOf<fieldTO> fields;
  fields.append(field(QStringLiteral("viagem.id"), QStringLiteral("10")));
  fields.append(field(QStringLiteral("cartao"), QStringLiteral("")));
  fields.append(field(QStringLiteral("so.chave"), QString()));
  req.Setfields(std::move(fields));

  soap::TArrayOf<fieldTO> answer = svc.execute(&req);

  ASSERT_EQ(server.requests.size(), 1);
  const RecordedRequest& sent = server.requests[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.headers.value("soapaction"), "\"\"");
  EXPECT_TRUE(sent.headers.value("content-type").startsWith("text/xml"));
  auto env = soap::parseXmlTree(sent.body);
  const auto body = env->child(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("Body"));
  ASSERT_TRUE(body);
  const auto op = body.child(QStringLiteral("http://freight-payment.test/ws"), QStringLiteral("execute"));
  ASSERT_TRUE(op);
  EXPECT_EQ(childNames(op), QStringList{QStringLiteral("arg0")});
  const auto arg0 = op.at(0);
  EXPECT_EQ(childNames(arg0), (QStringList{"context", "fields", "fields", "fields"}));
  EXPECT_EQ(arg0.at(0).text(), QStringLiteral("consulta"));
  EXPECT_EQ(childNames(arg0.at(1)), (QStringList{"key", "value"}));
  EXPECT_EQ(arg0.at(2).at(1).text(), QString());          // empty but present
  EXPECT_EQ(childNames(arg0.at(3)), QStringList{"key"});  // value never assigned

  ASSERT_EQ(answer.size(), 3);
  EXPECT_EQ(answer[0]->key(), QStringLiteral("a"));
  EXPECT_EQ(answer[1]->value(), QStringLiteral("2"));
  EXPECT_FALSE(answer[2]->value_Specified());
}

TEST(PamCard, ARequestWithoutFieldsSendsNoFieldsElement) {
  LoopbackServer server;
  server.respondSoap("<ns2:executeResponse xmlns:ns2=\"http://freight-payment.test/ws\"/>");
  WSTransacional svc(server.url());
  requestTO req;
  req.Setcontext(QStringLiteral("x"));
  auto answer = svc.execute(&req);
  EXPECT_EQ(answer.size(), 0);
  auto env = soap::parseXmlTree(server.requests.at(0).body);
  auto arg0 =
      env->child(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("Body")).at(0).at(0);
  EXPECT_EQ(childNames(arg0), QStringList{"context"});

  // an empty array assigned has no items: nothing is written, not one nil item
  server.respondSoap("<ns2:executeResponse xmlns:ns2=\"http://freight-payment.test/ws\"/>");
  req.Setfields({});
  (void)svc.execute(&req);
  env = soap::parseXmlTree(server.requests.at(1).body);
  arg0 = env->child(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("Body")).at(0).at(0);
  EXPECT_EQ(childNames(arg0), QStringList{"context"});
}
