// Server errors keep their detail lines; unreadable values raise database errors; the
// statement cache keeps a bounded number of statements.
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using db::TQuery;

using ErrorsAndCacheTest = testdb::DatabaseTest;

TEST_F(ErrorsAndCacheTest, ErrorsKeepDetailHintAndContext) {
  fresh->exec(
      "create table public.nota (id int primary key);"
      "insert into public.nota values (1);"
      "create function public.falha() returns int language plpgsql as $$ begin raise exception 'sem saldo'; end $$");
  struct Case {
    const char* sql;
    const char* state;
    const char* part;
  } cases[] = {
      {"insert into public.nota values (1)", "23505", "DETAIL: Key (id)=(1) already exists."},
      {"select public.sem_funcao(1) from dual", "42883", "HINT: No function matches"},
      {"select public.falha() from dual", "P0001", "CONTEXT: PL/pgSQL function falha() line 1 at RAISE"},
  };
  for (const Case& c : cases) {
    TQuery q;
    q.SQL.SetText(QString::fromLatin1(c.sql));
    try {
      q.ExecSQL();
      ADD_FAILURE() << c.sql << " should fail";
    } catch (const db::EDatabaseError& e) {
      EXPECT_EQ(e.sqlState(), c.state) << c.sql;
      EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.part))) << e.what();
    }
  }
}

TEST_F(ErrorsAndCacheTest, AValueTheLayerCannotReadIsADatabaseError) {
  for (const char* sql : {"select 'NaN'::numeric from dual", "select 'Infinity'::numeric from dual",
                          "select 'infinity'::timestamp from dual"}) {
    TQuery q;
    q.SQL.SetText(QString::fromLatin1(sql));
    EXPECT_THROW(q.Open(), db::EDatabaseError) << sql;
  }
}

TEST_F(ErrorsAndCacheTest, TheStatementCacheDropsTheLeastRecentlyUsed) {
  database->StatementCacheSize = 3;
  auto run = [](int n) {
    TQuery q;
    q.SQL.SetText(QStringLiteral("select :v + %1 /* lru */ from dual").arg(n));
    q.ParamByName("v").SetAsInteger(1);
    q.Open();
    return q.Fields(0).AsInteger();
  };
  for (int n : {1, 2, 3, 1, 4, 5}) EXPECT_EQ(run(n), n + 1);
  // 1 was used again after 2 and 3: 2 and 3 went, each deallocated on the server
  // (prepared statements are the session's own: the look goes through the same session,
  // uncached, so it takes no place in the cache)
  database->StatementCache = false;
  TQuery on;
  on.SQL.SetText(
      "select string_agg(n, ',' order by n) from (select substring(statement from '\\+ (\\d+) /\\*') n "
      "from pg_prepared_statements) s where n is not null");
  on.Open();
  EXPECT_EQ(on.Fields(0).AsString(), "1,4,5");
}

TEST_F(ErrorsAndCacheTest, QueriesThatNameNoDatabaseUseTheDefaultSetting) {
  const QString before = db::settings().defaultDatabaseName;
  db::settings().defaultDatabaseName = QStringLiteral("Outra_Base");
  TQuery q;
  EXPECT_THROW(q.Database(), db::EDatabaseError);
  db::TDatabase outra;
  EXPECT_EQ(outra.DatabaseName, "Outra_Base");
  EXPECT_EQ(q.Database(), &outra);
  db::settings().defaultDatabaseName = before;
}
