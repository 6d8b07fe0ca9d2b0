// Forward-only reading, and navigation that keeps its answers through deletes, inserts and sorts.
#include "Query.h"
#include "TestDatabase.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

using db::TQuery;
using db::Variant;

class StreamTest : public testdb::DatabaseTest {
 protected:
  int openCursors() { return fresh->value("select count(*) from pg_cursors").toInt(); }
  void openSeries(TQuery& q, int rows) {
    q.SQL.SetText(
        "select g id, 'nome ' || g nome, g * 1.25 valor, date '2024-01-01' + g dia "
        "from generate_series(1, :n) g order by g");
    q.ParamByName("n").SetAsInteger(rows);
    q.UniDirectional = true;
    q.FetchSize = 7;
    q.Open();
  }
};

TEST_F(StreamTest, ReadsEveryRowInOrderInsideAndOutsideATransaction) {
  for (bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "outside");
    std::unique_ptr<db::Transaction> t;
    if (inTransaction) t = std::make_unique<db::Transaction>(*database);
    TQuery q;
    openSeries(q, 50);
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldNames(), QStringList({"ID", "NOME", "VALOR", "DIA"}));
    q.First();  // nothing read yet: allowed
    int n = 0;
    while (!q.Eof()) {
      ++n;
      EXPECT_EQ(q.RecNo(), n);
      EXPECT_EQ(q.FieldByName("id").AsInteger(), n);
      EXPECT_EQ(q.FieldByName("nome").AsString(), QStringLiteral("nome %1").arg(n));
      EXPECT_EQ(q.FieldByName("valor").AsDecimal(), db::Decimal::fromMantissa(125 * n, 2));
      EXPECT_EQ(q.FieldByName("dia").AsDateTime().date(), QDate(2024, 1, 1).addDays(n));
      if (n % 10 == 0) {  // other statements run between the batches
        TQuery other;
        other.SQL.SetText("select :x * 2 from dual");
        other.ParamByName("x").SetAsInteger(n);
        other.Open();
        EXPECT_EQ(other.Fields(0).AsInteger(), 2 * n);
      }
      q.Next();
    }
    EXPECT_EQ(n, 50);
    EXPECT_EQ(q.RecordCount(), 50);
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 50);  // the last row stays current at the end
    EXPECT_EQ(openCursors(), 0);                     // the cursor went when its rows ran out
    // reopened with new parameters
    q.Close();
    q.ParamByName("n").SetAsInteger(3);
    q.Open();
    int m = 0;
    for (; !q.Eof(); q.Next()) ++m;
    EXPECT_EQ(m, 3);
    q.Close();
    q.ParamByName("n").SetAsInteger(0);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldCount(), 4);
    q.Close();
    TQuery other;  // another shape under the cursor name just freed
    other.UniDirectional = true;
    other.SQL.SetText("select 'x' a, 2.5 b from dual");
    other.Open();
    ASSERT_EQ(other.FieldCount(), 2);
    EXPECT_EQ(other.Fields(0).AsString(), "x");
    EXPECT_EQ(other.Fields(1).AsDecimal(), db::Decimal::fromMantissa(25, 1));
    if (t) t->commit();
  }
}

TEST_F(StreamTest, RefusesGoingBackAndEditingAndClosesItsCursor) {
  for (bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "outside");
    std::unique_ptr<db::Transaction> t;
    if (inTransaction) t = std::make_unique<db::Transaction>(*database);
    TQuery q;
    openSeries(q, 30);
    q.Next();
    EXPECT_THROW(q.First(), db::EDatabaseError);
    EXPECT_THROW(q.Prior(), db::EDatabaseError);
    EXPECT_THROW(q.Last(), db::EDatabaseError);
    EXPECT_THROW(q.SetRecNo(1), db::EDatabaseError);
    EXPECT_THROW(q.Edit(), db::EDatabaseError);
    EXPECT_THROW(q.Delete(), db::EDatabaseError);
    EXPECT_THROW(q.SortRows(0, true), db::EDatabaseError);
    EXPECT_THROW(q.RecordCount(), db::EDatabaseError);  // not known before the end
    EXPECT_THROW(q.RowValue(0, 0), db::EDatabaseError);
    EXPECT_EQ(q.RowValue(1, 0).toLongLong(), 2);
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 2);  // still where it was
    EXPECT_EQ(openCursors(), 1);
    q.Close();  // mid-stream
    EXPECT_EQ(openCursors(), 0);
    {
      TQuery gone;
      openSeries(gone, 30);
      EXPECT_EQ(openCursors(), 1);
    }
    EXPECT_EQ(openCursors(), 0);
    if (t) t->commit();
  }
}

