// The two registries: registration rules, lookups, and what each unit registers.

#include "InvokeRegistry.h"
#include "RegistryHelpers.h"
#include "Remotable.h"
#include "SoapSettings.h"
#include "SoapUnits.h"
#include "ApisulLog.h"
#include "InvoiceCareServices1.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "U_WSIntegracaoCTF.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

#include <gtest/gtest.h>

using namespace soap;

namespace {

// A small interface and two classes of one XML name, registered by the tests themselves.
TRemotable* createNothing() { return nullptr; }
extern const TTypeInfo TI_First, TI_Second;
const TClassInfo CI_First{&TI_First, nullptr, nullptr, 0, 0, &createNothing, false};
const TClassInfo CI_Second{&TI_Second, nullptr, nullptr, 0, 0, &createNothing, false};
constinit const TTypeInfo TI_First{"First2", TTypeKind::Class, "TestUnit", &CI_First, nullptr, nullptr, 0, ""};
constinit const TTypeInfo TI_Second{"First", TTypeKind::Class, "TestUnit", &CI_Second, nullptr, nullptr, 0, ""};
const TMethodDesc TestMethods[] = {{"GerarEncaixeRetira", nullptr, 0, nullptr}};
constinit const TIntfInfo TestIntf{"ITest",     "TestUnit", "{00000000-0000-0000-0000-000000000001}",
                                   TestMethods, 1,          TBinding::Soap};
constinit const TIntfInfo EmptyActionIntf{"IEmpty",    "TestUnit", "{00000000-0000-0000-0000-000000000002}",
                                          TestMethods, 1,          TBinding::Soap};
constinit const TIntfInfo NoActionIntf{"INone",     "TestUnit", "{00000000-0000-0000-0000-000000000003}",
                                       TestMethods, 1,          TBinding::Soap};

struct TestRegistrations {
  TestRegistrations() {
    auto& inv = InvRegistry();
    inv.RegisterInterface(TestIntf, QStringLiteral("http://test.invalid/"), QStringLiteral("utf-8"));
    inv.RegisterDefaultSOAPAction(TestIntf, QStringLiteral("http://test.invalid/ITest/%operationName%"));
    inv.RegisterInvokeOptions(TestIntf, ioDocument);
    inv.RegisterInterface(EmptyActionIntf, QStringLiteral("urn:empty"), QStringLiteral("utf-8"));
    inv.RegisterDefaultSOAPAction(EmptyActionIntf, QString());
    inv.RegisterInterface(NoActionIntf, QStringLiteral("urn:none"), QString());
    RemTypeRegistry().RegisterXSClass(&CI_First, QStringLiteral("urn:types"), QStringLiteral("First2"),
                                      QStringLiteral("First"));
    RemTypeRegistry().RegisterXSClass(&CI_Second, QStringLiteral("urn:types"), QStringLiteral("First"));
  }
};

void ensureTestRegistrations() { static TestRegistrations once; }

}  // namespace

TEST(Registry, SecondInterfaceRegistrationKeepsTheFirst) {
  ensureTestRegistrations();
  InvRegistry().RegisterInterface(TestIntf, QStringLiteral("urn:other"), QStringLiteral("ISO-8859-1"));
  auto e = InvRegistry().GetInterfaceEntry(TestIntf);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Namespace, QStringLiteral("http://test.invalid/"));
  EXPECT_EQ(e->WSDLEncoding, QStringLiteral("utf-8"));
  EXPECT_EQ(e->InvokeOptions, ioHasNamespace | ioHasDefaultSOAPAction | ioDocument);
}

