// Parameters reach the server with their types; floats as the shortest text of the double.
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using db::TParam;
using db::TQuery;

using ParamTypesTest = testdb::DatabaseTest;

TEST_F(ParamTypesTest, TypedParametersGiveTheRightAnswer) {
  struct Case {
    const char* sql;
    std::function<void(TQuery&)> bind;
    const char* expected;  // as AsString shows it
  } cases[] = {
      {"select :a + :b from dual",
       [](TQuery& q) {
         q.ParamByName("a").SetAsInteger(2);
         q.ParamByName("b").SetAsInteger(3);
       },
       "5"},
      {"select :a + 1 from dual", [](TQuery& q) { q.ParamByName("a").SetAsInteger(5000000000LL); }, "5000000001"},
      {"select :d + 1 from dual",
       [](TQuery& q) { q.ParamByName("d").SetAsDateTime(db::civilDateTime(QDate(2024, 1, 31))); }, "01/02/2024"},
      {"select :d - 1 from dual",
       [](TQuery& q) { q.ParamByName("d").SetAsDateTime(db::civilDateTime(QDate(2024, 3, 1), QTime(8, 30))); },
       "29/02/2024 08:30:00"},
      {"select :v * 2 from dual", [](TQuery& q) { q.ParamByName("v").SetAsDecimal(db::Decimal::parse("1.25")); },
       "2,5"},
      {"select :f * 3 from dual", [](TQuery& q) { q.ParamByName("f").SetAsFloat(0.1); }, "0,3"},
      {"select greatest(:a, :b) from dual",
       [](TQuery& q) {
         q.ParamByName("a").SetAsInteger(10);
         q.ParamByName("b").SetAsInteger(9);
       },
       "10"},
      {"select nvl(:a, 0) from dual", [](TQuery& q) { q.ParamByName("a").SetAsInteger(7); }, "7"},
      {"select nvl(:a, 0) from dual",
       [](TQuery& q) {
         q.ParamByName("a").SetAsInteger(7);
         q.ParamByName("a").Clear();
       },
       "0"},
      {"select lpad(:t, :n, '0') from dual",
       [](TQuery& q) {
         q.ParamByName("t").SetAsString("42");
         q.ParamByName("n").SetAsInteger(5);
       },
       "00042"},
      // a value set without a declared type is typed by its kind
      {"select :a + :b from dual",
       [](TQuery& q) {
         q.ParamByName("a").Value = db::Variant(4);
         q.ParamByName("b").Value = db::Variant(db::Decimal::parse("0.5"));
       },
       "4,5"},
      // texts stay typed by their place
      {"select count(*) from dual where 10 = :t", [](TQuery& q) { q.ParamByName("t").SetAsString("10"); }, "1"},
      {"select coalesce(:t, 'nulo') from dual", [](TQuery& q) { q.ParamByName("t").SetAsString(""); }, "nulo"},
  };
  for (const Case& c : cases) {
    TQuery q;
    q.SQL.SetText(QString::fromLatin1(c.sql));
    c.bind(q);
    try {
      q.Open();
      EXPECT_EQ(q.Fields(0).AsString(), QString::fromLatin1(c.expected)) << c.sql;
    } catch (const db::EDatabaseError& e) {
      ADD_FAILURE() << c.sql << ": " << e.what();
    }
  }
}

TEST_F(ParamTypesTest, FloatsFindTheDecimalsTheyStandFor) {
  fresh->exec(
      "create table public.aliquota (id int, aliq numeric(5,2));"
      "insert into public.aliquota values (1, 0.10), (2, 0.07), (3, 17.00), (4, 12.35), (5, 0.30)");
  struct Case {
    double value;
    int id;
  } cases[] = {{0.1, 1}, {0.07, 2}, {17.0, 3}, {12.35, 4}, {0.3, 5}};
  TQuery q;
  q.SQL.SetText("select id from public.aliquota where aliq = :x");
  for (const Case& c : cases) {
    q.Close();
    q.ParamByName("x").SetAsFloat(c.value);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1) << c.value;
    EXPECT_EQ(q.Fields(0).AsInteger(), c.id) << c.value;
  }
  // shortest texts that read back as the same double
  struct Text {
    double value;
    const char* text;
  } texts[] = {
      {0.1, "0.1"}, {17.0, "17"}, {0.1 + 0.2, "0.30000000000000004"}, {-2.5e-7, "-2.5e-07"}, {1e300, "1e+300"}};
  for (const Text& t : texts) EXPECT_EQ(*db::Variant(t.value).toSqlText(), QByteArray(t.text)) << t.value;
}

// A number that is not finite never reaches the server: the layer refuses it, naming the
// parameter, and nothing is stored.
TEST_F(ParamTypesTest, NonFiniteNumbersAreRefused) {
  fresh->exec("create table public.medida (id int, valor numeric)");
  const double values[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  const std::function<void(double)> ways[] = {
      [](double v) {
        TQuery q;
        q.SQL.SetText("insert into public.medida (id, valor) values (1, :valor)");
        q.ParamByName("valor").SetAsFloat(v);
        q.ExecSQL();
      },
      [](double v) {
        TQuery q;
        q.SQL.SetText("select :valor from dual");
        q.ParamByName("valor").Value = db::Variant(v);
        q.Open();
      },
      [this](double v) {
        database->exec("insert into public.medida (id, valor) values (2, :valor)", {db::Variant(v)});
      },
  };
  for (double v : values)
    for (size_t i = 0; i < std::size(ways); ++i) {
      try {
        ways[i](v);
        ADD_FAILURE() << "sent " << v << " (way " << i << ")";
      } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains("'valor'")) << e.what();
        EXPECT_TRUE(e.message().contains("not a finite number")) << e.what();
      }
    }
  EXPECT_EQ(fresh->value("select count(*) from public.medida"), "0");
}
