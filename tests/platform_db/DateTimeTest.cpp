// Date-times are civil values: summer-time starts of the test's zone (America/Sao_Paulo, at
// 00:00) read, bind back, edit and post exactly, as ordinary days do.
#include "Query.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using db::TQuery;

namespace {

struct Day {
  QDate date;
  QTime time;
};

const Day kDays[] = {
    {{2008, 10, 19}, {0, 0}}, {{2009, 10, 18}, {0, 0}},      {{2010, 10, 17}, {0, 0}},
    {{2011, 10, 16}, {0, 0}}, {{2012, 10, 21}, {0, 0}},      {{2013, 10, 20}, {0, 0}},
    {{2014, 10, 19}, {0, 0}}, {{2015, 10, 18}, {0, 0}},      {{2016, 10, 16}, {0, 0}},
    {{2017, 10, 15}, {0, 0}}, {{2018, 11, 4}, {0, 0}},       {{2018, 11, 4}, {0, 30, 15}},
    {{2024, 1, 31}, {0, 0}},  {{2024, 6, 15}, {13, 45, 10}}, {{1999, 12, 31}, {23, 59, 59}},
};

QString sqlText(const Day& d) {
  return d.date.toString(Qt::ISODate) + ' ' + d.time.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

class DateTimeTest : public testdb::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fresh->exec("create table public.evento (id int primary key, quando timestamp(0), dia date, nome varchar(20))");
    int id = 0;
    for (const Day& d : kDays)
      fresh->exec(QStringLiteral("insert into public.evento values (%1, '%2', '%3', 'x')")
                      .arg(++id)
                      .arg(sqlText(d), d.date.toString(Qt::ISODate)));
  }
};

TEST_F(DateTimeTest, ReadBindBackEditAndPostExactly) {
  ASSERT_EQ(qgetenv("TZ"), "America/Sao_Paulo");
  TQuery q;
  q.SQL.SetText("select id, quando, dia, nome from public.evento order by id");
  db::TUpdateSQL upd;
  upd.ModifySQL.SetText(
      "update public.evento set quando = :quando, dia = :dia, nome = :nome "
      "where id = :OLD_id and quando = :OLD_quando and dia = :OLD_dia");
  q.UpdateObject = &upd;
  q.Open();
  ASSERT_EQ(q.RecordCount(), int(std::size(kDays)));
  TQuery find;
  find.SQL.SetText("select count(*) from public.evento where quando = :quando and dia = :dia");
  for (const Day& d : kDays) {
    const QString label = sqlText(d);
    const QDateTime expected = db::civilDateTime(d.date, d.time);
    EXPECT_EQ(q.FieldByName("quando").AsDateTime(), expected) << label.toStdString();
    EXPECT_EQ(q.FieldByName("dia").AsDateTime(), db::civilDateTime(d.date)) << label.toStdString();
    EXPECT_EQ(q.FieldByName("dia").AsString(), d.date.toString(QStringLiteral("dd/MM/yyyy"))) << label.toStdString();

    // bound back as read, and as a caller builds it in local time
    for (const QDateTime& bound : {q.FieldByName("quando").AsDateTime(), QDateTime(d.date, d.time)}) {
      find.Close();
      find.ParamByName("quando").SetAsDateTime(bound);
      find.ParamByName("dia").SetAsDateTime(QDateTime(d.date, QTime(0, 0)));
      find.Open();
      EXPECT_EQ(find.Fields(0).AsInteger(), 1) << label.toStdString();
    }

    // edited and posted: the old values find the row, the new ones are stored as they are
    q.Edit();
    q.FieldByName("nome").SetAsString("editado");
    q.Post();
    EXPECT_EQ(fresh->value(QStringLiteral("select to_char(quando, 'YYYY-MM-DD HH24:MI:SS') || ' ' || nome "
                                          "from public.evento where id = %1")
                               .arg(q.FieldByName("id").AsInteger())),
              label + " editado");
    q.Next();
  }
}

TEST_F(DateTimeTest, AnUnsetDateTimeIsNull) {
  TQuery q;
  q.SQL.SetText("select count(*) from public.evento where :quando is null");
  q.ParamByName("quando").SetAsDateTime(QDateTime());
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), int(std::size(kDays)));
  EXPECT_TRUE(db::Variant(QDateTime()).isNull());
  EXPECT_TRUE(db::Variant(QDate()).isNull());
}

TEST(CivilDateTime, TextForms) {
  struct Case {
    const char* text;
    QDateTime value;
  } cases[] = {
      {"2018-11-04", db::civilDateTime(QDate(2018, 11, 4))},
      {"2018-11-04 00:00:00", db::civilDateTime(QDate(2018, 11, 4))},
      {"2018-11-04 00:30:15.25", db::civilDateTime(QDate(2018, 11, 4), QTime(0, 30, 15, 250))},
      {"2018-11-04 00:30:15-02", db::civilDateTime(QDate(2018, 11, 4), QTime(0, 30, 15))},  // with time zone: as read
      {"infinity", {}},
      {"2018-02-30", {}},
      {"0044-03-15 BC", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(db::parseSqlDateTime(c.text, qstrlen(c.text)), c.value) << c.text;
  EXPECT_EQ(db::parseDateTimeText("04/11/2018"), db::civilDateTime(QDate(2018, 11, 4)));
  EXPECT_EQ(db::parseDateTimeText("04/11/2018 00:30"), db::civilDateTime(QDate(2018, 11, 4), QTime(0, 30)));
  EXPECT_FALSE(db::parseDateTimeText("04/11/2018x").isValid());
  EXPECT_EQ(db::sqlDateTimeText(db::civilDateTime(QDate(2018, 11, 4), QTime(0, 0, 1, 5))), "2018-11-04 00:00:01.005");
}