TEST(Registry, SoapActionOfAnOperation) {
  ensureTestRegistrations();
  EXPECT_EQ(InvRegistry().GetActionURIOfInfo(TestIntf, QStringLiteral("GerarEncaixeRetira")),
            QStringLiteral("http://test.invalid/ITest/GerarEncaixeRetira"));
  // an empty pattern gives an empty action, not namespace "#" operation
  EXPECT_EQ(InvRegistry().GetActionURIOfInfo(EmptyActionIntf, QStringLiteral("GerarEncaixeRetira")), QString());
  EXPECT_EQ(InvRegistry().GetActionURIOfInfo(NoActionIntf, QStringLiteral("GerarEncaixeRetira")),
            QStringLiteral("urn:none#GerarEncaixeRetira"));
}

TEST(Registry, MethodAndParameterNamesIgnoreCaseAndFlagsAccumulate) {
  ensureTestRegistrations();
  auto& inv = InvRegistry();
  inv.RegisterMethodInfo(TestIntf, QStringLiteral("GerarEncaixeRetira"), QString(),
                         QStringLiteral("[ReturnName=\"A\"]"), 5);
  inv.RegisterMethodInfo(TestIntf, QStringLiteral("gerarencaixeretira"), QString(),
                         QStringLiteral("[ReturnName=\"B\"]"), 9);
  inv.RegisterParamInfo(TestIntf, QStringLiteral("GERARENCAIXERETIRA"), QStringLiteral("Carga"), QString(), QString(),
                        4);
  inv.RegisterParamInfo(TestIntf, QStringLiteral("GerarEncaixeRetira"), QStringLiteral("carga"), QString(),
                        QStringLiteral("[Namespace=\"x\"]"), 8);
  auto m = inv.GetMethodEntry(TestIntf, QStringLiteral("gerarENCAIXEretira"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->XMLOptions, 9);
  EXPECT_EQ(m->ReturnName, QStringLiteral("[ReturnName=\"B\"]"));
  ASSERT_EQ(m->Parameters.size(), 1);
  EXPECT_EQ(m->Parameters[0].XMLOptions, 12);
  EXPECT_EQ(m->Parameters[0].Name, QStringLiteral("Carga"));
  EXPECT_EQ(m->Parameters[0].Namespace, QStringLiteral("[Namespace=\"x\"]"));
  // a method registration for an interface that is not registered changes nothing
  constinit static const TIntfInfo Unregistered{"IUnregistered", "TestUnit", "{0}", nullptr, 0, TBinding::Soap};
  inv.RegisterMethodInfo(Unregistered, QStringLiteral("X"), QString(), QString(), 1);
  EXPECT_FALSE(inv.GetInterfaceEntry(Unregistered));
}

TEST(Registry, XmlNameToClassIsExactAndFirstWins) {
  ensureTestRegistrations();
  auto& rem = RemTypeRegistry();
  EXPECT_EQ(rem.URIToClass(QStringLiteral("urn:types"), QStringLiteral("First")), &CI_First);
  EXPECT_EQ(rem.URIToClass(QStringLiteral("urn:types"), QStringLiteral("first")), nullptr);
  EXPECT_EQ(rem.URIToClass(QStringLiteral("urn:Types"), QStringLiteral("First")), nullptr);
  QString uri, name;
  ASSERT_TRUE(rem.TypeInfoToXSD(&TI_Second, uri, name));
  EXPECT_EQ(name, QStringLiteral("First"));
  // a second registration under the same name is ignored
  rem.RegisterXSClass(&CI_First, QStringLiteral("urn:elsewhere"), QStringLiteral("First2"), QStringLiteral("Other"));
  ASSERT_TRUE(rem.TypeInfoToXSD(&TI_First, uri, name));
  EXPECT_EQ(uri, QStringLiteral("urn:types"));
  EXPECT_EQ(name, QStringLiteral("First"));
}

TEST(Registry, AttributeTexts) {
  EXPECT_EQ(attributeText(QStringLiteral("urn:a"), QStringLiteral("Item")),
            QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"Item\"]"));
  EXPECT_EQ(attributeText(QString(), QStringLiteral("fields")), QStringLiteral("[ArrayItemName=\"fields\"]"));
  EXPECT_EQ(attributeText(QString(), QString()), QString());
  EXPECT_EQ(
      attributeValue(QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"Item\"]"), QStringLiteral("ArrayItemName")),
      QStringLiteral("Item"));
}