TEST_F(StreamTest, AnErrorMidStreamRaisesAndLeavesTheQueryClosed) {
  for (bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "outside");
    if (inTransaction) database->StartTransaction();
    TQuery q;
    q.UniDirectional = true;
    q.FetchSize = 5;
    q.SQL.SetText("select 100 / (g - :zero) r from generate_series(1, 40) g");
    q.ParamByName("zero").SetAsInteger(20);
    int read = 0;
    QString state;
    try {
      for (q.Open(); !q.Eof(); q.Next()) {
        q.Fields(0).AsInteger();
        ++read;
      }
    } catch (const db::EDatabaseError& e) {
      state = e.sqlState();
    }
    EXPECT_EQ(state, "22012");
    EXPECT_FALSE(q.Active());
    EXPECT_LT(read, 20);
    if (inTransaction) {
      EXPECT_EQ(read, 15);  // the batches before the failing one were read
      database->Rollback();
    }
    q.ParamByName("zero").SetAsInteger(-1);
    read = 0;
    for (q.Open(); !q.Eof(); q.Next()) ++read;
    EXPECT_EQ(read, 40);
    EXPECT_EQ(openCursors(), 0);
  }
}

// Record numbers, row values, Locate and SetRecNo against the rows as a list, through cached
// deletes, inserts, a sort and a cancel.
TEST_F(StreamTest, NavigationKeepsItsAnswersThroughChanges) {
  TQuery q;
  q.CachedUpdates = true;
  q.SQL.SetText("select g id from generate_series(1, 30) g order by g");
  q.Open();
  std::vector<int> expected;
  for (int i = 1; i <= 30; ++i) expected.push_back(i);
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(q.RecordCount(), int(expected.size()));
    std::vector<int> seen;
    for (int r = 0; r < q.RecordCount(); ++r) seen.push_back(int(q.RowValue(r, 0).toLongLong()));
    EXPECT_EQ(seen, expected);
    std::vector<int> walked;
    for (q.First(); !q.Eof(); q.Next()) {
      walked.push_back(int(q.Fields(0).AsInteger()));
      EXPECT_EQ(q.RecNo(), int(walked.size()));
    }
    EXPECT_EQ(walked, expected);
    for (int r : {1, int(expected.size()) / 2, int(expected.size())}) {
      q.SetRecNo(r);
      EXPECT_EQ(q.RecNo(), r);
      EXPECT_EQ(q.Fields(0).AsInteger(), expected[size_t(r - 1)]);
    }
  };
  auto remove = [&](int id) {
    ASSERT_TRUE(q.Locate("ID", Variant(id)));
    q.Delete();
    std::erase(expected, id);
  };
  for (int id : {1, 7, 8, 9, 30, 15}) remove(id);
  check("after deletes");
  q.SetRecNo(5);  // before id 6
  q.Insert();
  q.Fields(0).SetValue(Variant(100));
  q.Post();
  expected.insert(expected.begin() + 4, 100);
  check("after an insert");
  EXPECT_EQ(q.Fields(0).AsInteger(), expected.back());
  q.SetRecNo(3);
  q.Edit();
  q.Fields(0).SetValue(Variant(-3));
  q.Post();
  EXPECT_EQ(q.Fields(0).OldValue().toLongLong(), expected[2]);
  expected[2] = -3;
  q.SortRows(0, false);
  std::sort(expected.rbegin(), expected.rend());
  check("after a sort");
  remove(100);
  remove(-3);
  check("after deletes in sorted order");
  q.CancelUpdates();  // every row as read, in the sorted order (the edited row sorted as -3)
  expected = {3, 2, 1, 4};
  for (int i = 5; i <= 30; ++i) expected.insert(expected.begin(), i);
  check("after cancelling");
  remove(5);
  q.CommitUpdates();
  check("after committing");
}

// A value the layer cannot read raises when its rows arrive, not when it is read: at Open, or
// at the batch that brings it when forward-only.
TEST_F(StreamTest, AnUnreadableValueRaisesWhenItsRowsArrive) {
  for (const char* value : {"'NaN'::numeric", "timestamp '10000-01-01 00:00'", "date '2000-01-01 BC'"}) {
    for (bool forward : {false, true}) {
      SCOPED_TRACE(std::string(value) + (forward ? " forward-only" : " scrollable"));
      TQuery q;
      q.UniDirectional = forward;
      q.FetchSize = 5;
      q.SQL.SetText(
          QStringLiteral("select g, case when g = 12 then %1 end v from generate_series(1, 20) g").arg(value));
      int read = 0;
      try {
        for (q.Open(); !q.Eof(); q.Next()) ++read;
        ADD_FAILURE() << "no error";
      } catch (const db::EDatabaseError&) {
      }
      EXPECT_FALSE(q.Active());
      EXPECT_EQ(read, forward ? 10 : 0);
    }
  }
}

