// Data classes: presence flags, setters and ownership.

#include "WS_PamCard.h"

#include <gtest/gtest.h>

using namespace WS_PamCard;

namespace {

int destroyed = 0;

// A field that counts its destruction.
struct CountedField : fieldTO {
  ~CountedField() override { ++destroyed; }
};

}  // namespace

TEST(Remotable, NewObjectHasNoElementPresent) {
  requestTO r;
  EXPECT_FALSE(r.context_Specified());
  EXPECT_FALSE(r.fields_Specified());
  for (const auto* p : r.Properties()) EXPECT_FALSE(r.IsStored(*p)) << p->name;
}

TEST(Remotable, AssigningAnEmptyValueMakesItPresent) {
  requestTO r;
  r.Setcontext(QString());
  r.Setfields({});
  EXPECT_TRUE(r.context_Specified());
  EXPECT_TRUE(r.fields_Specified());
  fieldTO f;
  f.Setkey(QStringLiteral("k"));
  EXPECT_TRUE(f.key_Specified());
  EXPECT_FALSE(f.value_Specified());
}

TEST(Remotable, DestroyingARequestFreesItsItems) {
  destroyed = 0;
  {
    requestTO r;
    soap::TArrayOf<fieldTO> fields;
    for (int i = 0; i < 3; ++i) fields.append(std::make_unique<CountedField>());
    r.Setfields(std::move(fields));
    EXPECT_EQ(r.fields().size(), 3);
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 3);
  destroyed = 0;
  {
    requestTO empty;
    empty.Setfields({});
  }
  EXPECT_EQ(destroyed, 0);
}

TEST(Remotable, ReplacingAnArrayHandsTheOldOneBack) {
  destroyed = 0;
  requestTO r;
  soap::TArrayOf<fieldTO> first;
  first.append(std::make_unique<CountedField>());
  r.Setfields(std::move(first));
  soap::TArrayOf<fieldTO> second;
  second.append(std::make_unique<CountedField>());
  soap::TArrayOf<fieldTO> old = r.Setfields(std::move(second));
  // the replaced item is alive, now held by the caller, and freed once
  EXPECT_EQ(destroyed, 0);
  ASSERT_EQ(old.size(), 1);
  old = {};
  EXPECT_EQ(destroyed, 1);
}

TEST(Remotable, GenericAccessSeesTheTypedValues) {
  fieldTO f;
  f.Setvalue(QStringLiteral("v"));
  const auto* p = f.FindProperty(u"value");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->flags, soap::xoOptional | soap::xoUnqualified);
  EXPECT_EQ(soap::valueAs<QString>(f.Value(*p)), QStringLiteral("v"));
  EXPECT_EQ(f.FindProperty(u"Value"), nullptr);  // names are exact
}

// ---------------------------------------------------------------- destruction order

#include "ApisulLog.h"

namespace {

QStringList freed;

struct NamedMessage : ApisulLog::RetornoMensagem2 {
  explicit NamedMessage(const char* n) : name(n) {}
  ~NamedMessage() override { freed << QLatin1String(name); }
  const char* name;
};

struct NamedDocument : ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2 {
  explicit NamedDocument(QString n) : name(std::move(n)) {}
  ~NamedDocument() override { freed << name; }
  QString name;
};

}  // namespace

TEST(Remotable, DerivedArraysAreFreedBeforeTheBaseClassOnes) {
  freed.clear();
  {
    ApisulLog::RetornoInsereSMP2 answer;
    soap::TArrayOf<ApisulLog::RetornoMensagem2> errors, warnings, successes;
    errors.append(std::make_unique<NamedMessage>("erro"));
    warnings.append(std::make_unique<NamedMessage>("aviso"));
    successes.append(std::make_unique<NamedMessage>("sucesso"));
    answer.SetMensagensErro(std::move(errors));
    answer.SetMensagensAviso(std::move(warnings));
    answer.SetMensagensSucesso(std::move(successes));
  }
  EXPECT_EQ(freed, (QStringList{"aviso", "sucesso", "erro"}));
}

TEST(Remotable, NestedListsAreFreedToTheLastLevel) {
  freed.clear();
  {
    auto outer = std::make_unique<NamedDocument>(QStringLiteral("0"));
    ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2* level = outer.get();
    for (int depth = 1; depth <= 4; ++depth) {
      soap::TArrayOf<ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2> list;
      auto* next = list.append(std::make_unique<NamedDocument>(QString::number(depth)));
      list.append(nullptr);  // an empty slot frees nothing
      level->SetListDocumentoSMP(std::move(list));
      level = next;
    }
  }
  EXPECT_EQ(freed, (QStringList{"0", "1", "2", "3", "4"}));
}

TEST(Remotable, ReplacingAnObjectHandsTheOldOneBack) {
  ApisulLog::SMPModeloIntegracao2 smp;
  auto first = std::make_unique<soap::TXSDateTime>(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
  soap::TXSDateTime* raw = first.get();
  EXPECT_EQ(smp.SetDataInicioViagem(std::move(first)), nullptr);
  EXPECT_EQ(smp.DataInicioViagem(), raw);
  std::unique_ptr<soap::TXSDateTime> old = smp.SetDataInicioViagem(nullptr);
  EXPECT_EQ(old.get(), raw);  // alive, now the caller's
  EXPECT_EQ(old->AsDateTime().date(), QDate(2024, 1, 1));
  EXPECT_TRUE(smp.DataInicioViagem_Specified());
  EXPECT_EQ(smp.DataInicioViagem(), nullptr);
}
