#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using db::TQuery;
using db::Variant;

class QueryTest : public testdb::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fresh->exec(
        "create table public.item (id numeric primary key, nome varchar(40), preco numeric(12,2), "
        "criado timestamp(0), foto bytea);"
        "insert into public.item values (1, 'Arroz', 10.50, '2024-01-31', null), (2, 'Feijão', 8.00, null, null)");
  }
};

TEST_F(QueryTest, FieldsByNameAndTypes) {
  TQuery q;
  q.SQL.SetText("select id, nome, preco, criado from public.item where id = :ID order by id");
  q.ParamByName("id").SetAsInteger(1);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("Nome").AsString(), "Arroz");
  EXPECT_EQ(q.FieldByName("PRECO").AsString(), "10,5");
  EXPECT_EQ(q.FieldByName("preco").AsDecimal().toString('.'), "10.50");
  EXPECT_EQ(q.FieldByName("criado").AsDateTime(), db::civilDateTime(QDate(2024, 1, 31)));
  EXPECT_THROW(q.FieldByName("nada"), db::EDatabaseError);
  // reopening with a new value reuses the prepared statement
  q.Close();
  q.ParamByName("id").SetAsInteger(2);
  q.Open();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Feijão");
  EXPECT_TRUE(q.FieldByName("criado").IsNull());
}

TEST_F(QueryTest, CachedUpdatesWriteThroughUpdateSqlWithOldValues) {
  TQuery q;
  db::TUpdateSQL upd;
  upd.ModifySQL.SetText("update public.item set id = :id, nome = :nome, preco = :preco where id = :OLD_id");
  upd.InsertSQL.SetText("insert into public.item (id, nome, preco) values (:id, :nome, :preco)");
  upd.DeleteSQL.SetText("delete from public.item where id = :old_id");
  q.CachedUpdates = true;
  q.UpdateObject = &upd;
  q.SQL.SetText("select id, nome, preco, foto from public.item order by id");
  q.Open();
  q.Edit();
  q.FieldByName("id").SetValue(Variant(11));
  q.FieldByName("nome").SetAsString("Arroz integral");
  EXPECT_EQ(q.State(), db::TDataSetState::dsEdit);
  q.Post();
  q.Next();
  q.Delete();
  q.Append();
  q.FieldByName("id").SetValue(Variant(3));
  q.FieldByName("nome").SetAsString("Sal");
  q.FieldByName("preco").SetValue(Variant(db::Decimal::parse("2.35")));
  q.Post();
  // nothing reached the table before the updates are applied
  EXPECT_EQ(fresh->value("select count(*) from public.item where id in (3, 11)"), "0");
  {
    db::Transaction t(*database);
    q.ApplyUpdates();
    t.commit();
  }
  q.CommitUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(fresh->value("select string_agg(id || ':' || nome || ':' || preco, ',' order by id) from public.item"),
            "3:Sal:2.35,11:Arroz integral:10.50");
}

TEST_F(QueryTest, FailedApplyRollsBackAndCancelRestores) {
  TQuery q;
  db::TUpdateSQL upd;
  upd.ModifySQL.SetText("update public.item set nome = :nome where id = :OLD_id");
  q.CachedUpdates = true;
  q.UpdateObject = &upd;
  q.SQL.SetText("select id, nome from public.item order by id");
  q.Open();
  q.Edit();
  q.FieldByName("nome").SetAsString(QString(60, 'x'));  // too long for the column
  q.Post();
  try {
    db::Transaction t(*database);
    q.ApplyUpdates();
    t.commit();
    FAIL() << "apply should fail";
  } catch (const db::EDatabaseError& e) {
    EXPECT_EQ(e.sqlState(), "22001");
    EXPECT_TRUE(e.statement().contains("update public.item"));
  }
  EXPECT_FALSE(database->InTransaction());
  q.CancelUpdates();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Arroz");
  EXPECT_EQ(fresh->value("select nome from public.item where id = 1"), "Arroz");
}

TEST_F(QueryTest, InsertStateAndBlobs) {
  TQuery q;
  q.SQL.SetText("select id, nome, foto from public.item where id = -1");
  bool novo = false;
  q.OnNewRecord = [&](TQuery& d) {
    novo = true;
    d.FieldByName("nome").SetAsString("padrão");
  };
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  q.Insert();
  EXPECT_TRUE(novo);
  EXPECT_EQ(q.State(), db::TDataSetState::dsInsert);
  EXPECT_TRUE(q.FieldByName("nome").Modified());
  q.Cancel();
  EXPECT_TRUE(q.IsEmpty());

  TQuery w;
  w.SQL.SetText("update public.item set foto = :foto where id = 1");
  QByteArray bytes("\x00\x01\xff'\\", 5);
  w.ParamByName("foto").SetAsBlob(bytes);
  w.ExecSQL();
  EXPECT_EQ(w.RowsAffected(), 1);
  TQuery r;
  r.SQL.SetText("select foto from public.item where id = 1");
  r.Open();
  EXPECT_EQ(r.Fields(0).AsBytes(), bytes);
}