// What each unit registers: the numbers of its registry entries.
struct UnitRow {
  const char* unit;
  UnitCounts counts;
};

void PrintTo(const UnitRow& row, std::ostream* os) { *os << row.unit; }

class UnitRegistrations : public ::testing::TestWithParam<UnitRow> {};

TEST_P(UnitRegistrations, CountsMatch) {
  const UnitRow& row = GetParam();
  EXPECT_EQ(countsOf(QLatin1String(row.unit)), row.counts);
}

static UnitCounts counts(int intf, int ops, int meth, int params, int headers, int classes, int arrays, int enums,
                         int simple, int items) {
  return UnitCounts{intf, ops, meth, params, headers, classes, arrays, enums, simple, items};
}

INSTANTIATE_TEST_SUITE_P(Units, UnitRegistrations,
                         ::testing::Values(UnitRow{"U_AverbacaoSeguroATM", counts(1, 7, 0, 0, 0, 0, 0, 0, 0, 0)},
                                           UnitRow{"WSIntegracaoRavex",
                                                   counts(3, 27 + 11 + 11, 0, 0, 0, 35, 16, 0, 0, 6)},
                                           UnitRow{"WSIntegracaoSafeTrace", counts(1, 1, 0, 0, 0, 0, 0, 0, 0, 0)},
                                           UnitRow{"U_RoterizacaoVisilogWS", counts(1, 3, 0, 0, 0, 0, 0, 0, 0, 0)},
                                           UnitRow{"WS_CEP", counts(1, 9, 0, 0, 0, 1, 1, 0, 0, 0)},
                                           UnitRow{"ApisulLog", counts(1, 12, 12, 23, 0, 88, 19, 0, 0, 29)},
                                           UnitRow{"WSCargas", counts(1, 101, 101, 86 + 101, 0, 468, 89, 91, 0, 117)},
                                           UnitRow{"WSNFe", counts(1, 34, 34, 48 + 34, 0, 174, 30, 50, 0, 32)},
                                           UnitRow{"WSCTe", counts(1, 42, 42, 68 + 42, 0, 238, 49, 62, 0, 53)},
                                           UnitRow{"WSMDFe", counts(1, 11, 11, 17 + 11, 0, 94, 17, 32, 0, 21)},
                                           UnitRow{"InvoiceCareServices1", counts(1, 2, 0, 0, 0, 0, 0, 0, 2, 0)},
                                           UnitRow{"WS_MDE", counts(1, 9, 0, 0, 0, 1, 1, 0, 0, 0)},
                                           UnitRow{"WS_PamCard", counts(1, 1, 1, 2, 0, 2, 1, 0, 0, 1)},
                                           UnitRow{"U_WSIntegracaoCTF", counts(1, 2, 0, 0, 1, 4, 0, 0, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.unit); });

TEST(Registry, SecondLoadRegistersNothing) {
  const QString before = registrySnapshot();
  ASSERT_GE(SoapUnitCount, 10);
  for (int i = 0; i < SoapUnitCount; ++i) {
    const TSoapUnit& u = SoapUnits[i];
    SCOPED_TRACE(u.name);
    EXPECT_EQ(u.loadCounter(), -1);  // loaded once
    u.initialization();              // the guard stops it
    EXPECT_EQ(u.loadCounter(), -2);
    u.finalization();
    EXPECT_EQ(u.loadCounter(), -1);
    EXPECT_EQ(registrySnapshot(), before);
    // unloaded and loaded again: the registrations run, and change no entry
    u.finalization();
    EXPECT_EQ(u.loadCounter(), 0);
    u.initialization();
    EXPECT_EQ(u.loadCounter(), -1);
    EXPECT_EQ(registrySnapshot(), before);
  }
}

TEST(Registry, NamespacesComeFromTheSettings) {
  EXPECT_EQ(resolveNamespace(QStringLiteral("urn:ATMWebSvr")), QStringLiteral("urn:ATMWebSvr"));
  const QString dc = TSoapSettings::instance().root(QStringLiteral("DataContract"));
  EXPECT_EQ(resolveNamespace(QStringLiteral("dc:ApisulLog.Integracao.Modelo")),
            dc + QStringLiteral("/2004/07/ApisulLog.Integracao.Modelo"));
  auto e = InvRegistry().GetInterfaceEntry(WS_PamCard::IntfInfo_WSTransacional);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Namespace, TSoapSettings::instance().root(QStringLiteral("FreightPayment")));
}

