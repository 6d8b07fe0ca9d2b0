#include "SqlParams.h"

#include <gtest/gtest.h>

TEST(SqlParams, NamesBecomeNumberedPlaceholders) {
  struct Case {
    const char* in;
    const char* out;
    QStringList names;
  } cases[] = {
      {"select * from t where a = :A and b = :b and c = :a",
       "select * from t where a = $1 and b = $2 and c = $1",
       {"A", "b"}},
      {"select ':x' , \":y\" from t where z = :z", "select ':x' , \":y\" from t where z = $1", {"z"}},
      {"select x::int from t -- :c\nwhere k = :1", "select x::int from t -- :c\nwhere k = $1", {"1"}},
      {"select 1 /*S(R) and a = ::e S(R)*/ from dual", "select 1 /*S(R) and a = ::e S(R)*/ from dual", {}},
      {"select 'it''s :no' from t where n = :n", "select 'it''s :no' from t where n = $1", {"n"}},
  };
  for (const auto& c : cases) {
    db::ParsedSql p = db::parseSqlParams(QString::fromUtf8(c.in));
    EXPECT_EQ(p.sql, QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(p.names, c.names) << c.in;
  }
}
