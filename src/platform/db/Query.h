#pragma once
// Queries with :name parameters, fields by name, edit states and cached updates.

#include "Database.h"
#include "Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class TQuery;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
// What observers of a query are told. Destroying comes last: the observer drops the query.
// Reverted: the cached changes were taken back (rows as read or as last applied)
enum class TQueryEvent {
  Opened,
  Closed,
  Scrolled,
  StateChanged,
  FieldChanged,
  Posted,
  Deleted,
  Sorted,
  Reverted,
  Destroying
};

enum class TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftBCD, ftDateTime, ftBoolean, ftBlob };

// An SQL text kept as lines; changing it tells the owner.
class TStrings {
 public:
  QString Text() const { return lines_.join(QStringLiteral("\r\n")); }
  void SetText(const QString& text);
  void Add(const QString& line);
  void Clear();
  int Count() const { return int(lines_.size()); }
  const QStringList& Lines() const { return lines_; }
  std::function<void()> OnChange;

 private:
  QStringList lines_;
};

// A field value from the server's text form; a value the layer cannot read raises EDatabaseError.
Variant valueOf(const char* text, int len, TFieldType type, bool isNull);

class TParam {
 public:
  QString Name;
  Variant Value;
  TFieldType DataType = TFieldType::ftUnknown;
  void SetAsString(const QString& v) {
    Value = v;
    DataType = TFieldType::ftString;
  }
  void SetAsInteger(long long v) {
    Value = Variant(int(v));
    if (v != int(v)) Value = Variant(v);
    DataType = TFieldType::ftInteger;
  }
  void SetAsFloat(double v) {
    Value = v;
    DataType = TFieldType::ftFloat;
  }
  void SetAsDecimal(const Decimal& v) {
    Value = v;
    DataType = TFieldType::ftBCD;
  }
  void SetAsDateTime(const QDateTime& v) {
    Value = v;
    DataType = TFieldType::ftDateTime;
  }
  void SetAsBlob(const QByteArray& v) {
    Value = Variant::blob(v);
    DataType = TFieldType::ftBlob;
  }
  void Clear() { Value = Variant::null(); }
  bool IsNull() const { return Value.isNull(); }
};

// Type OID the server is told for a parameter: from DataType, else from the value's kind.
unsigned paramType(const TParam& p);

class TField {
 public:
  TField(TQuery* owner, int index, const QString& name, TFieldType type)
      : owner_(owner), index_(index), FieldName(name), DataType(type) {}
  int Index() const { return index_; }
  const QString& Name() const { return FieldName; }

  Variant Value() const;
  Variant OldValue() const;
  void SetValue(const Variant& v);
  bool IsNull() const;
  bool IsBlob() const { return DataType == TFieldType::ftBlob; }
  bool Modified() const;  // changed since the row was read or last posted

  QString AsString() const;
  double AsFloat() const;
  long long AsInteger() const;
  Decimal AsDecimal() const;
  QDateTime AsDateTime() const;
  bool AsBoolean() const;
  QByteArray AsBytes() const;
  void SetAsString(const QString& v) { SetValue(Variant(v)); }
  void SetAsInteger(long long v) { SetValue(Variant(v)); }
  void SetAsFloat(double v) { SetValue(Variant(v)); }
  void SetAsDateTime(const QDateTime& v) { SetValue(Variant(v)); }
  void Clear() { SetValue(Variant::null()); }

 private:
  TQuery* owner_;
  int index_;

 public:
  QString FieldName;
  TFieldType DataType;
  QString ServerName;  // the column's name as the server wrote it (FieldName is upper case)
};

// The statements that write a cached row back: :FIELD is the new value, :OLD_FIELD the old one.
class TUpdateSQL {
 public:
  TStrings ModifySQL, InsertSQL, DeleteSQL;
};

class TQuery {
 public:
  // No name: the default of settings().
  explicit TQuery(const QString& databaseName = QString());
  explicit TQuery(TDatabase* database);
  ~TQuery();
  TQuery(const TQuery&) = delete;
  TQuery& operator=(const TQuery&) = delete;