TEST_F(QueryTest, StatementCacheAvoidsNewParses) {
  TQuery q;
  q.SQL.SetText("select nome from public.item where id = :id");
  auto before = db::statementCacheStats();
  for (int i = 0; i < 20; ++i) {
    q.Close();
    q.ParamByName("id").SetAsInteger(1 + i % 2);
    q.Open();
  }
  EXPECT_EQ(db::statementCacheStats().prepares - before.prepares, 1);
  EXPECT_EQ(
      fresh->value("select count(*) from pg_prepared_statements where statement like '%public.item where id = $1%'"),
      "1");
}

TEST_F(QueryTest, PostWithoutCacheWritesAtOnceAndKeepsTheEditOnFailure) {
  TQuery q;
  db::TUpdateSQL upd;
  upd.ModifySQL.SetText("update public.item set nome = :nome where id = :OLD_id");
  q.UpdateObject = &upd;
  q.SQL.SetText("select id, nome from public.item order by id");
  q.Open();
  q.Edit();
  q.FieldByName("nome").SetAsString("Arroz parboilizado");
  q.Post();
  EXPECT_EQ(fresh->value("select nome from public.item where id = 1"), "Arroz parboilizado");
  q.Edit();
  q.FieldByName("nome").SetAsString(QString(60, 'y'));
  EXPECT_THROW(q.Post(), db::EDatabaseError);
  EXPECT_EQ(q.State(), db::TDataSetState::dsEdit);
  EXPECT_EQ(q.FieldByName("nome").AsString(), QString(60, 'y'));
  q.Cancel();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Arroz parboilizado");
}

TEST_F(QueryTest, AnEmptyTextParameterIsNull) {
  TQuery q;
  q.SQL.SetText("select case when :texto is null then 'nulo' else 'valor' end r from dual");
  q.ParamByName("texto").SetAsString("");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsString(), "nulo");
  q.Close();
  q.ParamByName("texto").SetAsString(" ");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsString(), "valor");
}

TEST_F(QueryTest, AnUntypedParameterInsideATransactionKeepsItGoing) {
  db::Transaction t(*database);
  TQuery w;
  w.SQL.SetText("insert into public.item (id, nome) values (9, 'Nove')");
  w.ExecSQL();
  TQuery q;
  q.SQL.SetText("select count(*) from public.item where :nome is null or nome = :nome");
  q.ParamByName("nome").SetAsString("Nove");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 1);
  t.commit();
  EXPECT_EQ(fresh->value("select nome from public.item where id = 9"), "Nove");
}

// A query set to open on use runs nothing until its rows or fields are asked for, then opens
// with the parameters set by then; Close cancels it.
TEST_F(QueryTest, OpenOnUseOpensAtTheFirstRead) {
  const std::vector<std::pair<const char*, std::function<QString(TQuery&)>>> leituras = {
      {"First",
       [](TQuery& q) {
         q.First();
         return q.FieldByName("nome").AsString();
       }},
      {"FieldByName", [](TQuery& q) { return q.FieldByName("nome").AsString(); }},
      {"IsEmpty", [](TQuery& q) { return QString::number(q.IsEmpty()); }},
      {"Eof", [](TQuery& q) { return QString::number(q.Eof()); }},
      {"RecordCount", [](TQuery& q) { return QString::number(q.RecordCount()); }},
      {"SetRecNo",
       [](TQuery& q) {
         q.SetRecNo(1);
         return q.Fields(0).AsString();
       }},
      {"Locate", [](TQuery& q) { return QString::number(q.Locate("nome", Variant(QStringLiteral("Feijão")))); }},
  };
  const QStringList esperados = {"Feijão", "Feijão", "0", "0", "1", "Feijão", "1"};
  for (size_t i = 0; i < leituras.size(); ++i) {
    TQuery q;
    q.FetchOnDemand = true;
    q.SQL.SetText("select nome from public.item where id = :id");
    int aberturas = 0;
    q.AfterOpen = [&aberturas](TQuery&) { ++aberturas; };
    q.ParamByName("id").SetAsInteger(1);
    q.OpenOnUse();
    q.ParamByName("id").SetAsInteger(2);  // set after: the open uses it
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.OpenPending());
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(leituras[i].second(q), esperados[int(i)]) << leituras[i].first;
    EXPECT_TRUE(q.Active()) << leituras[i].first;
    EXPECT_FALSE(q.OpenPending());
    EXPECT_EQ(aberturas, 1) << leituras[i].first;
  }
  TQuery q;
  q.SQL.SetText("select nome from public.item");
  q.OpenOnUse();
  q.Close();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_FALSE(q.Active());
}
