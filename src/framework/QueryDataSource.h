#pragma once
// A query shown and edited by the data-aware controls, the grids and the reports.

#include "DataSource.h"
#include "Query.h"

class TQueryDataSource : public DataSource {
  Q_OBJECT
 public:
  explicit TQueryDataSource(db::TQuery* query, QObject* parent = nullptr);
  ~TQueryDataSource() override;

  // Null once the query is gone.
  db::TQuery* Query() const { return query_; }

  bool Active() const override;
  int FieldCount() const override;
  QString FieldName(int field) const override;
  FieldKind Kind(int field) const override;
  int RecordCount() const override;
  int RecNo() const override;
  bool MoveTo(int row) override;
  QVariant ValueAt(int row, int field) const override;
  DataState State() const override;
  bool Edit() override;
  void SetValue(int field, const QVariant& value) override;
  bool SortBy(int field, Qt::SortOrder order) override;
  bool FetchesOnDemand() const override { return query_ && query_->FetchOnDemand; }
  int FetchedCount() const override { return Active() ? query_->RowsFetched() : 0; }
  bool CanFetchMore() const override { return Active() && query_->CanFetchMore(); }
  bool FetchMore() override { return Active() && query_->FetchMore(); }

  static QVariant toQVariant(const db::Variant& v);
  // A control's value in the field's own kind: text is read as the user typed it
  // (decimal comma, dd/mm/yyyy); an invalid QVariant or empty text is Null.
  static db::Variant toVariant(const QVariant& v, db::TFieldType type);

 private:
  db::TQuery* query_;
  int observer_ = 0;
};