  QString DatabaseName;
  TStrings SQL;
  bool CachedUpdates = false;
  TUpdateSQL* UpdateObject = nullptr;
  QString Name;  // component name, for messages
  // Forward-only reading for exporters and reports: Open declares a server cursor and
  // fetches FetchSize rows at a time, holding no more than one batch. Next, Eof, RecNo and
  // the fields work as usual; going back, editing and sorting raise an error.
  bool UniDirectional = false;
  int FetchSize = 2000;
  // Reading as a grid scrolls: outside a transaction, Open declares a server cursor and reads
  // the first FetchSize rows; the next ones are read when asked for (FetchMore, or by moving
  // past the rows read). What needs every row (RecordCount, Last, Locate, sorting) reads the
  // rest first. Editing and cached updates work as usual on the rows read.
  bool FetchOnDemand = false;
  int RowsFetched() const { return visibleCount(); }
  bool CanFetchMore() const;
  bool FetchMore();  // false when no row was left
  void FetchAll();

  // events
  std::function<void(TQuery&)> BeforeOpen, AfterOpen, AfterClose, OnNewRecord, AfterScroll, BeforePost, AfterPost,
      BeforeEdit, BeforeInsert, AfterInsert, BeforeDelete, AfterDelete, AfterCancel;

  TDatabase* Database() const;

  // parameters
  int ParamCount() const { return int(params_.size()); }
  TParam& Params(int i) { return params_.at(size_t(i)); }
  TParam& ParamByName(const QString& name);
  TParam* FindParam(const QString& name);