// ---------------------------------------------------------------- lookups of the units

namespace {
QString dc(const char* name) { return resolveNamespace(QStringLiteral("dc:") + QLatin1String(name)); }
const QString kTrip = QStringLiteral("http://trip-programming.test/sivirafull/Service.asmx");
}  // namespace

TEST(UnitLookups, XmlTypeYieldsTheFirstRegisteredClass) {
  auto& rem = RemTypeRegistry();
  EXPECT_EQ(rem.URIToClass(kTrip, QStringLiteral("ReturnDataset")), &WSIntegracaoRavex::ReturnDataset::Info);
  EXPECT_EQ(rem.URIToClass(kTrip, QStringLiteral("Retorno")), &WSIntegracaoRavex::Retorno2::Info);
  EXPECT_EQ(rem.URIToClass(kTrip, QStringLiteral("StatusVeiculo")), &WSIntegracaoRavex::StatusVeiculo2::Info);
  EXPECT_EQ(rem.URIToClass(kTrip, QStringLiteral("sgrCancelaProgramacaoResult")),
            &WSIntegracaoRavex::sgrCancelaProgramacaoResult2::Info);
  EXPECT_EQ(rem.URIToClass(kTrip, QStringLiteral("sgrRetornaReservasClienteResult")),
            &WSIntegracaoRavex::sgrRetornaReservasClienteResult2::Info);
  EXPECT_EQ(rem.XSDToTypeInfo(kTrip, QStringLiteral("ArrayOfAnomalia")), &WSIntegracaoRavex::TypeInfo_ArrayOfAnomalia2);
  EXPECT_EQ(rem.URIToClass(dc("ApisulLog.Integracao.Modelo"), QStringLiteral("SMPModeloIntegracao")),
            &ApisulLog::SMPModeloIntegracao2::Info);
  EXPECT_EQ(rem.URIToClass(dc("ApisulLog.Integracao.Modelo"), QStringLiteral("smpmodelointegracao")), nullptr);
  EXPECT_EQ(rem.URIToClass(dc("ApisulLog.Integracao.Modelo.Chamada"), QStringLiteral("SMPModeloIntegracao")), nullptr);
  QString uri, name;
  ASSERT_TRUE(rem.TypeInfoToXSD(&ApisulLog::TypeInfo_SMPModeloIntegracao, uri, name));
  EXPECT_EQ(name, QStringLiteral("SMPModeloIntegracao"));
  ASSERT_TRUE(rem.TypeInfoToXSD(&WSIntegracaoRavex::TypeInfo_ReturnDataset2, uri, name));
  EXPECT_EQ(name, QStringLiteral("ReturnDataset"));
  auto e = rem.GetEntry(&U_WSIntegracaoCTF::TypeInfo_SoapLogin2);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Name, QStringLiteral("SoapLogin2"));
  EXPECT_EQ(e->ExtName, QStringLiteral("SoapLogin"));
  EXPECT_EQ(e->URI, resolveNamespace(QStringLiteral("service")));
}