TEST_F(StreamTest, ACursorDeclaredOnAnotherConnectionIsReadAheadAndClosedMidStream) {
  PGconn* outra = fresh->connect();  // closed by the fixture
  db::TDatabase auxiliar(QStringLiteral("stream_auxiliar"));
  auxiliar.SetHandle(outra);
  // the statement as the query sends it: typed parameters in their places
  TQuery modelo;
  modelo.SQL.SetText("select g id, 'nome ' || g nome, g * :fator valor from generate_series(1, :n) g order by g");
  modelo.ParamByName("fator").SetAsFloat(1.25);
  modelo.ParamByName("n").SetAsInteger(50);
  const TQuery::Statement st = modelo.ServerStatement();
  ASSERT_EQ(st.values.size(), 2u);
  auto declara = [&](const char* cursor) {
    std::vector<const char*> v;
    for (const auto& x : st.values) v.push_back(x ? x->constData() : nullptr);
    const QByteArray sql = QByteArray("DECLARE ") + cursor + " NO SCROLL CURSOR WITH HOLD FOR " + st.sql;
    PGresult* r = PQexecParams(outra, sql.constData(), int(v.size()), st.types.data(), v.data(), nullptr, nullptr, 0);
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(outra);
    PQclear(r);
  };
  auto cursores = [&] { return fresh->value("select count(*) from pg_cursors", outra).toInt(); };

  for (bool adiante : {false, true}) {
    SCOPED_TRACE(adiante ? "read ahead" : "batch by batch");
    declara("lido_inteiro");
    TQuery q(&auxiliar);
    q.FetchSize = 7;
    q.OpenCursor("lido_inteiro", adiante);
    int n = 0;
    for (; !q.Eof(); q.Next()) {
      ++n;
      EXPECT_EQ(q.FieldByName("id").AsInteger(), n);
      EXPECT_EQ(q.FieldByName("nome").AsString(), QStringLiteral("nome %1").arg(n));
      EXPECT_EQ(q.FieldByName("valor").AsDecimal(), db::Decimal::fromMantissa(125 * n, 2));
    }
    EXPECT_EQ(n, 50);
    EXPECT_EQ(cursores(), 0);

    // closed with a batch asked for and not read: the connection serves the next statement
    declara("lido_em_parte");
    q.OpenCursor("lido_em_parte", adiante);
    for (int i = 0; i < 10; ++i) q.Next();
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 11);
    q.Close();
    EXPECT_EQ(cursores(), 0);
    TQuery depois(&auxiliar);
    depois.SQL.SetText("select :x * 2 from dual");
    depois.ParamByName("x").SetAsInteger(21);
    depois.Open();
    EXPECT_EQ(depois.Fields(0).AsInteger(), 42);
  }
  // a cursor name is a plain identifier, never SQL
  TQuery q(&auxiliar);
  EXPECT_THROW(q.OpenCursor("x; drop table y"), db::EDatabaseError);
  EXPECT_THROW(q.OpenCursor("ausente"), db::EDatabaseError);
}

// The texts of a whole row, read at once, are the server's texts of each field, over every batch of
// a forward-only query and over the rows a query keeps; Null and an empty text are both "".
TEST_F(StreamTest, ARowsTextsReadAtOnceAreTheServersTexts) {
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "forward-only" : "kept rows");
    TQuery q;
    q.SQL.SetText(
        "select g id, 'nome ' || g nome, CASE WHEN g % 3 = 0 THEN NULL ELSE g * 1.25 END valor, "
        "CASE WHEN g % 4 = 0 THEN '' ELSE 'x' END marca, repeat('y', g) longo "
        "from generate_series(1, 40) g order by g");
    q.UniDirectional = forward;
    q.FetchSize = 7;
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
      ++n;
      const char* textos[5] = {};
      const db::TFieldType* tipos = nullptr;
      ASSERT_TRUE(q.CurrentServerTexts(5, textos, tipos));
      ASSERT_NE(tipos, nullptr);
      const QString valor = n % 3 == 0 ? QString() : db::Decimal::fromMantissa(125 * n, 2).toString(QChar('.'), 2);
      EXPECT_EQ(QString::fromUtf8(textos[0]), QString::number(n));
      EXPECT_EQ(QString::fromUtf8(textos[1]), QStringLiteral("nome %1").arg(n));
      EXPECT_EQ(QString::fromUtf8(textos[2]), valor);
      EXPECT_EQ(QString::fromUtf8(textos[3]), n % 4 == 0 ? QString() : QStringLiteral("x"));
      EXPECT_EQ(QString::fromUtf8(textos[4]), QString(n, QChar('y')));
      for (int i = 0; i < 5; ++i) {
        const char* um = nullptr;
        int tamanho = -1;
        ASSERT_TRUE(q.CurrentServerText(i, um, tamanho));
        EXPECT_EQ(um ? um : "", std::string(textos[i])) << "field " << i;
        EXPECT_EQ(tamanho, int(std::strlen(textos[i]))) << "field " << i;
      }
    }
    EXPECT_EQ(n, 40);
  }
}
