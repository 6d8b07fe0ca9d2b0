// The freight platform's NF-e service (unit WSNFe): its registrations, its stream body array and
// two operations against the loopback server.

#include "LoopbackServer.h"
#include "TestXml.h"
#include "WSCargas.h"
#include "WSCargasTestSupport.h"
#include "WSNFe.h"

#include <gtest/gtest.h>

using namespace WSNFe;
using namespace freight;

namespace {

const QString kNFe = dc("Dominio.ObjetosDeValor.Embarcador.NFe");
const QString kCarga = dc("Dominio.ObjetosDeValor.WebService.Carga");
QString messageNs() { return soap::resolveNamespace(QStringLiteral("message")); }

}  // namespace

TEST(NFe, OperationAndParameterEntries) {
  EXPECT_EQ(IntfInfo_INFe.methodCount, 34);
  EXPECT_EQ(interfaceFaults(IntfInfo_INFe, "{962A44B6-80C1-3A54-84D7-09A893F36BCC}"), QStringList());
  struct Row {
    const char* op;
    QStringList entries;
  };
  const Row rows[] = {
      {"EnviarStreamImagemCanhoto", {"imagem|" + nsText(messageNs()) + "|0", resultEntry("EnviarStreamImagemCanhoto")}},
      // ints have no entry, the nillable dateTime has one without attribute text
      {"EnviarImagemCanhoto",
       {"latitude||4", "longitude||4", "tokenImagem||4", "dataEntregaNotaCliente||4", "chaveNFe||4",
        "cnpjCpfEmissor||4", resultEntry("EnviarImagemCanhoto")}},
      {"EnvioNFeColeta",
       {"numeroOS||4", "numeroContainer||4", "listaLacres|" + nsText(arraysNs(), "string") + "|4",
        "listaChaves|" + nsText(arraysNs(), "string") + "|4", resultEntry("EnvioNFeColeta")}},
      {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
       {"protocolo|" + nsText(kCarga) + "|4", "TokensXMLNotasFiscais|" + nsText(kNFe, "TokenNF") + "|4",
        "Averbacao|" + nsText(dc("Dominio.ObjetosDeValor.Embarcador.Carga")) + "|4",
        "ValePedagio|" + nsText(dc("Dominio.ObjetosDeValor.MDFe")) + "|4",
        resultEntry("IntegrarNotasFiscaisComAverbacaoeValePedagio")}},
      {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
       {resultEntry("ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais")}},
  };
  for (const Row& r : rows) EXPECT_EQ(paramEntries(IntfInfo_INFe, r.op), r.entries) << r.op;
}

TEST(NFe, TypesOfTheUnit) {
  EXPECT_EQ(xmlTypeOf(TypeInfo_NotaFiscal3), q(kCarga, "NotaFiscal"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_NotaFiscal4), q(kNFe, "NotaFiscal"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_NotaFiscal2), q(kNFe, "NotaFiscal"));  // NotaFiscal4's element class
  EXPECT_EQ(xmlTypeOf(TypeInfo_ArrayOfNotaFiscal2), q(kCarga, "ArrayOfNotaFiscal"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_ArrayOfNotaFiscal), q(kNFe, "ArrayOfNotaFiscal"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_UnidadeMedida), q(dc("Dominio.Enumeradores"), "UnidadeMedida"));
  // the stream body is an array type of the unit, in the message namespace; the parameters keep
  // the runtime's stream type
  EXPECT_EQ(xmlTypeOf(TypeInfo_StreamBody), q(messageNs(), "StreamBody"));
  EXPECT_EQ(TypeInfo_StreamBody.kind, soap::TTypeKind::DynArray);
  EXPECT_STREQ(TypeInfo_StreamBody.unitName, "WSNFe");
  EXPECT_EQ(IntfInfo_INFe.methods[1].params[0].type, &soap::TypeInfo_StreamBody);

  EXPECT_EQ(flagsOf(NotaFiscal4(), "ClassificacaoNFe"), 5);
  EXPECT_EQ(flagsOf(NotaFiscal4(), "SituacaoNFeSefaz"), 1);
  EXPECT_EQ(flagsOf(Produto2(), "Imuno"), 5);
  EXPECT_EQ(flagsOf(ValePedagio2(), "TipoCompra"), 5);
  EXPECT_EQ(soap::RemTypeRegistry().GetExternalPropName(&Produto2::Info, QStringLiteral("ProdutoLotes")),
            QStringLiteral("[ArrayItemName=\"Lote\"]"));
  // an XML name that an earlier unit registered in the same namespace finds that unit's class
  EXPECT_EQ(soap::RemTypeRegistry().URIToClass(kNFe, QStringLiteral("NotaFiscal")), &WSCargas::NotaFiscal5::Info);
  EXPECT_EQ(soap::RemTypeRegistry().URIToClass(kNFe, QStringLiteral("TokenNF")), &TokenNF2::Info);
}