TEST(UnitLookups, ItemNamesHoldForElementAndDerivedClasses) {
  auto& rem = RemTypeRegistry();
  EXPECT_EQ(rem.GetExternalPropName(&WSIntegracaoRavex::Anomalia::Info, QStringLiteral("ItensDevolvidos")),
            QStringLiteral("[ArrayItemName=\"ItemAnomalia\"]"));
  EXPECT_EQ(rem.GetExternalPropName(&WSIntegracaoRavex::RetornoDevolucao::Info, QStringLiteral("ItensDevolvidos")),
            QStringLiteral("[ArrayItemName=\"ItemDevolucao\"]"));
  EXPECT_EQ(rem.GetExternalPropName(&WSIntegracaoRavex::Viagem::Info, QStringLiteral("Entregas")),
            QStringLiteral("Entregas"));
  EXPECT_EQ(
      rem.GetExternalPropName(&ApisulLog::SMPPontoReprogramacaoModeloIntegracao2::Info, QStringLiteral("Coordenadas")),
      QStringLiteral("[ArrayItemName=\"Coordenada\"]"));
  EXPECT_EQ(rem.GetExternalPropName(&ApisulLog::SMPPontoModeloIntegracao::Info, QStringLiteral("Cargas")),
            QStringLiteral("[ArrayItemName=\"SMPPontoCargaModeloIntegracao\"]"));
  EXPECT_EQ(rem.GetExternalPropName(&ApisulLog::RetornoInserePontoSMP2::Info, QStringLiteral("MensagensErro")),
            QStringLiteral("[ArrayItemName=\"RetornoMensagem\"]"));
}

TEST(UnitLookups, InterfaceSettings) {
  auto& inv = InvRegistry();
  const QString root = resolveNamespace(QStringLiteral("service"));
  EXPECT_EQ(inv.GetActionURIOfInfo(ApisulLog::IntfInfo_ISMP, QStringLiteral("InsereSMP")),
            root + QStringLiteral("ISMP/InsereSMP"));
  EXPECT_EQ(
      inv.GetActionURIOfInfo(WSIntegracaoRavex::IntfInfo_SiviraFullWebServiceSoap, QStringLiteral("ImportarViagem")),
      kTrip + QStringLiteral("/ImportarViagem"));
  EXPECT_EQ(
      inv.GetActionURIOfInfo(WSIntegracaoRavex::IntfInfo_SiviraFullWebServiceHttpGet, QStringLiteral("Autenticar")),
      QString());
  EXPECT_EQ(inv.GetActionURIOfInfo(U_AverbacaoSeguroATM::IntfInfo_ATMWebSvrPortType, QStringLiteral("averbaATM")),
            QStringLiteral("urn:ATMWebSvr#averbaATM"));
  EXPECT_EQ(inv.GetActionURIOfInfo(WSIntegracaoSafeTrace::IntfInfo_LeitorCarnesWS, QStringLiteral("xml")), QString());
  EXPECT_EQ(inv.GetActionURIOfInfo(U_WSIntegracaoCTF::IntfInfo_WsCopiaSoap, QStringLiteral("RecuperarCopia")),
            root + QStringLiteral("RecuperarCopia"));

  struct Row {
    const TIntfInfo* intf;
    const char* encoding;
    int options;
  };
  const int hasBoth = ioHasNamespace | ioHasDefaultSOAPAction;
  const Row rows[] = {
      {&ApisulLog::IntfInfo_ISMP, "utf-8", hasBoth | ioDocument},
      {&WSIntegracaoRavex::IntfInfo_SiviraFullWebServiceSoap, "utf-8", hasBoth | ioDocument},
      {&WSIntegracaoRavex::IntfInfo_SiviraFullWebServiceHttpGet, "utf-8", hasBoth},
      {&WSIntegracaoRavex::IntfInfo_SiviraFullWebServiceHttpPost, "utf-8", hasBoth},
      {&WS_PamCard::IntfInfo_WSTransacional, "", hasBoth | ioDocument},
      {&U_WSIntegracaoCTF::IntfInfo_WsCopiaSoap, "utf-8", hasBoth | ioDocument},
      {&InvoiceCareServices1::IntfInfo_InvoiceCareServicesSoap, "utf-8", hasBoth | ioDocument},
      {&U_RoterizacaoVisilogWS::IntfInfo_VisiLog_Rotas_PRO_WSSoap, "utf-8", hasBoth | ioDocument},
      {&WSIntegracaoSafeTrace::IntfInfo_LeitorCarnesWS, "UTF-8", hasBoth | ioDocument},
      {&WS_CEP::IntfInfo_ISDMCep, "utf-8", hasBoth},
      {&WS_MDE::IntfInfo_ISDM, "utf-8", hasBoth},
      {&U_AverbacaoSeguroATM::IntfInfo_ATMWebSvrPortType, "ISO-8859-1", hasBoth},
  };
  for (const auto& r : rows) {
    auto e = inv.GetInterfaceEntry(*r.intf);
    ASSERT_TRUE(e) << r.intf->name;
    EXPECT_EQ(e->WSDLEncoding, QLatin1String(r.encoding)) << r.intf->name;
    EXPECT_EQ(e->InvokeOptions, r.options) << r.intf->name;
    EXPECT_TRUE(e->Documentation.isEmpty() && e->ExtName.isEmpty()) << r.intf->name;
  }
  EXPECT_EQ(inv.GetNamespace(WSIntegracaoSafeTrace::IntfInfo_LeitorCarnesWS),
            QStringLiteral("http://traceability.test/"));
  auto headers = inv.GetHeaderInfoForInterface(U_WSIntegracaoCTF::IntfInfo_WsCopiaSoap);
  ASSERT_EQ(headers.size(), 1);
  EXPECT_EQ(headers[0].ClassType, &U_WSIntegracaoCTF::SoapLogin::Info);
  EXPECT_EQ(headers[0].Name, QStringLiteral("SoapLogin"));
  EXPECT_EQ(headers[0].DefaultMethodType, eHeaderMethodType::hmtAll);
  EXPECT_FALSE(headers[0].DefaultRequired);
}

