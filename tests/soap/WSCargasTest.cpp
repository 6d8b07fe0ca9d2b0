// The freight platform's cargo service (unit WSCargas): its registrations and three operations
// against the loopback server.

#include "LoopbackServer.h"
#include "TestXml.h"
#include "WSCargas.h"
#include "WSCargasTestSupport.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace WSCargas;

using namespace freight;

namespace {

const QString kCarga = dc("Dominio.ObjetosDeValor.WebService.Carga");
const QString kPessoas = dc("Dominio.ObjetosDeValor.Embarcador.Pessoas");
const QString kArrays = arraysNs();

QStringList paramEntries(const char* op) { return freight::paramEntries(IntfInfo_ICargas, op); }

}  // namespace

TEST(Cargas, InterfaceAndOperationEntries) {
  EXPECT_EQ(IntfInfo_ICargas.methodCount, 101);
  // every operation, also those without parameters, has its return name and its result entry last
  EXPECT_EQ(interfaceFaults(IntfInfo_ICargas, "{84AE44A1-D31A-3469-0250-07F89224BC94}"), QStringList());
  EXPECT_EQ(
      soap::InvRegistry().GetActionURIOfInfo(IntfInfo_ICargas, QStringLiteral("AtualizarPLPeObejtoPostalCorreios")),
      QStringLiteral("http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios"));
}

TEST(Cargas, ParameterEntriesFollowTheirExceptions) {
  struct Row {
    const char* op;
    QStringList entries;
  };
  const Row rows[] = {
      // the enumeration is not nillable; the decimal and the ints have no entry
      {"AverbarCarga",
       {"numeroBooking||4", "numeroOrgemServico||4", "forma|" + nsText(dc("Dominio.Enumeradores")) + "|0",
        resultEntry("AverbarCarga")}},
      {"CriarFaixaTemperatura", {"codigoIntegracao||4", "descricao||4", resultEntry("CriarFaixaTemperatura")}},
      {"AtualizarFaixaTemperatura",
       {"codigoIntegracao||4", "descricao||4", "faixaInicial||4", "faixaFinal||4",
        resultEntry("AtualizarFaixaTemperatura")}},
      {"InformarSeparacaoMercadoria", {resultEntry("InformarSeparacaoMercadoria")}},
      {"BuscarCargasPorTransportadorV2",
       {"naoRetornarCargasComplementares||4", resultEntry("BuscarCargasPorTransportadorV2")}},
      {"AgruparCargas", {"ProtocoloCargas|" + nsText(kArrays, "int") + "|4", resultEntry("AgruparCargas")}},
      {"VincularCargas", {"protocolos|" + nsText(kCarga, "Protocolos") + "|4", resultEntry("VincularCargas")}},
      {"BuscarDocumentacao",
       {"protocolo|" + nsText(dc("Dominio.ObjetosDeValor.Embarcador.Documentos")) + "|4",
        resultEntry("BuscarDocumentacao")}},
      {"BuscarCargasCanceladasPorTransportador", {resultEntry("BuscarCargasCanceladasPorTransportador")}},
  };
  for (const Row& r : rows) EXPECT_EQ(paramEntries(r.op), r.entries) << r.op;
}

TEST(Cargas, TypesTravelUnderTheirNamespacesAndXmlNames) {
  auto& rem = soap::RemTypeRegistry();
  struct Row {
    const soap::TTypeInfo* type;
    QString uri, name;
  };
  const Row rows[] = {
      {&TypeInfo_CargaIntegracao2, kCarga, "CargaIntegracao"},
      {&TypeInfo_Carga2, kCarga, "Carga"},  // an element class with a number
      {&TypeInfo_Carga3, dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), "Carga"},
      {&TypeInfo_ArrayOfstring, kArrays, "ArrayOfstring"},
      {&TypeInfo_ArrayOfint, kArrays, "ArrayOfint"},
      {&TypeInfo_ArrayOfanyType, kArrays, "ArrayOfanyType"},
      {&TypeInfo_ArrayOfMotorista2, dc("Dominio.ObjetosDeValor.Embarcador.Carga"), "ArrayOfMotorista"},
      {&TypeInfo_UnidadeMedida2, dc("Dominio.Enumeradores"), "UnidadeMedida"},
      {&TypeInfo_UnidadeMedida3, dc("Dominio.ObjetosDeValor.Embarcador.CTe"), "UnidadeMedida"},
      {&TypeInfo_Empresa3, kPessoas, "Empresa"},
      {&TypeInfo_Empresa4, dc("Dominio.ObjetosDeValor"), "Empresa"},
      {&TypeInfo_RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2, dc("SGT.WebService"),
       "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"},
  };
  for (const Row& r : rows) {
    QString uri, name;
    ASSERT_TRUE(rem.TypeInfoToXSD(r.type, uri, name)) << r.type->name;
    EXPECT_EQ(uri, r.uri) << r.type->name;
    EXPECT_EQ(name, r.name) << r.type->name;
  }
  auto e = rem.GetEntry(&TypeInfo_Pedido3);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Name, QStringLiteral("Pedido3"));
  EXPECT_EQ(e->ExtName, QStringLiteral("Pedido"));
  // one XML name in two namespaces: two classes; in one namespace the data class comes first
  EXPECT_EQ(rem.URIToClass(kCarga, QStringLiteral("Carga")), &Carga4::Info);
  EXPECT_EQ(rem.URIToClass(dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), QStringLiteral("Carga")),
            &Carga3::Info);
  EXPECT_EQ(rem.URIToClass(dc("Dominio.ObjetosDeValor.Embarcador.Documentos"), QStringLiteral("Protocolos")),
            &Protocolos3::Info);
  EXPECT_EQ(rem.URIToClass(kCarga, QStringLiteral("Protocolos")), &Protocolos4::Info);
  EXPECT_EQ(rem.GetExternalPropName(&CargaIntegracao2::Info, QStringLiteral("DiasRestricaoEntrega")),
            QStringLiteral("[ArrayItemName=\"DiaSemana\"]"));
  EXPECT_EQ(rem.GetExternalPropName(&Cliente2::Info, QStringLiteral("Cidades")),
            QStringLiteral("[ArrayItemName=\"anyType\"]"));
}

