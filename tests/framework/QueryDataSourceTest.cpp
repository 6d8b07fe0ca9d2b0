#include "QueryDataSource.h"
#include "TestDatabase.h"


class QueryDataSourceTest : public testdb::DatabaseTest {};

TEST_F(QueryDataSourceTest, ShowsAndEditsTheQuery) {
    db::TQuery q;
    q.SQL.SetText("select codigo_empresa, razao_social, data_vigencia_bloco_k, logotipo from norva_fis.empresa where codigo_empresa <= 3 order by codigo_empresa");
    TQueryDataSource ds(&q);
    int changed = 0, moved = 0;
    QObject::connect(&ds, &DataSource::DataChanged, [&] { ++changed; });
    QObject::connect(&ds, &DataSource::RowChanged, [&] { ++moved; });
    q.Open();
    EXPECT_GE(changed, 1);
    ASSERT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.FieldIndex("Razao_Social"), 1);
    EXPECT_EQ(ds.Kind(0), FieldKind::Float);
    EXPECT_EQ(ds.Kind(2), FieldKind::DateTime);
    EXPECT_EQ(ds.TextAt(2, 1), "Indústria Catarinense de Móveis S.A.");
    EXPECT_FALSE(ds.ValueAt(2, 2).isValid());  // Null
    EXPECT_TRUE(ds.MoveTo(1));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_FALSE(ds.MoveTo(3));
    EXPECT_GE(moved, 1);

    ds.SetValue(1, QStringLiteral("Outra Razão"));
    ds.SetValue(2, QStringLiteral("01/02/2024"));
    EXPECT_EQ(ds.State(), DataState::Edit);
    EXPECT_EQ(q.FieldByName("razao_social").AsString(), "Outra Razão");
    EXPECT_EQ(q.FieldByName("data_vigencia_bloco_k").AsDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(ds.TextAt(1, 1), "Outra Razão");  // the edit buffer shows in its row
    ds.SetValue(2, QString());
    EXPECT_TRUE(q.FieldByName("data_vigencia_bloco_k").IsNull());
    q.Cancel();
    EXPECT_EQ(ds.TextAt(1, 1), "Comercial Paulista de Alimentos Ltda - Depósito");

    EXPECT_TRUE(ds.SortBy(1, Qt::DescendingOrder));
    EXPECT_EQ(ds.TextAt(0, 1), "Indústria Catarinense de Móveis S.A.");
    EXPECT_EQ(q.FieldByName("codigo_empresa").AsInteger(), 2);  // the current row stays
}

