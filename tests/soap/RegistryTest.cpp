// The two registries: registration rules, lookups, and what each unit registers.

#include "InvokeRegistry.h"
#include "RegistryHelpers.h"
#include "Remotable.h"
#include "SoapSettings.h"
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
constinit const TIntfInfo TestIntf{"ITest", "TestUnit", "{00000000-0000-0000-0000-000000000001}", TestMethods, 1,
                                   TBinding::Soap};
constinit const TIntfInfo EmptyActionIntf{"IEmpty", "TestUnit", "{00000000-0000-0000-0000-000000000002}", TestMethods, 1,
                                          TBinding::Soap};
constinit const TIntfInfo NoActionIntf{"INone", "TestUnit", "{00000000-0000-0000-0000-000000000003}", TestMethods, 1,
                                       TBinding::Soap};

struct TestRegistrations {
  TestRegistrations() {
    auto& inv = InvRegistry();
    inv.RegisterInterface(TestIntf, QStringLiteral("http://test.invalid/"), QStringLiteral("utf-8"));
    inv.RegisterDefaultSOAPAction(TestIntf, QStringLiteral("http://test.invalid/ITest/%operationName%"));
    inv.RegisterInvokeOptions(TestIntf, ioDocument);
    inv.RegisterInterface(EmptyActionIntf, QStringLiteral("urn:empty"), QStringLiteral("utf-8"));
    inv.RegisterDefaultSOAPAction(EmptyActionIntf, QString());
    inv.RegisterInterface(NoActionIntf, QStringLiteral("urn:none"), QString());
    RemTypeRegistry().RegisterXSClass(&CI_First, QStringLiteral("urn:types"), QStringLiteral("First2"), QStringLiteral("First"));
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
  inv.RegisterMethodInfo(TestIntf, QStringLiteral("GerarEncaixeRetira"), QString(), QStringLiteral("[ReturnName=\"A\"]"), 5);
  inv.RegisterMethodInfo(TestIntf, QStringLiteral("gerarencaixeretira"), QString(), QStringLiteral("[ReturnName=\"B\"]"), 9);
  inv.RegisterParamInfo(TestIntf, QStringLiteral("GERARENCAIXERETIRA"), QStringLiteral("Carga"), QString(), QString(), 4);
  inv.RegisterParamInfo(TestIntf, QStringLiteral("GerarEncaixeRetira"), QStringLiteral("carga"), QString(), QStringLiteral("[Namespace=\"x\"]"), 8);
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
  EXPECT_EQ(attributeValue(QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"Item\"]"), QStringLiteral("ArrayItemName")),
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

INSTANTIATE_TEST_SUITE_P(
    Units, UnitRegistrations,
    ::testing::Values(UnitRow{"WS_PamCard", counts(1, 1, 1, 2, 0, 2, 1, 0, 0, 1)}),
    [](const auto& info) { return std::string(info.param.unit); });

TEST(Registry, SecondLoadRegistersNothing) {
  const QString before = registrySnapshot();
  const int counter = WS_PamCard::LoadCounter();
  WS_PamCard::InicializacaoServicoSoap();  // the guard stops it
  EXPECT_EQ(WS_PamCard::LoadCounter(), counter - 1);
  WS_PamCard::FinalizacaoServicoSoap();
  EXPECT_EQ(WS_PamCard::LoadCounter(), counter);
  EXPECT_EQ(registrySnapshot(), before);
  // a full unload and load again of the unit changes no entry either
  WS_PamCard::FinalizacaoServicoSoap();
  WS_PamCard::InicializacaoServicoSoap();
  EXPECT_EQ(registrySnapshot(), before);
}

TEST(Registry, NamespacesComeFromTheSettings) {
  EXPECT_EQ(resolveNamespace(QStringLiteral("urn:ATMWebSvr")), QStringLiteral("urn:ATMWebSvr"));
  const QString dc = TSoapSettings::instance().root(QStringLiteral("DataContract"));
  EXPECT_EQ(resolveNamespace(QStringLiteral("dc:ApisulLog.Integracao.Modelo")), dc + QStringLiteral("/2004/07/ApisulLog.Integracao.Modelo"));
  auto e = InvRegistry().GetInterfaceEntry(WS_PamCard::IntfInfo_WSTransacional);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Namespace, TSoapSettings::instance().root(QStringLiteral("FreightPayment")));
}