TEST(Cargas, ElementFlagsAndEnumerationNames) {
  CargaIntegracao2 carga;
  EXPECT_EQ(flagsOf(carga, "AcondicionamentoCarga"), 5);  // a value with index 5
  EXPECT_EQ(flagsOf(carga, "ExecaoCab"), 5);
  EXPECT_EQ(flagsOf(carga, "FecharCargaAutomaticamente"), 1);
  EXPECT_EQ(flagsOf(CargaIntegracaoCompleta2(), "FecharCargaAutomaticamente"), 5);
  EXPECT_EQ(flagsOf(carga, "ProtocoloCotacao"), 1);
  EXPECT_EQ(flagsOf(carga, "Lacres"), 5);
  EXPECT_EQ(flagsOf(Pessoa2(), "IndicadorIE"), 5);
  EXPECT_EQ(flagsOf(Motorista6(), "tipoMotorista"), 1);
  // the booking tree is always written: strings and objects nillable, ints and dates nothing
  Booking2 booking;
  EXPECT_EQ(flagsOf(booking, "Reference"), 4);
  EXPECT_EQ(flagsOf(booking, "ModeOfTransport"), 0);
  EXPECT_EQ(flagsOf(booking, "Status"), 4);
  EXPECT_EQ(flagsOf(BookingPortageFreight2(), "BookingDate"), 0);
  EXPECT_EQ(flagsOf(RetornoBooking2(), "Status"), 1);

  struct Row {
    const soap::TTypeInfo* type;
    int count, ordinal;
    QString name;
  };
  const Row rows[] = {
      {&TypeInfo_TipoContaBanco, 4, 2, QStringLiteral("Poupan\u00e7a")},
      {&TypeInfo_TipoEmbarcacao, 56, 50, QStringLiteral("Lan\u00e7amentoDeLinhas")},
      {&TypeInfo_SituacaoFilial, 9, 0, QStringLiteral("SemSitaucao")},
      {&TypeInfo_ParametroRateioFormula, 12, 0, QStringLiteral("todos")},
      {&TypeInfo_TipoCalculoCargaFracionada, 3, 2, QStringLiteral("MetroCubito")},
      {&TypeInfo_TipoIntegracao, 117, 116, QStringLiteral("Deca")},
      {&TypeInfo_ModalidadePagamentoFrete, 4, 1, QStringLiteral("A_Pagar")},
      {&TypeInfo_UnidadeMedida2, 7, 6, QStringLiteral("M3_ST")},
  };
  for (const Row& r : rows) {
    ASSERT_EQ(r.type->enumCount, r.count) << r.type->name;
    EXPECT_EQ(QString::fromUtf8(r.type->enumNames[r.ordinal]), r.name) << r.type->name;
  }
}

TEST(Cargas, EnumerationsAndSimpleArraysByNamespace) {
  QMap<QString, int> enums, arrays;
  for (const auto& e : soap::RemTypeRegistry().Entries()) {
    if (QLatin1String(e.Info->unitName) != QLatin1String("WSCargas")) continue;
    if (e.Info->kind == soap::TTypeKind::Enumeration) ++enums[e.URI];
    if (e.Info->kind == soap::TTypeKind::DynArray && e.Info->itemType->kind != soap::TTypeKind::Class) ++arrays[e.URI];
  }
  EXPECT_EQ(enums, (QMap<QString, int>{{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 70},
                                       {dc("Dominio.Enumeradores"), 20},
                                       {dc("Dominio.ObjetosDeValor.Enumerador"), 1}}));
  EXPECT_EQ(arrays, (QMap<QString, int>{{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 1}, {kArrays, 3}}));
}

