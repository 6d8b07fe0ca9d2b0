// Work spread over connections: a second connection opened like the first, sharing its snapshot,
// and statements sent in a pipeline whose results are read later.
#include "Query.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <functional>
#include <libpq-fe.h>
#include <gtest/gtest.h>

class PipelineTest : public testdb::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fresh->exec("create table public.nota (id int primary key)");
  }
  static QString value(db::TDatabase& on, const QString& sql) {
    db::TQuery q(&on);
    q.SQL.SetText(sql);
    q.Open();
    return q.Fields(0).AsString();
  }
};

TEST_F(PipelineTest, ASecondConnectionSeesTheSnapshotItImports) {
  fresh->exec("insert into public.nota values (1)");
  db::Transaction t(*database, db::Isolation::RepeatableRead);
  const QByteArray snapshot = database->ExportSnapshot();
  fresh->exec("insert into public.nota values (2)", fresh->connect());  // committed after the snapshot

  db::TDatabase second(QStringLiteral("second"));
  second.OpenLike(*database);
  EXPECT_NE(second.Handle(), database->Handle());
  EXPECT_EQ(value(second, "select current_user || ' ' || current_database()"),
            value(*database, "select current_user || ' ' || current_database()"));
  EXPECT_EQ(value(second, "select count(*) from public.nota"), "2");  // its own view first
  second.StartTransaction(snapshot);
  EXPECT_EQ(value(second, "select count(*) from public.nota"), "1");
  second.Commit();

  // an unknown snapshot is refused and leaves no transaction behind; no nested snapshot scope
  EXPECT_THROW(second.StartTransaction(QByteArray("00000003-0000001B-1")), db::EDatabaseError);
  EXPECT_FALSE(second.InTransaction());
  EXPECT_THROW({ db::Transaction nested(*database, db::Isolation::RepeatableRead); }, db::EDatabaseError);
}

TEST_F(PipelineTest, StatementsRunWhileTheCallerGoesOnAndTheirCursorIsReadAfter) {
  db::TDatabase second(QStringLiteral("second"));
  second.OpenLike(*database);
  {
    db::Pipeline p(second);
    ASSERT_TRUE(p.send("BEGIN"));
    ASSERT_TRUE(p.send("insert into public.nota select generate_series(1, $1::int)", {QByteArray("30")}));
    ASSERT_TRUE(p.send("DECLARE c NO SCROLL CURSOR WITH HOLD FOR select id * 2 from public.nota order by id"));
    ASSERT_TRUE(p.send("COMMIT"));
    ASSERT_TRUE(p.sync());
    EXPECT_FALSE(p.send("select 1"));                   // nothing after the sync
    EXPECT_EQ(value(*database, "select 6 * 7"), "42");  // the first connection serves meanwhile
    EXPECT_TRUE(p.finish());
    EXPECT_TRUE(p.finish());
  }
  EXPECT_EQ(value(*database, "select count(*) from public.nota"), "30");
  db::TQuery q(&second);
  q.FetchSize = 7;
  q.OpenCursor(QStringLiteral("c"));
  long long sum = 0;
  for (; !q.Eof(); q.Next()) sum += q.Fields(0).AsInteger();
  EXPECT_EQ(sum, 30 * 31);  // 2 * (1 + ... + 30)
}

TEST_F(PipelineTest, AFailureSkipsTheRestAndIsReported) {
  db::Pipeline p(*database);
  p.send("insert into public.nota values (1)");
  p.send("insert into public.nota values (1)");  // duplicate key
  p.send("insert into public.nota values (2)");
  EXPECT_FALSE(p.finish());
  EXPECT_TRUE(p.error().contains("duplicate key")) << p.error().toStdString();
  // what is sent up to the sync is one transaction: the insert before the failure went with it
  EXPECT_EQ(value(*database, "select count(*) from public.nota"), "0");
  EXPECT_FALSE(database->InTransaction());
}

TEST_F(PipelineTest, GivenUpUnfinishedItsWorkIsCancelledAndTheConnectionServesAgain) {
  QElapsedTimer t;
  t.start();
  {
    db::Pipeline p(*database);
    p.send("select pg_sleep(60)");
    p.send("insert into public.nota values (1)");
    p.sync();
  }
  EXPECT_LT(t.elapsed(), 20000);
  EXPECT_EQ(value(*database, "select count(*) from public.nota"), "0");
  {
    db::Pipeline p(*database);  // left before it was synced
    p.send("insert into public.nota values (2)");
  }
  EXPECT_FALSE(database->InTransaction());
  EXPECT_EQ(value(*database, "select 6 * 7"), "42");
}

// Deferred, a pipeline's results are waited for by whatever next uses its connection: a statement,
// the transaction state, the handle; a failure is kept for its owner; a closed connection leaves it
// finished and failed.
TEST_F(PipelineTest, ADeferredPipelineIsFinishedByTheConnectionsNextUse) {
  using Uso = std::function<void(db::TDatabase&)>;
  const std::vector<std::pair<const char*, Uso>> usos = {
      {"a statement", [](db::TDatabase& d) { EXPECT_EQ(value(d, "select count(*) from public.nota"), "2"); }},
      {"the transaction state", [](db::TDatabase& d) { EXPECT_FALSE(d.InTransaction()); }},
      {"the handle", [](db::TDatabase& d) { EXPECT_EQ(PQtransactionStatus(d.Handle()), PQTRANS_IDLE); }},
  };
  int base = 0;
  for (const auto& [nome, uso] : usos) {
    SCOPED_TRACE(nome);
    fresh->exec("truncate public.nota");
    db::Pipeline p(*database);
    ASSERT_TRUE(p.send("insert into public.nota values ($1::int)", {QByteArray::number(base + 1)}));
    ASSERT_TRUE(p.send("insert into public.nota values ($1::int)", {QByteArray::number(base + 2)}));
    ASSERT_TRUE(p.sync());
    database->Defer(p);
    EXPECT_FALSE(p.finished());
    uso(*database);
    EXPECT_TRUE(p.finished());
    EXPECT_TRUE(p.finish());
    EXPECT_EQ(fresh->value("select count(*) from public.nota").toInt(), 2);
    base += 10;
  }

  {  // a failure: the next statement runs, the pipeline answers with the error
    db::Pipeline p(*database);
    p.send("insert into public.nota values (1)");
    p.send("insert into public.nota values (1)");
    ASSERT_TRUE(p.sync());
    database->Defer(p);
    EXPECT_EQ(value(*database, "select 6 * 7"), "42");
    EXPECT_FALSE(p.finish());
    EXPECT_TRUE(p.error().contains("duplicate key")) << p.error().toStdString();
  }
  {  // given up before anything used the connection: cancelled, and the connection serves
    db::Pipeline p(*database);
    p.send("select pg_sleep(60)");
    ASSERT_TRUE(p.sync());
    database->Defer(p);
  }
  EXPECT_EQ(value(*database, "select 6 * 7"), "42");

  db::TDatabase second(QStringLiteral("second"));
  second.OpenLike(*database);
  db::Pipeline p(second);
  p.send("insert into public.nota values (99)");
  ASSERT_TRUE(p.sync());
  second.Defer(p);
  second.Close();
  EXPECT_FALSE(p.finish());
  EXPECT_FALSE(p.error().isEmpty());
}