  // opening and running
  void Open();
  void OpenForwardOnly() {
    UniDirectional = true;
    Open();
  }
  // The statement as Open or ExecSQL sends it ($n placeholders) with its parameters' values and
  // types, for a caller that sends it on a connection of its own.
  struct Statement {
    QByteArray sql;
    SqlValues values;
    SqlTypes types;
  };
  Statement ServerStatement() const;
  // The names of the columns the statement returns (as the server writes them), from the
  // server's description of it with the parameters' types: nothing is run.
  QStringList DescribeColumns();
  // Reads forward, as a forward-only Open does, a cursor declared WITH HOLD on this query's
  // connection by someone else; closing the query closes the cursor. ahead: the connection
  // serves this cursor alone until the query closes, and each batch is asked for while the
  // previous one is read.
  void OpenCursor(const QString& cursor, bool ahead = false);
  void Close();
  // Opens the query, with the parameters set by then, when its rows or fields are first asked
  // for (a grid on a page not yet shown reads nothing until then); Open and Close cancel it.
  // Active stays false until it opens.
  void OpenOnUse();
  bool OpenPending() const { return openPending_; }
  void ExecSQL();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool a) { a ? Open() : Close(); }
  long long RowsAffected() const { return rowsAffected_; }
  void Refresh();

  // navigation
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const {
    use();
    return eof_;
  }
  bool Bof() const {
    use();
    return bof_;
  }
  bool IsEmpty() const;
  int RecordCount() const;  // forward-only: known only once Eof
  int RecNo() const;        // 1-based; 0 when empty
  void SetRecNo(int recNo);
  bool Locate(const QString& fieldName, const Variant& value, bool caseInsensitive = false);

  // fields
  int FieldCount() const { return int(fields_.size()); }
  TField& Fields(int i);
  TField& FieldByName(const QString& name);
  TField* FindField(const QString& name);
  QStringList FieldNames() const;

  // editing
  TDataSetState State() const { return state_; }
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  void CheckBrowseMode();  // posts a pending edit

  // cached updates
  bool UpdatesPending() const;
  void ApplyUpdates();   // writes the changed rows through UpdateObject
  void CommitUpdates();  // forgets what was applied
  void CancelUpdates();  // restores the rows as read

  // observers (data-aware controls): told after each change; the id removes them again
  int AddObserver(std::function<void(TQuery&, TQueryEvent)> observer);
  void RemoveObserver(int id);
  // value of a field of any visible row (0-based); the current row in edit shows its buffer
  Variant RowValue(int row, int field) const;
  // orders the rows by a field in memory (Null first), keeping the current row
  void SortRows(int field, bool ascending);

  // used by TField and TDatabase
  const Variant& fieldValue(int index) const;
  // the current row's value; raises the field list's index error when out of range
  const Variant& CurrentValue(int index) const;
  // The current row's value as the server sent it (its text form, not converted) when the row
  // is the server's own: false for a row edited, inserted or being edited, or no row. text is
  // null for a Null value.
  bool CurrentServerText(int index, const char*& text, int& length) const;
  // The same for the row's first n fields at once, into texts[0..n): each NUL-ended ("" for a
  // Null), with the type of each field; false, filling nothing, when CurrentServerText would
  // answer false or the query has fewer fields.
  bool CurrentServerTexts(int n, const char** texts, const TFieldType*& types) const;
  Variant fieldOldValue(int index) const;
  void setFieldValue(int index, const Variant& v);
  bool fieldModified(int index) const;
  void detachDatabase() {
    database_ = nullptr;
    detached_ = true;
  }

 private:
  enum class RowStatus { Unmodified, Modified, Inserted, Deleted };
  // Values of a row held apart from the result: rows edited, inserted or being edited.
  struct RowData {
    std::vector<Variant> values, original;
    std::vector<bool> changed;
  };
  // A row as read points at its result row; it gets data of its own only once changed.
  struct Row {
    int src = -1;
    RowStatus status = RowStatus::Unmodified;
    std::unique_ptr<RowData> data;
  };
  class VisibleIndex;
  struct Stream;

  void use() const {
    if (openPending_) const_cast<TQuery*>(this)->Open();
  }
  void sqlChanged();
  void bindAndRun(Result& result, const QString& prefix = {});
  void loadResult(const Result& r);
  void makeFields(const Result& r);
  void checkReadable(const Result& r) const;
  int visibleCount() const;
  int nextVisible(int from, int step) const;
  void scrolled();
  void notify(TQueryEvent e);
  int rowIndex(int visibleRow) const;
  int recNoOf(int row) const;
  const VisibleIndex& visibleIndex() const;
  void markDeleted(int row);
  void openStream(const QString& declared = QString());
  void openOnDemand();
  const PGresult* resultOf(int src, int& row) const;
  // the current row's result and its place in it, with the fields' types; nullptr for a row
  // that is not the server's own
  const PGresult* currentServerRow(int& row, const TFieldType*& types) const;
  void closeCursor(std::unique_ptr<Stream>& s) noexcept;
  void fetchUpTo(int visibleRows) const;
  void openAs(const QString& cursor);  // empty: Open's own statement
  bool ahead_ = false;
  void rowsReordered();
  std::vector<std::pair<int, std::function<void(TQuery&, TQueryEvent)>>> observers_;
  int nextObserver_ = 0;
  void applyRow(const RowData& row, RowStatus status, TUpdateSQL& upd);
  void postDirect(const RowData& row, RowStatus status) { applyRow(row, status, *UpdateObject); }
  Row& currentRow();
  const RowData* editing() const;
  Variant readValue(int srcRow, int field) const;
  Variant rowValue(const Row& row, int field) const;
  RowData materialize(const Row& row) const;
  bool fetchBatch();
  void closeStream() noexcept;
  void checkScrollable(const char* what) const;

  TDatabase* database_ = nullptr;
  bool detached_ = false;
  QString parsedSql_;
  std::vector<TParam> params_;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<TFieldType> types_;
  Result result_;  // the rows as read (the current batch when forward-only)
  std::vector<Row> rows_;
  int deleted_ = 0;  // rows marked deleted (cached updates) still in rows_
  mutable std::unique_ptr<VisibleIndex> index_;
  std::unique_ptr<Stream> stream_;
  std::unique_ptr<Stream> demand_;  // the cursor of FetchOnDemand while rows are left
  std::vector<Result> batches_;     // FetchOnDemand: the batches read, batchSize_ rows each
  int batchSize_ = 0;
  int cur_ = -1;
  bool eof_ = true, bof_ = true;
  bool openPending_ = false;
  TDataSetState state_ = TDataSetState::dsInactive;
  RowData editBuffer_;
  int insertAt_ = -1;
  long long rowsAffected_ = 0;
  // values of the current result row, converted once on first read
  mutable std::vector<Variant> cache_;
  mutable std::vector<char> cached_;
  mutable long long cacheRow_ = -1;
};

// A server setting of the session (set_config) while the object lives; the session's own value
// comes back after it.
class AjusteSessao {
 public:
  AjusteSessao(const QString& nome, const QString& valor, TDatabase* banco = nullptr);
  ~AjusteSessao();
  AjusteSessao(const AjusteSessao&) = delete;
  AjusteSessao& operator=(const AjusteSessao&) = delete;

 private:
  QString troca(const QString& valor);
  QString nome_;
  TDatabase* banco_;
  QString anterior_;
};

// A run without the server's JIT compilation: statements over the document views expand into
// hundreds of expressions, whose compilation costs more than the rows they read and grows with
// the planner's estimates (a big month, or a small company group taken for a big one).
class SemJit : public AjusteSessao {
 public:
  explicit SemJit(TDatabase* banco = nullptr) : AjusteSessao(QStringLiteral("jit"), QStringLiteral("off"), banco) {}
};

// A connection about to go: none of its batches is taken in ahead any more.
void ForgetBatchesAhead(const PGconn* conn) noexcept;

}  // namespace db