TEST(UnitLookups, OperationEntriesOfTheTripMonitoringService) {
  auto& inv = InvRegistry();
  const auto& ismp = ApisulLog::IntfInfo_ISMP;
  auto m = inv.GetMethodEntry(ismp, QStringLiteral("insereponto smp").remove(QLatin1Char(' ')));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->ReturnName, QStringLiteral("[ReturnName=\"InserePontoSMPResult\"]"));
  EXPECT_EQ(m->XMLOptions, 5);
  ASSERT_EQ(m->Parameters.size(), 2);  // listPontoSMP and the result; token and idSMP have none
  EXPECT_EQ(m->Parameters[0].Name, QStringLiteral("listPontoSMP"));
  EXPECT_EQ(m->Parameters[0].Namespace, QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"SMPPontoModeloIntegracao\"]")
                                            .arg(dc("ApisulLog.Integracao.Modelo")));
  EXPECT_EQ(m->Parameters[0].XMLOptions, 4);
  EXPECT_EQ(m->Parameters[1].Name, QStringLiteral("InserePontoSMPResult"));
  auto buscaLista = inv.GetMethodEntry(ismp, QStringLiteral("BuscaListaSMP"));
  ASSERT_TRUE(buscaLista);
  ASSERT_EQ(buscaLista->Parameters.size(), 1);
  EXPECT_EQ(buscaLista->Parameters[0].Name, QStringLiteral("BuscaListaSMPResult"));
  auto pre = inv.GetParamEntry(ismp, QStringLiteral("InserePreSMP"), QStringLiteral("InserePreSMPResult"));
  ASSERT_TRUE(pre);
  EXPECT_EQ(pre->Namespace,
            QStringLiteral("[Namespace=\"%1\"]").arg(dc("ApisulLog.Negocio.Integracao.Modelo.Retorno")));
  EXPECT_FALSE(inv.GetParamEntry(ismp, QStringLiteral("InsereSMP"), QStringLiteral("token")));
}
