#pragma once
// The data the data-aware controls, the grid and the reports show: a table of rows with
// named fields and a current row. A query of the data layer is adapted to it: the adapter
// implements the pure functions below and emits the signals when its query changes (after
// open, close, refresh, insert, delete and a sort: DataChanged; after every move of the
// cursor: RowChanged; after a field's value is set, by a control or by code: FieldChanged;
// after edit, insert, post and cancel: StateChanged).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

enum class FieldKind { Text, Integer, Float, Date, DateTime, Boolean, Blob };

enum class DataState { Inactive, Browse, Edit, Insert };

class DataSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // --- what an adapter implements
  virtual bool Active() const = 0;
  virtual int FieldCount() const = 0;
  virtual QString FieldName(int field) const = 0;
  virtual FieldKind Kind(int field) const = 0;
  virtual int RecordCount() const = 0;
  // Current row from 0; -1 when there is none.
  virtual int RecNo() const = 0;
  // Makes row the current row (posting nothing); false when it cannot.
  virtual bool MoveTo(int row) = 0;
  // Value of a field of any row (the current row in edit or insert shows its edit buffer).
  // A NULL is an invalid QVariant.
  virtual QVariant ValueAt(int row, int field) const = 0;
  virtual DataState State() const = 0;
  // Puts the current row in edit (from browse); false when the data cannot be edited.
  virtual bool Edit() = 0;
  // Sets a field of the current row; the row is in edit or insert. Text is converted to
  // the field's kind by the adapter; an invalid QVariant stores NULL.
  virtual void SetValue(int field, const QVariant& value) = 0;
  virtual bool ReadOnly() const { return false; }
  // Sorts by a field; false when the source cannot sort itself.
  virtual bool SortBy(int field, Qt::SortOrder order) { return false; }
  // A source that reads its rows as they are asked for: the rows read so far (RecordCount
  // reads them all), whether more are left, and reading the next ones (false when none).
  virtual bool FetchesOnDemand() const { return false; }
  virtual int FetchedCount() const { return RecordCount(); }
  virtual bool CanFetchMore() const { return false; }
  virtual bool FetchMore() { return false; }

  // --- derived helpers
  virtual QString DisplayLabel(int field) const { return FieldName(field); }
  int FieldIndex(const QString& name) const;  // case-insensitive; -1 when absent
  QVariant Value(int field) const { return RecNo() < 0 ? QVariant() : ValueAt(RecNo(), field); }
  QVariant Value(const QString& name) const;
  // Display text of a value: dates dd/MM/yyyy, date-times dd/MM/yyyy hh:mm:ss, numbers in
  // plain decimal form with the comma as the decimal separator, NULL as empty.
  virtual QString TextAt(int row, int field) const;
  QString Text(int field) const { return RecNo() < 0 ? QString() : TextAt(RecNo(), field); }
  bool IsEmpty() const { return RecordCount() == 0; }

  // Navigation through MoveTo.
  bool First() { return MoveTo(0); }
  bool Last() { return MoveTo(RecordCount() - 1); }
  bool Next() { return MoveTo(RecNo() + 1); }
  bool Prior() { return MoveTo(RecNo() - 1); }

 signals:
  // The whole content changed (opened, closed, refreshed, sorted).
  void DataChanged();
  // The current row moved.
  void RowChanged(int row);
  // A value of the current row changed (field -1: several).
  void FieldChanged(int field);
  void StateChanged(DataState state);
};

// Rows kept in memory: for lists that come from no query, and for tests.
class MemoryDataSource : public DataSource {
  Q_OBJECT
 public:
  struct Field {
    QString name;
    FieldKind kind = FieldKind::Text;
    QString label{};
  };
  explicit MemoryDataSource(QObject* parent = nullptr) : DataSource(parent) {}
  MemoryDataSource(const QVector<Field>& fields, const QVector<QVector<QVariant>>& rows, QObject* parent = nullptr);

  void SetData(const QVector<Field>& fields, const QVector<QVector<QVariant>>& rows);
  void AppendRow(const QVector<QVariant>& row);
  void Close();
  // Ends an edit: Post keeps the buffer, Cancel drops it.
  void Post();
  void Cancel();
  // Adds an empty row at the end and puts it in insert.
  void Insert();
  // Removes the current row (an insert is cancelled instead).
  void Delete();
  void SetReadOnly(bool r) { readOnly_ = r; }
  const QVector<QVector<QVariant>>& Rows() const { return rows_; }

  bool Active() const override { return active_; }
  int FieldCount() const override { return int(fields_.size()); }
  QString FieldName(int field) const override { return fields_.value(field).name; }
  QString DisplayLabel(int field) const override;
  FieldKind Kind(int field) const override { return fields_.value(field).kind; }
  int RecordCount() const override { return int(rows_.size()); }
  int RecNo() const override { return recNo_; }
  bool MoveTo(int row) override;
  QVariant ValueAt(int row, int field) const override;
  DataState State() const override { return active_ ? state_ : DataState::Inactive; }
  bool Edit() override;
  void SetValue(int field, const QVariant& value) override;
  bool ReadOnly() const override { return readOnly_; }
  bool SortBy(int field, Qt::SortOrder order) override;

 private:
  void setState(DataState s);
  QVector<Field> fields_;
  QVector<QVector<QVariant>> rows_;
  QVector<QVariant> buffer_;
  int recNo_ = -1;
  bool active_ = false;
  bool readOnly_ = false;
  DataState state_ = DataState::Browse;
};

enum class Summary { Sum, Count, Min, Max, Average };

// Sum, count, minimum, maximum or average of a field over rows first..last, NULLs left out
// (Count without a field counts rows); skip leaves out further rows.
double Summarize(const DataSource& data, int field, Summary kind, int first, int last,
                 const std::function<bool(int row)>& skip = {});

// Compares two field values for sorting: NULL first, numbers and dates by value, text by
// its characters.
int CompareValues(const QVariant& a, const QVariant& b);