TEST(NFe, StreamOperationSendsTheBytes) {
  LoopbackServer server;
  server.respondSoap(
      "<EnviarStreamImagemCanhotoResponse xmlns=\"http://tempuri.org/\"><EnviarStreamImagemCanhotoResult "
      "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
      "<a:Objeto>img-77</a:Objeto><a:Status>true</a:Status>"
      "</EnviarStreamImagemCanhotoResult></EnviarStreamImagemCanhotoResponse>");
  INFe svc(server.url());
  const QByteArray bytes("\x89PNG\r\n\x1a\n\0\x01", 10);
  auto answer = svc.EnviarStreamImagemCanhoto(bytes);

  const RecordedRequest& sent = server.requests.at(0);
  EXPECT_EQ(sent.headers.value("soapaction"), "\"http://tempuri.org/INFe/EnviarStreamImagemCanhoto\"");
  auto env = soap::parseXmlTree(sent.body);
  const auto op = operationOf(env.root());
  ASSERT_TRUE(op);
  ASSERT_EQ(childNames(op), QStringList{q(kTempuri, "imagem")});
  EXPECT_EQ(op.at(0).text(), QString::fromLatin1(bytes.toBase64()));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->Status());
  EXPECT_EQ(answer->Objeto(), QStringLiteral("img-77"));
}

TEST(NFe, IntegrarNotasFiscaisWritesTheTokensUnderTheirItemName) {
  LoopbackServer server;
  server.respondSoap(
      "<IntegrarNotasFiscaisResponse xmlns=\"http://tempuri.org/\"><IntegrarNotasFiscaisResult "
      "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
      "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>true</a:Objeto><a:Status>true</a:Status>"
      "</IntegrarNotasFiscaisResult></IntegrarNotasFiscaisResponse>");
  INFe svc(server.url());
  Protocolos4 protocolo;
  protocolo.SetprotocoloIntegracaoCarga(501);
  soap::TArrayOf<TokenNF2> tokens;
  auto* t = tokens.add();
  t->SetToken(QStringLiteral("tok-1"));
  t->SetTipoNotaFiscalIntegrada(1);  // RemessaPallet
  tokens.add()->SetToken(QStringLiteral("tok-2"));

  auto answer = svc.IntegrarNotasFiscais(&protocolo, tokens);

  auto env = soap::parseXmlTree(server.requests.at(0).body);
  const auto op = operationOf(env.root());
  ASSERT_TRUE(op);
  EXPECT_EQ(childNames(op), (QStringList{q(kTempuri, "protocolo"), q(kTempuri, "TokensXMLNotasFiscais")}));
  EXPECT_EQ(childNames(op.at(0)), QStringList{q(kCarga, "protocoloIntegracaoCarga")});
  const auto list = op.at(1);
  EXPECT_EQ(childNames(list), (QStringList{q(kNFe, "TokenNF"), q(kNFe, "TokenNF")}));
  EXPECT_EQ(childNames(list.at(0)), (QStringList{q(kNFe, "TipoNotaFiscalIntegrada"), q(kNFe, "Token")}));
  EXPECT_EQ(list.at(0).at(0).text(), QStringLiteral("RemessaPallet"));
  EXPECT_EQ(list.at(1).at(0).text(), QStringLiteral("tok-2"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->CodigoMensagem(), 200);
  EXPECT_TRUE(answer->Objeto());
  EXPECT_FALSE(answer->Mensagem_Specified());
}
