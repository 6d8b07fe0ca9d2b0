// Commits that cannot keep their work say so; transaction scopes nest with savepoints.
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

class TransactionTest : public testdb::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fresh->exec("create table public.nota (id int primary key)");
    other = fresh->connect();
  }
  void insert(int id) { database->exec("insert into public.nota values (:id)", {db::Variant(id)}); }
  // what another session sees
  QString stored() {
    return fresh->value("select coalesce(string_agg(id::text, ',' order by id), '') from public.nota", other);
  }
  PGconn* other = nullptr;
};

TEST_F(TransactionTest, ACommitAfterACaughtFailureSaysTheWorkWasLost) {
  database->StartTransaction();
  insert(1);
  EXPECT_THROW(insert(1), db::EDatabaseError);  // caught by the caller
  try {
    database->Commit();
    FAIL() << "the commit should fail";
  } catch (const db::EDatabaseError& e) {
    EXPECT_EQ(e.sqlState(), "25P02");
    EXPECT_TRUE(e.message().contains("lost")) << e.what();
  }
  EXPECT_FALSE(database->InTransaction());
  EXPECT_EQ(stored(), "");

  // the same through a scope, and a sound commit still works
  {
    db::Transaction t(*database);
    insert(2);
    EXPECT_THROW(insert(2), db::EDatabaseError);
    EXPECT_THROW(t.commit(), db::EDatabaseError);
  }
  database->StartTransaction();
  insert(3);
  database->Commit();
  EXPECT_EQ(stored(), "3");
}

TEST_F(TransactionTest, ScopesNestWithSavepoints) {
  {
    db::Transaction outer(*database);
    EXPECT_FALSE(outer.nested());
    insert(1);
    {
      db::Transaction dropped(*database);
      EXPECT_TRUE(dropped.nested());
      insert(2);
    }  // not committed: back to its savepoint
    {
      db::Transaction failed(*database);
      insert(3);
      EXPECT_THROW(insert(1), db::EDatabaseError);
    }  // the failure is undone with it, the outer work goes on
    EXPECT_FALSE(database->TransactionFailed());
    {
      db::Transaction kept(*database);
      insert(4);
      kept.commit();
    }
    EXPECT_EQ(stored(), "");  // nothing visible before the outer commit
    outer.commit();
  }
  EXPECT_FALSE(database->InTransaction());
  EXPECT_EQ(stored(), "1,4");
  {
    db::Transaction rolledBack(*database);
    insert(5);
  }
  EXPECT_FALSE(database->InTransaction());
  EXPECT_EQ(stored(), "1,4");
}
