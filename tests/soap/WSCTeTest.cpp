// The freight platform's CT-e service (unit WSCTe): its registrations and one paged query against
// the loopback server.

#include "LoopbackServer.h"
#include "TestXml.h"
#include "WSCTe.h"
#include "WSCargasTestSupport.h"

#include <gtest/gtest.h>

using namespace WSCTe;
using namespace freight;

namespace {

const QString kCarga = dc("Dominio.ObjetosDeValor.WebService.Carga");
const QString kCTe = dc("Dominio.ObjetosDeValor.WebService.CTe");
const QString kDocCTe = dc("Dominio.ObjetosDeValor.Embarcador.CTe");
const QString kEnums = dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores");

}  // namespace

TEST(CTe, OperationAndParameterEntries) {
  EXPECT_EQ(IntfInfo_ICTe.methodCount, 42);
  EXPECT_EQ(interfaceFaults(IntfInfo_ICTe, "{34419398-8DEB-8BCA-3692-08ABF2F5E622}"), QStringList());
  struct Row {
    const char* op;
    QStringList entries;
  };
  const Row rows[] = {
      {"BuscarCTes",
       {"protocolo|" + nsText(kCarga) + "|4", "tipoDocumentoRetorno|" + nsText(kEnums) + "|0",
        resultEntry("BuscarCTes")}},
      // the decimal has no entry; the names are the service's ("Sustituicao")
      {"AnularCTe",
       {"dataEventoDesacordo||4", "cnpjTomador||4", "observacaoCTeAnulacao||4", "observacaoCTeSustituicao||4",
        resultEntry("AnularCTe")}},
      {"EnviarArquivoXMLCTe",
       {"arquivo|" + nsText(soap::resolveNamespace(QStringLiteral("message"))) + "|0",
        resultEntry("EnviarArquivoXMLCTe")}},
      {"VerificarSituacaoCTe",
       {"chavesCTe|" + nsText(arraysNs(), "string") + "|4", resultEntry("VerificarSituacaoCTe")}},
      {"IntegrarDadosCTesAnteriores",
       {"protocolo|" + nsText(kCarga) + "|4", "Ctes|" + nsText(kDocCTe, "CTe") + "|4",
        resultEntry("IntegrarDadosCTesAnteriores")}},
      {"IntegrarDadosCTeAnteriores", {"dadosCtes|" + nsText(kCTe) + "|4", resultEntry("IntegrarDadosCTeAnteriores")}},
  };
  for (const Row& r : rows) EXPECT_EQ(paramEntries(IntfInfo_ICTe, r.op), r.entries) << r.op;
}

TEST(CTe, TypesOfTheUnit) {
  EXPECT_EQ(xmlTypeOf(TypeInfo_CTe4), q(kCTe, "CTe"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_CTe3), q(kDocCTe, "CTe"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_CTe2), q(kCTe, "CTe"));    // CTe4's element class, named apart
  EXPECT_EQ(xmlTypeOf(TypeInfo_CTe), q(kDocCTe, "CTe"));  // CTe3's
  EXPECT_EQ(xmlTypeOf(TypeInfo_UnidadeMedida2), q(dc("Dominio.Enumeradores"), "UnidadeMedida"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_UnidadeMedida3), q(kDocCTe, "UnidadeMedida"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_Empresa2), q(dc("Dominio.ObjetosDeValor.Embarcador.Pessoas"), "Empresa"));
  EXPECT_EQ(xmlTypeOf(TypeInfo_StreamBody), q(soap::resolveNamespace(QStringLiteral("message")), "StreamBody"));
  EXPECT_STREQ(TypeInfo_StreamBody.unitName, "WSCTe");
  ASSERT_EQ(TypeInfo_TipoDocumentoRetorno.enumCount, 4);
  EXPECT_STREQ(TypeInfo_TipoDocumentoRetorno.enumNames[2], "XML");
  EXPECT_EQ(soap::RemTypeRegistry().URIToClass(kCTe, QStringLiteral("CCe")), &CCe2::Info);
}

TEST(CTe, BuscarCTesReadsAPageOfRecords) {
  LoopbackServer server;
  server.respondSoap(
      "<BuscarCTesResponse xmlns=\"http://tempuri.org/\"><BuscarCTesResult "
      "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
      "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:Mensagem i:nil=\"true\"/>"
      "<a:Objeto><a:Itens xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\">"
      "<b:CTe><b:Chave>35261211222333000144570010000012341000012345</b:Chave>"
      "<b:InticativoRetencaoIss>true</b:InticativoRetencaoIss><b:Numero>1234</b:Numero><b:Serie>1</b:Serie>"
      "<b:TipoTomador>Destinatario</b:TipoTomador></b:CTe>"
      "<b:CTe><b:Numero>1235</b:Numero></b:CTe></a:Itens>"
      "<a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>"
      "</BuscarCTesResult></BuscarCTesResponse>");
  ICTe svc(server.url());
  Protocolos2 protocolo;
  protocolo.SetprotocoloIntegracaoCarga(501);
  auto answer = svc.BuscarCTes(&protocolo, 2, 0, 50);  // XML

  const RecordedRequest& sent = server.requests.at(0);
  EXPECT_EQ(sent.headers.value("soapaction"), "\"http://tempuri.org/ICTe/BuscarCTes\"");
  auto env = soap::parseXmlTree(sent.body);
  const auto op = operationOf(env.root());
  ASSERT_TRUE(op);
  EXPECT_EQ(childNames(op), (QStringList{q(kTempuri, "protocolo"), q(kTempuri, "tipoDocumentoRetorno"),
                                         q(kTempuri, "inicio"), q(kTempuri, "limite")}));
  EXPECT_EQ(op.at(1).text(), QStringLiteral("XML"));
  EXPECT_EQ(op.at(3).text(), QStringLiteral("50"));

  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->Status());
  ASSERT_NE(answer->Objeto(), nullptr);
  EXPECT_EQ(answer->Objeto()->NumeroTotalDeRegistro(), 2);
  auto items = answer->Objeto()->Itens();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->Chave(), QStringLiteral("35261211222333000144570010000012341000012345"));
  EXPECT_TRUE(items[0]->InticativoRetencaoIss());
  EXPECT_EQ(items[0]->Numero(), 1234);
  EXPECT_EQ(items[0]->Serie(), 1);
  EXPECT_EQ(items[0]->TipoTomador(), 4);
  EXPECT_EQ(items[1]->Numero(), 1235);
  EXPECT_FALSE(items[1]->Chave_Specified());
}