TEST(Cargas, AdicionarCargaWritesTheRecordAndReadsTheProtocols) {
  LoopbackServer server;
  server.respondSoap(
      "<AdicionarCargaResponse xmlns=\"http://tempuri.org/\"><AdicionarCargaResult "
      "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
      "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<a:CodigoMensagem>0</a:CodigoMensagem><a:DataRetorno>17/12/2026 10:00:00</a:DataRetorno>"
      "<a:Mensagem i:nil=\"true\"/>"
      "<a:Objeto xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">"
      "<b:ParametroIdentificacaoCliente>PED-1</b:ParametroIdentificacaoCliente>"
      "<b:protocoloIntegracaoCarga>501</b:protocoloIntegracaoCarga>"
      "<b:protocoloIntegracaoPedido>902</b:protocoloIntegracaoPedido></a:Objeto>"
      "<a:Status>true</a:Status></AdicionarCargaResult></AdicionarCargaResponse>");
  ICargas svc(server.url());
  CargaIntegracao2 carga;
  carga.SetAcondicionamentoCarga(4);  // Granel
  auto dest = std::make_unique<Pessoa2>();
  dest->SetCPFCNPJ(QStringLiteral("12345678000199"));
  auto bank = std::make_unique<DadosBancarios2>();
  bank->SetTipoContaBanco(2);  // Poupança
  (void)dest->SetDadosBancarios(std::move(bank));
  (void)carga.SetDestinatario(std::move(dest));
  carga.SetDiasRestricaoEntrega({QVariant(1), QVariant(6)});
  carga.SetLacres(QStringList{QStringLiteral("L1"), QStringLiteral("L2")});
  carga.SetNumeroCarga(QStringLiteral("C-77"));
  carga.SetProtocoloCotacao(9000000001LL);
  auto transp = std::make_unique<Empresa3>();
  transp->SetCNPJ(QStringLiteral("11222333000144"));
  (void)carga.SetTransportadoraEmitente(std::move(transp));

  std::unique_ptr<RetornoOfProtocolosVQbIXuKl2> answer = svc.AdicionarCarga(&carga);

  ASSERT_EQ(server.requests.size(), 1);
  const RecordedRequest& sent = server.requests[0];
  EXPECT_EQ(sent.headers.value("soapaction"), "\"http://tempuri.org/ICargas/AdicionarCarga\"");
  auto env = soap::parseXmlTree(sent.body);
  const auto op = operationOf(env.root());
  ASSERT_TRUE(op);
  EXPECT_EQ(op.ns(), kTempuri);
  EXPECT_EQ(op.name(), QStringLiteral("AdicionarCarga"));
  ASSERT_EQ(childNames(op), QStringList{q(kTempuri, "cargaIntegracao")});
  const auto c = op.at(0);
  // only what was set, in the element order of the record
  EXPECT_EQ(childNames(c),
            (QStringList{q(kCarga, "AcondicionamentoCarga"), q(kCarga, "Destinatario"),
                         q(kCarga, "DiasRestricaoEntrega"), q(kCarga, "Lacres"), q(kCarga, "NumeroCarga"),
                         q(kCarga, "ProtocoloCotacao"), q(kCarga, "TransportadoraEmitente")}));
  EXPECT_EQ(c.at(0).text(), QStringLiteral("Granel"));
  const auto d = c.at(1);
  EXPECT_EQ(childNames(d), (QStringList{q(kPessoas, "CPFCNPJ"), q(kPessoas, "DadosBancarios")}));
  EXPECT_EQ(d.at(1).at(0).text(), QStringLiteral("Poupan\u00e7a"));
  // items of a simple array travel in the array type's namespace
  const QString enums = dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
  EXPECT_EQ(childNames(c.at(2)), (QStringList{q(enums, "DiaSemana"), q(enums, "DiaSemana")}));
  EXPECT_EQ(c.at(2).at(1).text(), QStringLiteral("Sabado"));
  EXPECT_EQ(childNames(c.at(3)), (QStringList{q(kArrays, "string"), q(kArrays, "string")}));
  EXPECT_EQ(c.at(5).text(), QStringLiteral("9000000001"));
  EXPECT_EQ(childNames(c.at(6)), QStringList{q(kPessoas, "CNPJ")});

  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->Status());
  EXPECT_EQ(answer->CodigoMensagem(), 0);
  EXPECT_EQ(answer->DataRetorno(), QStringLiteral("17/12/2026 10:00:00"));
  EXPECT_TRUE(answer->Mensagem_Specified());
  EXPECT_TRUE(answer->Mensagem().isEmpty());
  ASSERT_NE(answer->Objeto(), nullptr);
  EXPECT_EQ(answer->Objeto()->ParametroIdentificacaoCliente(), QStringLiteral("PED-1"));
  EXPECT_EQ(answer->Objeto()->protocoloIntegracaoCarga(), 501);
  EXPECT_EQ(answer->Objeto()->protocoloIntegracaoPedido(), 902);
  EXPECT_FALSE(answer->Objeto()->Destinatario_Specified());
}

TEST(Cargas, AverbarCargaSendsEveryParameterAndReadsAnAccentedAnswer) {
  LoopbackServer server;
  server.respondSoap(
      "<AverbarCargaResponse xmlns=\"http://tempuri.org/\"><AverbarCargaResult "
      "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\">"
      "<a:Mensagem>Averba\xC3\xA7\xC3\xA3o pendente</a:Mensagem><a:Objeto>false</a:Objeto><a:Status>false</a:Status>"
      "</AverbarCargaResult></AverbarCargaResponse>");
  ICargas svc(server.url());
  soap::TXSDecimal valor(QStringLiteral("1234.50"));
  auto answer = svc.AverbarCarga(10, 0, QStringLiteral("BK-1"), 7, QString(), 1, &valor);

  auto env = soap::parseXmlTree(server.requests.at(0).body);
  const auto op = operationOf(env.root());
  ASSERT_TRUE(op);
  EXPECT_EQ(childNames(op),
            (QStringList{q(kTempuri, "protocoloIntegracaoCarga"), q(kTempuri, "codigoBooking"),
                         q(kTempuri, "numeroBooking"), q(kTempuri, "codigoOrdemServico"),
                         q(kTempuri, "numeroOrgemServico"), q(kTempuri, "forma"), q(kTempuri, "novoValorMercadoria")}));
  EXPECT_EQ(op.at(0).text(), QStringLiteral("10"));
  EXPECT_EQ(op.at(2).text(), QStringLiteral("BK-1"));
  EXPECT_EQ(op.at(5).text(), QStringLiteral("Provisoria"));
  EXPECT_EQ(op.at(6).text(), QStringLiteral("1234.50"));

  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->Status());
  EXPECT_TRUE(answer->Objeto_Specified());
  EXPECT_FALSE(answer->Objeto());
  EXPECT_EQ(answer->Mensagem(), QStringLiteral("Averba\u00e7\u00e3o pendente"));
  EXPECT_FALSE(answer->CodigoMensagem_Specified());
}

TEST(Cargas, BuscarCargaPorTransportadorReadsNestedOrdersAndEnumerationNames) {
  LoopbackServer server;
  server.respondSoap(
      "<BuscarCargaPorTransportadorResponse xmlns=\"http://tempuri.org/\"><BuscarCargaPorTransportadorResult "
      "xmlns:a=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" "
      "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\" "
      "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas\">"
      "<a:Objeto><b:NumeroCarga>C-9</b:NumeroCarga><b:Pedidos>"
      "<b:Pedido><b:Destinatario><c:DadosBancarios><c:TipoContaBanco>Poupan\xC3\xA7"
      "a</c:TipoContaBanco>"
      "</c:DadosBancarios></b:Destinatario><b:NumeroPedido>P-1</b:NumeroPedido></b:Pedido>"
      "<b:Pedido><b:NumeroPedido>P-2</b:NumeroPedido><b:TipoServicoCarga>SVMTerceiro</b:TipoServicoCarga></b:Pedido>"
      "</b:Pedidos><b:Protocolo>33</b:Protocolo></a:Objeto><a:Status>true</a:Status>"
      "</BuscarCargaPorTransportadorResult></BuscarCargaPorTransportadorResponse>");
  ICargas svc(server.url());
  auto answer = svc.BuscarCargaPorTransportador(33);
  ASSERT_TRUE(answer);
  const Carga4* carga = answer->Objeto();
  ASSERT_TRUE(carga);
  EXPECT_EQ(carga->NumeroCarga(), QStringLiteral("C-9"));
  EXPECT_EQ(carga->Protocolo(), 33);
  ASSERT_EQ(carga->Pedidos().size(), 2);
  const Pedido7* first = carga->Pedidos()[0];
  ASSERT_NE(first->Destinatario(), nullptr);
  ASSERT_NE(first->Destinatario()->DadosBancarios(), nullptr);
  EXPECT_EQ(first->Destinatario()->DadosBancarios()->TipoContaBanco(), 2);
  EXPECT_EQ(first->NumeroPedido(), QStringLiteral("P-1"));
  EXPECT_EQ(carga->Pedidos()[1]->TipoServicoCarga(), 6);
  EXPECT_FALSE(carga->Pedidos()[1]->Destinatario_Specified());
}
