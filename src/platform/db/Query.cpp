/*
 * Runs a query's SQL and keeps its rows for walking, editing, sorting and writing back. Opening
 * reads the result whole, in batches on demand, or as a forward-only stream over a server cursor.
 * Outside streams, a row is just a number into the libpq result until an edit gives it values of
 * its own. Field reads go back to the query, which answers from the edit buffer, the row's own
 * data or a one-row cache of converted values. Edits wait in the buffer until Post; with cached
 * updates, ApplyUpdates then writes them and CommitUpdates settles the row states.
 */
#include "Query.h"

#include "SqlParams.h"

#include <libpq-fe.h>

#include <QDate>
#include <QRegularExpression>

#include <atomic>
#include <cstring>
#include <set>

namespace db {

namespace {

// Type OIDs of the server (pg_type), as fields map them.
TFieldType fieldTypeOf(Oid oid) {
  switch (oid) {
    case 16:
      return TFieldType::ftBoolean;
    case 20:
    case 21:
    case 23:
    case 26:
      return TFieldType::ftInteger;
    case 700:
    case 701:
      return TFieldType::ftFloat;
    case 1700:
      return TFieldType::ftBCD;
    case 1082:
    case 1114:
    case 1184:
      return TFieldType::ftDateTime;
    case 17:
      return TFieldType::ftBlob;
    default:
      return TFieldType::ftString;
  }
}

// A row's value pointers straight from the result, one read each instead of a libpq call per
// field. The result's first members (row and field counts, field descriptors, rows) have kept this
// order in every libpq since 7.4; it is taken on trust only once a result has shown it (counts,
// first field's name, and every value and length of the row read equal to what libpq's calls
// return), and never for a libpq newer than those known. Otherwise, and after a mismatch, the
// values come through PQgetvalue.
struct ResultValue {
  int len;
  char* value;
};
struct ResultHead {
  int ntups;
  int numAttributes;
  // Only element 0 may be read: a descriptor is larger than a pointer, so index 1 would land
  // inside the first descriptor, not on the second name.
  char** attDescs;  // each descriptor starts with its name
  ResultValue** tuples;
};
std::atomic<int> directLayout{-1};  // -1 unknown, 0 not this layout, 1 checked

// The counts are compared before the row pointer is followed, so that a result of another shape is
// turned down on its numbers and not by reading through a wrong pointer. With n below the column
// count only the first n values are compared.
bool layoutHolds(const PGresult* res, int row, int n) {
  const int version = PQlibVersion();
  if (version < 90000 || version >= 190000) return false;
  const ResultHead* h = reinterpret_cast<const ResultHead*>(res);
  if (h->ntups != PQntuples(res) || h->numAttributes != PQnfields(res) || h->numAttributes < 1 ||
      h->attDescs[0] != PQfname(res, 0) || row < 0 || row >= h->ntups || n > h->numAttributes)
    return false;
  const ResultValue* v = h->tuples[row];
  for (int i = 0; i < n; ++i)
    if (v[i].value != PQgetvalue(res, row, i) || v[i].len != PQgetlength(res, row, i)) return false;
  return true;
}

void rowTexts(const PGresult* res, int row, int n, const char** texts) {
  int direct = directLayout.load(std::memory_order_relaxed);
  // With no columns asked for there is nothing to compare, so the answer stays unknown for a later
  // result. Once stored, it holds for the whole process and the comparison is not repeated.
  if (direct < 0 && n > 0) {
    direct = layoutHolds(res, row, n) ? 1 : 0;
    directLayout.store(direct, std::memory_order_relaxed);
  }
  if (direct == 1) {
    const ResultValue* v = reinterpret_cast<const ResultHead*>(res)->tuples[row];
    for (int i = 0; i < n; ++i) texts[i] = v[i].value;
  } else {
    for (int i = 0; i < n; ++i) texts[i] = PQgetvalue(res, row, i);
  }
}

// Knows only the text, not where it stood: readValue and checkReadable catch the error and raise
// it again with the column's name added.
[[noreturn]] void unreadable(const char* text, int len) {
  throw EDatabaseError(QStringLiteral("Value '%1' cannot be read").arg(QString::fromUtf8(text, len)),
                       QStringLiteral("22000"));
}

}  // namespace

// Converts the server's text form of one value. The type must be the one fieldTypeOf gave the
// column, since the text is parsed by it alone; types without a case of their own come out as
// UTF-8 strings.
Variant valueOf(const char* text, int len, TFieldType type, bool isNull) {
  if (isNull) return Variant::null();
  switch (type) {
    case TFieldType::ftBoolean:
      return Variant(len > 0 && text[0] == 't');
    case TFieldType::ftInteger: {
      bool ok = false;
      long long v = QByteArray::fromRawData(text, len).toLongLong(&ok);
      if (!ok) unreadable(text, len);
      // The narrowest type that holds the number is kept: 42 becomes an int, while 3000000000
      // changes when cast to int and so stays a long long.
      return v == static_cast<int>(v) ? Variant(static_cast<int>(v)) : Variant(v);
    }
    case TFieldType::ftFloat:
      return Variant(QString::fromLatin1(text, len).toDouble());
    case TFieldType::ftBCD: {
      // NaN and infinities have no decimal form
      auto d = Decimal::tryParse(QString::fromLatin1(text, len));
      if (!d) unreadable(text, len);
      return Variant(*d);
    }
    case TFieldType::ftDateTime: {
      QDateTime dt = parseSqlDateTime(text, len);
      if (!dt.isValid()) unreadable(text, len);
      return Variant(dt);
    }
    case TFieldType::ftBlob: {
      size_t n = 0;
      // libpq allocates the unescaped bytes, so they are copied into the byte array first and then
      // given back with PQfreemem, not free or delete.
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
      QByteArray b(reinterpret_cast<const char*>(raw), qsizetype(n));
      PQfreemem(raw);
      return Variant::blob(b);
    }
    default:
      return Variant(QString::fromUtf8(text, len));
  }
}

// The declared DataType decides before the value does. Floats go out under the same OID as
// decimals, and strings go out as 0 so that the server types them by their place in the statement;
// only an undeclared parameter is typed from its value.
unsigned paramType(const TParam& p) {
  switch (p.DataType) {
    case TFieldType::ftInteger:
      return p.Value.type() == VarType::Int64 ? 20 : 23;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
      return 1700;
    case TFieldType::ftDateTime:
      return 1114;
    case TFieldType::ftBoolean:
      return 16;
    case TFieldType::ftBlob:
      return 17;
    case TFieldType::ftString:
      return 0;
    case TFieldType::ftUnknown:
      break;
  }
  return sqlTypeOf(p.Value);
}

namespace {

// AsString and Locate share this form, so a search compares against the same text that a caller
// sees in the field.
QString fieldText(const Variant& v) { return v.toString(QChar(',')); }

}  // namespace

// A line end closes a line and does not open another: "a\r\nb\n" splits into "a", "b" and "", and
// the last is dropped, leaving two lines. Empty text gives no lines at all, which applyRow relies
// on when it skips an empty statement.
void TStrings::SetText(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines_ = t.split('\n');
  if (!t.isEmpty() && t.endsWith('\n')) lines_.removeLast();
  if (t.isEmpty()) lines_.clear();
  if (OnChange) OnChange();
}
// OnChange runs for each added line; on a query's SQL that means closing the query and parsing the
// text again every time, so longer text is better set in one go with SetText.
void TStrings::Add(const QString& line) {
  lines_ << line;
  if (OnChange) OnChange();
}
void TStrings::Clear() {
  lines_.clear();
  if (OnChange) OnChange();
}

// ---- TField

Variant TField::Value() const { return owner_->fieldValue(index_); }
Variant TField::OldValue() const { return owner_->fieldOldValue(index_); }
void TField::SetValue(const Variant& v) { owner_->setFieldValue(index_, v); }
bool TField::Modified() const { return owner_->fieldModified(index_); }
bool TField::IsNull() const { return owner_->fieldValue(index_).isNull(); }
QString TField::AsString() const { return fieldText(owner_->fieldValue(index_)); }
double TField::AsFloat() const { return owner_->fieldValue(index_).toDouble(); }
// The reference points into the edit buffer, the row's data or the one-row cache, so it is used at
// once and not kept across a move to another row. Null reads as 0.
long long TField::AsInteger() const {
  const Variant& v = owner_->fieldValue(index_);
  return v.isNull() ? 0 : v.toLongLong();
}
Decimal TField::AsDecimal() const { return owner_->fieldValue(index_).toDecimal(); }
QDateTime TField::AsDateTime() const { return owner_->fieldValue(index_).toDateTime(); }
bool TField::AsBoolean() const { return owner_->fieldValue(index_).toBool(); }
QByteArray TField::AsBytes() const { return owner_->fieldValue(index_).toBytes(); }

// ---- visible rows

// Counts of visible rows over the row vector (a Fenwick tree), needed only while rows marked
// deleted stay among them: record numbers and positions in logarithmic time.
class TQuery::VisibleIndex {
 public:
  bool valid = false;
  // Builds in one pass: each node, complete when reached, adds its sum to its parent. For rows
  // visible, deleted, visible, visible, the tree t_[1..4] becomes 1, 1, 1, 3.
  void build(const std::vector<Row>& rows) {
    n_ = int(rows.size());
    t_.assign(size_t(n_) + 1, 0);
    for (int i = 1; i <= n_; ++i) {
      t_[size_t(i)] += rows[size_t(i - 1)].status != RowStatus::Deleted;
      int j = i + (i & -i);
      if (j <= n_) t_[size_t(j)] += t_[size_t(i)];
    }
    valid = true;
  }
  // Takes a row index from 0, while the tree counts from 1; hence the increment before the walk.
  // The same holds for prefix.
  void add(int i, int d) {
    for (++i; i <= n_; i += i & -i) t_[size_t(i)] += d;
  }
  int prefix(int i) const {  // visible rows in [0, i]
    int s = 0;
    for (++i; i > 0; i -= i & -i) s += t_[size_t(i)];
    return s;
  }
  // Walks down from the largest power of two within n_, stepping over blocks that hold too few
  // visible rows. With t_ = 1, 1, 1, 3 and k = 1, rem is 2: the step of 4 holds 3 and is refused,
  // the step of 2 holds 1 and is taken, the step of 1 then holds the remaining 1 and is refused,
  // giving index 2. Past the last visible row it returns -1.
  int find(int k) const {  // index of the k-th visible row, from 0
    int pos = 0, rem = k + 1, step = 1;
    while (step * 2 <= n_) step *= 2;
    for (; step > 0; step /= 2)
      if (pos + step <= n_ && t_[size_t(pos + step)] < rem) {
        pos += step;
        rem -= t_[size_t(pos)];
      }
    return pos < n_ ? pos : -1;
  }

 private:
  int n_ = 0;
  std::vector<int> t_;
};

// ---- forward-only reading

namespace {
// Cursor names in use by this process; a cursor that could not be closed keeps its name.
std::set<int>& cursorSlots() {
  static std::set<int> s;
  return s;
}

// The connections whose next batch was asked for early and not yet read. While the rows of one
// batch are written, what the server has sent of the next is taken into libpq's buffer now and
// then: the server goes on making it instead of waiting on a full socket (a batch at most each).
std::vector<PGconn*>& batchesAhead() {
  static std::vector<PGconn*> v;
  return v;
}
void drainBatchesAhead() {
  for (PGconn* c : batchesAhead()) PQconsumeInput(c);  // never waits; an error shows when the batch is read
}
}  // namespace

// A connection has to leave the list before it is closed, because drainBatchesAhead hands each
// listed pointer to libpq.
void ForgetBatchesAhead(const PGconn* conn) noexcept { std::erase(batchesAhead(), conn); }

struct TQuery::Stream {
  int slot = 0;
  QString cursor;
  bool hold = false;   // declared outside a transaction: lives until closed
  bool open = false;   // the cursor still exists on the server
  bool ahead = false;  // the connection is the cursor's alone: the next batch is asked for early
  bool asked = false;  // a FETCH sent whose rows have not been read
  long long row = -1;  // current row from the start, from 0
  ~Stream() {
    // Gives the number back for the next cursor. Setting slot to 0 beforehand skips this, which is
    // how closeCursor keeps the name of a cursor that may still exist on the server from being
    // used again.
    if (slot) cursorSlots().erase(slot);
  }
};

// With an empty name it declares a cursor of its own for the query's statement; otherwise it reads
// one that already exists under that name. Either way the first batch is fetched here, so the
// fields are known on return. On failure the cursor, fields and result are dropped before the
// error goes on.
void TQuery::openStream(const QString& declared) {
  TDatabase* d = Database();
  stream_ = std::make_unique<Stream>();
  if (declared.isEmpty()) {
    int slot = 1;
    while (cursorSlots().count(slot)) ++slot;
    cursorSlots().insert(slot);
    stream_->slot = slot;
    stream_->cursor = QStringLiteral("tq_fwd_%1").arg(slot);
    // Outside a transaction block the server accepts a cursor only WITH HOLD; inside one, a plain
    // cursor does and ends with the transaction.
    stream_->hold = !d->InTransaction();
  } else {
    stream_->cursor = declared;
    stream_->hold = true;
    stream_->ahead = ahead_;
  }
  try {
    if (declared.isEmpty()) {
      Result r;
      bindAndRun(r, QStringLiteral("DECLARE %1 NO SCROLL CURSOR %2FOR ")
                        .arg(stream_->cursor, stream_->hold ? QStringLiteral("WITH HOLD ") : QString()));
    }
    // Set only after the DECLARE went through, so that the cleanup below does not look for a
    // cursor that was never made.
    stream_->open = true;
    fetchBatch();
  } catch (...) {
    closeStream();
    fields_.clear();
    types_.clear();
    result_ = Result();
    throw;
  }
}

// Reads the next batch into result_; false (keeping the last batch) when none is left.
bool TQuery::fetchBatch() {
  if (!stream_->open) return false;
  TDatabase* d = Database();
  const QString fetch = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(std::max(FetchSize, 1)).arg(stream_->cursor);
  Result r;
  if (stream_->asked) {
    stream_->asked = false;
    PGconn* c = d->Handle();
    // Off the list first, since the batch is now read for good. libpq takes no new command until
    // PQgetResult has returned null, hence the loop that reads past the one result wanted.
    ForgetBatchesAhead(c);
    PGresult* res = PQgetResult(c);
    while (PGresult* more = PQgetResult(c)) PQclear(more);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
      EDatabaseError e = EDatabaseError::fromResult(res, c, fetch);
      PQclear(res);
      throw e;
    }
    r = Result(res);
  } else {
    r = d->execute(fetch, {});
  }
  // The fields come from the first batch and stay for the later ones, which have the same columns;
  // checkReadable needs them in place.
  if (fields_.empty()) makeFields(r);
  checkReadable(r);
  // A short batch means the end, so the cursor is closed without another round trip. With a
  // FetchSize of 100, 250 rows arrive as 100, 100 and 50 and the third closes it; 200 rows need a
  // third, empty batch, after which the caller still has the second in result_.
  if (r.rows() < std::max(FetchSize, 1)) {
    stream_->open = false;
    d->execute(QStringLiteral("CLOSE %1").arg(stream_->cursor), {});
  } else if (stream_->ahead) {
    // the server makes the next batch while this one is read
    if (PQsendQuery(d->Handle(), fetch.toUtf8().constData()) != 1)
      throw EDatabaseError(QString::fromUtf8(PQerrorMessage(d->Handle())).trimmed(), {}, fetch);
    stream_->asked = true;
    batchesAhead().push_back(d->Handle());
  }
  if (r.rows() == 0) return false;
  result_ = r;
  return true;
}

void TQuery::closeStream() noexcept { closeCursor(stream_); }

// Serves both stream_ and demand_; the parameter hides the member of the same name. It throws
// nothing for a failed CLOSE, since it runs in destructors and in cleanup after another error.
void TQuery::closeCursor(std::unique_ptr<Stream>& stream_) noexcept {
  if (!stream_) return;
  // The answer to a FETCH sent early has to be read to its end before the connection takes the
  // statements below.
  if (stream_->asked && database_ && database_->Connected()) {
    ForgetBatchesAhead(database_->Handle());
    while (PGresult* r = PQgetResult(database_->Handle())) PQclear(r);
  }
  if (stream_->open && database_ && database_->Connected()) {
    try {
      PGconn* c = database_->Handle();
      const auto status = PQtransactionStatus(c);
      // a cursor of a transaction that ended went with it; an aborted one takes no CLOSE
      if (status == PQTRANS_INERROR) {
        if (stream_->hold) stream_->slot = 0;  // outlives the rollback: its name stays taken
      } else if (stream_->hold || status == PQTRANS_INTRANS) {
        // Asked first because a CLOSE of a cursor that is already gone is an error, and inside a
        // transaction that error would abort the caller's work. The cursor may be missing when the
        // transaction that declared it was rolled back.
        Result left = database_->exec(QStringLiteral("select count(*) from pg_cursors where name = :name"),
                                      {Variant(stream_->cursor)});
        if (left.rows() == 1 && QByteArray(PQgetvalue(left.get(), 0, 0)) != "0")
          database_->execute(QStringLiteral("CLOSE %1").arg(stream_->cursor), {});
      }
    } catch (...) {
      stream_->slot = 0;
    }
  }
  stream_.reset();
}

// ---- reading on demand

void TQuery::openOnDemand() {
  TDatabase* d = Database();
  demand_ = std::make_unique<Stream>();
  int slot = 1;
  while (cursorSlots().count(slot)) ++slot;
  cursorSlots().insert(slot);
  demand_->slot = slot;
  demand_->cursor = QStringLiteral("tq_dem_%1").arg(slot);
  // openAs comes here only outside a transaction, where a cursor without HOLD would not outlive
  // its own DECLARE.
  demand_->hold = true;
  // Copied once, because row numbers are turned into batch positions with it; a FetchSize changed
  // while the query is open must not shift them.
  batchSize_ = std::max(FetchSize, 1);
  try {
    Result declared;
    bindAndRun(declared, QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(demand_->cursor));
    demand_->open = true;
    Result r = d->execute(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(batchSize_).arg(demand_->cursor), {});
    loadResult(r);
    batches_.assign(1, r);
    // Everything fitted in the first batch: dropping the cursor makes CanFetchMore false from here
    // on.
    if (r.rows() < batchSize_) closeCursor(demand_);
  } catch (...) {
    closeCursor(demand_);
    batches_.clear();
    fields_.clear();
    types_.clear();
    throw;
  }
}

bool TQuery::CanFetchMore() const { return demand_ && demand_->open; }

// Appends the next batch to the rows and returns false when none came. Existing rows keep their
// indexes, so cur_ stays right, but the visible index has to be rebuilt because the number of rows
// changed.
bool TQuery::FetchMore() {
  if (!CanFetchMore()) return false;
  Result r = Database()->execute(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(batchSize_).arg(demand_->cursor), {});
  checkReadable(r);
  if (r.rows() < batchSize_) closeCursor(demand_);
  if (r.rows() == 0) return false;
  // Each earlier batch is full, since a short one ends the cursor, so the numbering has no gaps.
  // With batches of 100 and two already held, the new rows get src 200, 201 and so on.
  const int first = int(batches_.size()) * batchSize_;
  batches_.push_back(r);
  const size_t before = rows_.size();
  rows_.resize(before + size_t(r.rows()));
  for (int i = 0; i < r.rows(); ++i) rows_[before + size_t(i)].src = first + i;
  rowsReordered();
  return true;
}

void TQuery::FetchAll() {
  while (FetchMore()) {
  }
}

// Counts visible rows, not fetched ones, so rows marked deleted make it read further. It stops
// quietly when the server has no more; callers check the range afterwards.
void TQuery::fetchUpTo(int visibleRows) const {
  auto* self = const_cast<TQuery*>(this);
  while (visibleCount() < visibleRows && self->FetchMore()) {
  }
}

// Turns a row's src back into a result and a row in it: with batches of 100, src 250 is row 50 of
// the batch at index 2. Without batches, src is the row in result_ itself.
const PGresult* TQuery::resultOf(int src, int& row) const {
  if (batches_.empty()) {
    row = src;
    return result_.get();
  }
  row = src % batchSize_;
  return batches_[size_t(src / batchSize_)].get();
}

void TQuery::checkScrollable(const char* what) const {
  if (stream_)
    throw EDatabaseError(
        QStringLiteral("%1: %2 is not allowed on a forward-only query").arg(Name, QLatin1String(what)));
}

// ---- TQuery

TQuery::TQuery(const QString& databaseName) : DatabaseName(databaseName) {
  SQL.OnChange = [this] { sqlChanged(); };
}

TQuery::TQuery(TDatabase* database) : DatabaseName(database ? database->DatabaseName : QString()), database_(database) {
  SQL.OnChange = [this] { sqlChanged(); };
  if (database_) database_->registerQuery(this);
}

// Observers hear of it first, while the query is still whole. The cursors are closed last, through
// database_, which is still set after unregistering. Close is not called, so there is no Closed
// event.
TQuery::~TQuery() {
  notify(TQueryEvent::Destroying);
  if (database_) database_->unregisterQuery(this);
  closeStream();
  closeCursor(demand_);
}

// Looks the database up by name on first use, then keeps and registers it; from then on
// DatabaseName is not consulted. A detached query raises instead of searching, so it cannot move
// to another database that bears the same name.
TDatabase* TQuery::Database() const {
  if (database_) return database_;
  if (detached_) throw EDatabaseError(QStringLiteral("Database of query %1 was freed").arg(Name));
  const QString name = DatabaseName.isEmpty() ? settings().defaultDatabaseName : DatabaseName;
  TDatabase* d = TDatabase::find(name);
  if (!d) throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(name));
  const_cast<TQuery*>(this)->database_ = d;
  d->registerQuery(const_cast<TQuery*>(this));
  return d;
}

// Open rows belong to the old statement, so they go first. The parameter list is built anew:
// changing ":ID" to ":id and :x" keeps the value of id and starts x as Null. Pointers and
// references got earlier from FindParam or ParamByName no longer hold after this.
void TQuery::sqlChanged() {
  Close();
  ParsedSql p = parseSqlParams(SQL.Text());
  parsedSql_ = p.sql;
  std::vector<TParam> fresh;
  for (const QString& n : p.names) {
    TParam np;
    np.Name = n;
    np.Value = Variant::null();
    for (const TParam& old : params_)  // values of parameters that keep their name survive
      if (old.Name.compare(n, Qt::CaseInsensitive) == 0) {
        np = old;
        np.Name = n;
        break;
      }
    fresh.push_back(np);
  }
  params_ = std::move(fresh);
}

TParam* TQuery::FindParam(const QString& name) {
  for (TParam& p : params_)
    if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

TParam& TQuery::ParamByName(const QString& name) {
  if (TParam* p = FindParam(name)) return *p;
  throw EDatabaseError(QStringLiteral("%1: Parameter '%2' not found").arg(Name, name));
}

TQuery::Statement TQuery::ServerStatement() const {
  Statement st;
  st.sql = parsedSql_.toUtf8();
  for (const TParam& p : params_) {
    st.values.push_back(sqlParamText(p.Value, p.Name, SQL.Text()));
    st.types.push_back(paramType(p));
  }
  return st;
}

QStringList TQuery::DescribeColumns() {
  const Statement st = ServerStatement();
  return Database()->describeColumns(st.sql, st.types);
}

// The one path on which the query's own statement is run, with the DECLARE of a cursor as optional
// prefix so that both bind the same parameters. Values and types are pushed in the order of
// params_, which has to match the $n placeholders in parsedSql_.
void TQuery::bindAndRun(Result& result, const QString& prefix) {
  SqlValues values;
  SqlTypes types;
  values.reserve(params_.size());
  types.reserve(params_.size());
  for (const TParam& p : params_) {
    values.push_back(sqlParamText(p.Value, p.Name, SQL.Text()));
    types.push_back(paramType(p));
  }
  result = Database()->execute(prefix + parsedSql_, values, types);
  rowsAffected_ = result.rowsAffected();
}

void TQuery::makeFields(const Result& r) {
  fields_.clear();
  PGresult* res = r.get();
  const int nf = r.columns();
  types_.assign(size_t(std::max(nf, 0)), TFieldType::ftUnknown);
  for (int c = 0; c < nf; ++c) {
    types_[size_t(c)] = fieldTypeOf(PQftype(res, c));
    fields_.push_back(
        std::make_unique<TField>(this, c, QString::fromUtf8(PQfname(res, c)).toUpper(), types_[size_t(c)]));
    fields_.back()->ServerName = QString::fromUtf8(PQfname(res, c));
  }
  // The cache is emptied with the fields, because row numbers of the new result may equal those of
  // the old one and would otherwise bring back its values.
  cache_.assign(size_t(std::max(nf, 0)), Variant());
  cached_.assign(size_t(std::max(nf, 0)), 0);
  cacheRow_ = -1;
}

// Values that cannot be read (a numeric NaN, an infinite date) raise when the rows arrive, as
// if every value had been converted: a look at the first characters picks the suspects,
// and only those are converted.
void TQuery::checkReadable(const Result& r) const {
  PGresult* res = r.get();
  std::vector<int> columns;
  for (int c = 0; c < int(types_.size()); ++c)
    if (types_[size_t(c)] == TFieldType::ftBCD || types_[size_t(c)] == TFieldType::ftDateTime) columns.push_back(c);
  if (columns.empty()) return;
  std::vector<const char*> texts(size_t(columns.back() + 1));
  for (int i = 0; i < r.rows(); ++i) {
    rowTexts(res, i, int(texts.size()), texts.data());
    for (int c : columns) {
      const char* t = texts[size_t(c)];  // "" for Null
      const char first = t[0] == '-' ? t[1] : t[0];
      // A plain date has a four-digit year followed by a dash and no C, as in BC. "2024-05-01"
      // passes unconverted, while "10000-01-01" has a digit at t[4] and goes through the full
      // conversion below.
      const bool plainDate = types_[size_t(c)] != TFieldType::ftDateTime ||
                             (t[0] != '\0' && t[1] && t[2] && t[3] && t[4] == '-' && !std::strchr(t, 'C'));
      if (first >= '0' && first <= '9' && plainDate) continue;
      if (PQgetisnull(res, i, c)) continue;
      try {
        (void)valueOf(t, PQgetlength(res, i, c), types_[size_t(c)], false);
      } catch (const EDatabaseError& e) {  // named with its column
        throw EDatabaseError(QStringLiteral("%1 (column %2)").arg(e.message(), fields_[size_t(c)]->FieldName),
                             e.sqlState(), SQL.Text());
      }
    }
  }
}

// The result is kept as the server sent it; values are converted when read.
void TQuery::loadResult(const Result& r) {
  // The fields have to exist before the check, which picks columns by type and names them in its
  // error; the catch takes them away again so that a refused result leaves none behind.
  makeFields(r);
  try {
    checkReadable(r);
  } catch (...) {
    fields_.clear();
    types_.clear();
    throw;
  }
  result_ = r;
  rows_.clear();
  rows_.resize(size_t(r.rows()));
  for (int i = 0; i < r.rows(); ++i) rows_[size_t(i)].src = i;
  deleted_ = 0;
  rowsReordered();
}

Variant TQuery::readValue(int srcRow, int field) const {
  PGresult* res = const_cast<PGresult*>(resultOf(srcRow, srcRow));
  try {
    return valueOf(PQgetvalue(res, srcRow, field), PQgetlength(res, srcRow, field), types_[size_t(field)],
                   PQgetisnull(res, srcRow, field));
  } catch (const EDatabaseError& e) {  // named with its column
    throw EDatabaseError(QStringLiteral("%1 (column %2)").arg(e.message(), fields_[size_t(field)]->FieldName),
                         e.sqlState(), SQL.Text());
  }
}

// A row with data of its own was edited or inserted here and no longer reads from the result; its
// src counts only while data is empty.
Variant TQuery::rowValue(const Row& row, int field) const {
  return row.data ? row.data->values[size_t(field)] : readValue(row.src, field);
}

// Makes a full copy of a row for editing or writing back. For an untouched row the values read
// from the server also become the original ones, which OldValue and the OLD_ parameters need.
TQuery::RowData TQuery::materialize(const Row& row) const {
  if (row.data) return *row.data;
  RowData d;
  d.values.reserve(fields_.size());
  for (int f = 0; f < FieldCount(); ++f) d.values.push_back(readValue(row.src, f));
  d.original = d.values;
  d.changed.assign(fields_.size(), false);
  return d;
}

void TQuery::OpenCursor(const QString& cursor, bool ahead) {
  static const QRegularExpression name(QStringLiteral("^[a-z_][a-z0-9_]*$"));
  // The name goes unquoted into FETCH and CLOSE and is compared exactly with pg_cursors. A name
  // with capitals would be folded to lower case in the statements yet not be found in that view.
  if (!name.match(cursor).hasMatch()) throw EDatabaseError(QStringLiteral("%1: invalid cursor name").arg(Name));
  Close();
  // Stays set after the cursor is closed: a later Open is forward-only too, over a cursor of its
  // own.
  UniDirectional = true;
  ahead_ = ahead;
  openAs(cursor);
}

void TQuery::Open() { openAs(QString()); }

// Sends nothing; it only notes that an open is due. A later Close or open clears the note.
void TQuery::OpenOnUse() {
  Close();
  openPending_ = true;
}

void TQuery::openAs(const QString& cursor) {
  openPending_ = false;
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(*this);
  if (UniDirectional) {
    openStream(cursor);
    state_ = TDataSetState::dsBrowse;
    cur_ = result_.rows() > 0 ? 0 : -1;
    stream_->row = cur_;
    bof_ = true;
    eof_ = cur_ < 0;
    scrolled();
  } else {
    // Inside a transaction the result is read whole, even with FetchOnDemand set.
    if (FetchOnDemand && !Database()->InTransaction()) {
      openOnDemand();
    } else {
      Result r;
      bindAndRun(r);
      loadResult(r);
    }
    state_ = TDataSetState::dsBrowse;
    cur_ = -1;
    First();
  }
  notify(TQueryEvent::Opened);
  if (AfterOpen) AfterOpen(*this);
}

// Drops rows, edits not yet posted and changes not yet applied, without writing any of them. The
// state is inactive before observers and AfterClose run, so they see a closed query.
void TQuery::Close() {
  openPending_ = false;
  if (!Active()) return;
  closeStream();
  closeCursor(demand_);
  batches_.clear();
  fields_.clear();
  types_.clear();
  rows_.clear();
  result_ = Result();
  deleted_ = 0;
  index_.reset();
  cache_.clear();
  cached_.clear();
  cacheRow_ = -1;
  editBuffer_ = RowData();
  cur_ = -1;
  eof_ = bof_ = true;
  state_ = TDataSetState::dsInactive;
  notify(TQueryEvent::Closed);
  if (AfterClose) AfterClose(*this);
}

void TQuery::ExecSQL() {
  Close();
  Result r;
  bindAndRun(r);
}

// Runs the query again and returns to the same record number, not the same record. From row 40
// with 30 rows left it lands on row 30. A forward-only query just starts again at its first row.
void TQuery::Refresh() {
  int rec = RecNo();
  Close();
  Open();
  if (rec > 0 && !stream_) {
    fetchUpTo(rec);
    SetRecNo(std::min(rec, visibleCount()));
  }
}

int TQuery::visibleCount() const { return int(rows_.size()) - deleted_; }

bool TQuery::IsEmpty() const {
  use();
  return stream_ ? cur_ < 0 : visibleCount() == 0;
}

int TQuery::RecordCount() const {
  use();
  if (CanFetchMore()) const_cast<TQuery*>(this)->FetchAll();
  if (!stream_) return visibleCount();
  // At the end cur_ still stands on the last row, so RecNo is then the count; an empty result
  // gives 0.
  if (!eof_)
    throw EDatabaseError(
        QStringLiteral("%1: the record count of a forward-only query is known only at its end").arg(Name));
  return RecNo();
}

// The row at from counts too, so callers pass cur_ + 1 or cur_ - 1 to get past the current one. A
// start outside the rows gives -1, which spares them a range check.
int TQuery::nextVisible(int from, int step) const {
  for (int i = from; i >= 0 && i < int(rows_.size()); i += step)
    if (rows_[size_t(i)].status != RowStatus::Deleted) return i;
  return -1;
}

void TQuery::rowsReordered() {
  if (index_) index_->valid = false;
}

// Other rows keep their positions, so one step in the tree is enough. An index that is not valid
// is left alone, as its next build sees the new status.
void TQuery::markDeleted(int row) {
  rows_[size_t(row)].status = RowStatus::Deleted;
  ++deleted_;
  if (index_ && index_->valid) index_->add(row, -1);
}

// Built when first needed after the rows changed order or number.
const TQuery::VisibleIndex& TQuery::visibleIndex() const {
  if (!index_) index_ = std::make_unique<VisibleIndex>();
  if (!index_->valid) index_->build(rows_);
  return *index_;
}

int TQuery::rowIndex(int visibleRow) const {
  if (visibleRow < 0 || visibleRow >= visibleCount()) return -1;
  return deleted_ == 0 ? visibleRow : visibleIndex().find(visibleRow);
}

// Record numbers count from 1 and skip deleted rows: with row 1 marked deleted, row 2 is record 2.
// Without deleted rows no index is needed.
int TQuery::recNoOf(int row) const {
  if (row < 0) return 0;
  return deleted_ == 0 ? row + 1 : visibleIndex().prefix(row);
}

void TQuery::scrolled() {
  if (AfterScroll) AfterScroll(*this);
  notify(TQueryEvent::Scrolled);
}

void TQuery::notify(TQueryEvent e) {
  // Runs over a copy, so an observer may add or remove observers, itself included. One removed
  // during the call still gets this event.
  for (auto& o : std::vector(observers_)) o.second(*this, e);
}

int TQuery::AddObserver(std::function<void(TQuery&, TQueryEvent)> observer) {
  observers_.emplace_back(++nextObserver_, std::move(observer));
  return nextObserver_;
}

void TQuery::RemoveObserver(int id) {
  std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

// row is a visible position from 0. A field or row out of range gives Null, after an on-demand
// query has fetched as far as it can. On a stream only the current row can be read. The row being
// edited shows the buffer, not its stored values.
Variant TQuery::RowValue(int row, int field) const {
  if (field < 0 || field >= FieldCount()) return Variant::null();
  if (stream_) {
    if (cur_ >= 0 && row == RecNo() - 1) return fieldValue(field);
    checkScrollable("Reading another row");
  }
  if (row >= visibleCount()) fetchUpTo(row + 1);
  int i = rowIndex(row);
  if ((state_ == TDataSetState::dsEdit && i == cur_) || (state_ == TDataSetState::dsInsert && row == RecNo() - 1))
    return editBuffer_.values[size_t(field)];
  if (i < 0) return Variant::null();
  return rowValue(rows_[size_t(i)], field);
}

void TQuery::SortRows(int field, bool ascending) {
  checkScrollable("Sorting");
  CheckBrowseMode();
  // The whole result has to be here first: a batch arriving later would be appended behind the
  // sorted rows.
  FetchAll();
  if (field < 0 || field >= FieldCount()) return;
  std::vector<Variant> keys;
  keys.reserve(rows_.size());
  for (const Row& r : rows_) keys.push_back(rowValue(r, field));
  std::vector<size_t> order(rows_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so equal keys keep their present order: sorting by one field and then by another
  // leaves the first order within equal values of the second. The keys were converted beforehand,
  // once per row and not once per comparison.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Variant &x = keys[a], &y = keys[b];
    int c;
    // Null sorts below other values: Null against a value gives 0 - 1 = -1. So Nulls come first
    // ascending and last descending.
    if (x.isNull() || y.isNull())
      c = int(!x.isNull()) - int(!y.isNull());
    else if (x.isNumeric() && y.isNumeric())
      c = x.toDecimal().compare(y.toDecimal());
    else if (x.type() == VarType::Date && y.type() == VarType::Date)
      c = x.toDateTime() < y.toDateTime() ? -1 : (y.toDateTime() < x.toDateTime() ? 1 : 0);
    else
      c = QString::compare(x.toString(), y.toString());
    return ascending ? c < 0 : c > 0;
  });
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  int newCur = -1;
  for (size_t i : order) {
    // The current row stays the same record and gets a new index; its record number may change
    // with it.
    if (int(i) == cur_) newCur = int(sorted.size());
    sorted.push_back(std::move(rows_[i]));
  }
  rows_ = std::move(sorted);
  cur_ = newCur;
  rowsReordered();
  notify(TQueryEvent::Sorted);
}

void TQuery::First() {
  use();
  if (stream_) {
    // Allowed while still on the first row, so that a loop beginning with First works on a stream
    // that was just opened.
    if (stream_->row > 0) checkScrollable("Going back to the first row");
    bof_ = true;
    eof_ = cur_ < 0;
    scrolled();
    return;
  }
  CheckBrowseMode();
  cur_ = nextVisible(0, 1);
  bof_ = true;
  eof_ = cur_ < 0;
  scrolled();
}

void TQuery::Last() {
  use();
  checkScrollable("Last");
  CheckBrowseMode();
  FetchAll();
  cur_ = nextVisible(int(rows_.size()) - 1, -1);
  eof_ = true;
  bof_ = cur_ < 0;
  scrolled();
}

void TQuery::Next() {
  use();
  if (stream_) {
    bof_ = false;
    if (cur_ < 0 || eof_) {
      eof_ = true;
      return;
    }
    if (cur_ + 1 < result_.rows()) {
      ++cur_;
      // Once every 128 rows of a batch: a batch of 500 does it at rows 128, 256 and 384.
      if ((cur_ & 127) == 0 && !batchesAhead().empty()) drainBatchesAhead();
    } else {
      bool more = false;
      try {
        more = fetchBatch();
      } catch (...) {
        // After a failed fetch the place in the cursor is unknown, so the query is closed instead
        // of going on from it.
        Close();
        throw;
      }
      if (!more) {
        eof_ = true;
        return;
      }
      // cur_ counts within the batch, stream_->row from the start: with batches of 100, the 101st
      // row has cur_ 0 and row 100, so RecNo is 101.
      cur_ = 0;
    }
    ++stream_->row;
    eof_ = false;
    scrolled();
    return;
  }
  CheckBrowseMode();
  // When no visible row follows, the loop fetches on until one does or the server has none left.
  // At the end cur_ stays on the last row and only eof_ changes, so its fields can still be read.
  int n = cur_ < 0 ? -1 : nextVisible(cur_ + 1, 1);
  while (n < 0 && cur_ >= 0 && FetchMore()) n = nextVisible(cur_ + 1, 1);
  bof_ = false;
  if (n < 0) {
    eof_ = true;
    return;
  }
  cur_ = n;
  eof_ = false;
  scrolled();
}

void TQuery::Prior() {
  use();
  checkScrollable("Prior");
  CheckBrowseMode();
  int n = cur_ < 0 ? -1 : nextVisible(cur_ - 1, -1);
  eof_ = false;
  if (n < 0) {
    bof_ = true;
    return;
  }
  cur_ = n;
  bof_ = false;
  scrolled();
}

int TQuery::RecNo() const {
  use();
  if (cur_ < 0) return 0;
  if (stream_) return int(stream_->row + 1);
  return recNoOf(cur_);
}

void TQuery::SetRecNo(int recNo) {
  use();
  // Setting a stream to the row it is on is harmless and lets callers restore a position; a move
  // to another row raises below.
  if (stream_ && recNo == RecNo()) return;
  checkScrollable("Moving to a row");
  CheckBrowseMode();
  fetchUpTo(recNo);
  const int i = rowIndex(recNo - 1);
  if (i < 0) return;
  cur_ = i;
  eof_ = bof_ = false;
  scrolled();
}

// Searches from the first row, whatever the current one, after posting a pending edit and fetching
// the rest. Values are compared as text. When nothing matches, the current row does not change.
bool TQuery::Locate(const QString& fieldName, const Variant& value, bool caseInsensitive) {
  use();
  checkScrollable("Locate");
  CheckBrowseMode();
  FetchAll();
  int idx = FieldByName(fieldName).Index();
  QString wanted = fieldText(value);
  for (int i = 0; i < int(rows_.size()); ++i) {
    const Row& r = rows_[size_t(i)];
    if (r.status == RowStatus::Deleted) continue;
    const Variant v = rowValue(r, idx);
    bool match = value.isNull()
                     ? v.isNull()
                     : fieldText(v).compare(wanted, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    // A Null field is no match for a wanted value whose text happens to equal that of Null, such
    // as an empty string.
    if (match && !(v.isNull() && !value.isNull())) {
      cur_ = i;
      eof_ = bof_ = false;
      scrolled();
      return true;
    }
  }
  return false;
}

TField& TQuery::Fields(int i) {
  use();
  if (i < 0 || i >= FieldCount()) throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(i));
  return *fields_[size_t(i)];
}

TField* TQuery::FindField(const QString& name) {
  use();
  for (auto& f : fields_)
    if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

TField& TQuery::FieldByName(const QString& name) {
  if (TField* f = FindField(name)) return *f;
  throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name, name));
}

QStringList TQuery::FieldNames() const {
  QStringList l;
  for (const auto& f : fields_) l << f->FieldName;
  return l;
}

TQuery::Row& TQuery::currentRow() {
  if (cur_ < 0) throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(Name));
  return rows_[size_t(cur_)];
}

const TQuery::RowData* TQuery::editing() const {
  return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert ? &editBuffer_ : nullptr;
}

// The reference returned holds only briefly: for a row read from the server it points into the
// cache, whose slots are overwritten once another row is read.
const Variant& TQuery::fieldValue(int index) const {
  static const Variant null = Variant::null();
  if (const RowData* e = editing()) return e->values.at(size_t(index));
  if (index < 0 || index >= FieldCount()) throw std::out_of_range("field index");
  if (cur_ < 0) return null;
  long long key = cur_;
  int src = cur_;
  if (stream_) {
    key = stream_->row;
  } else {
    const Row& r = rows_[size_t(cur_)];
    if (r.data) return r.data->values[size_t(index)];
    key = src = r.src;
  }
  // A stream is keyed by its row from the start, because cur_ begins at 0 again with each batch;
  // other rows are keyed by src, which survives sorting. Moving to another key marks the values
  // stale, and each field is converted only when read.
  if (cacheRow_ != key) {
    std::fill(cached_.begin(), cached_.end(), 0);
    cacheRow_ = key;
  }
  if (!cached_[size_t(index)]) {
    Variant* slot = &cache_[size_t(index)];
    slot->~Variant();  // converted straight into its place
    try {
      new (slot) Variant(readValue(src, index));
    } catch (...) {
      new (slot) Variant();
      throw;
    }
    cached_[size_t(index)] = 1;
  }
  return cache_[size_t(index)];
}

// Gives the server's own text of a field without conversion. False means that there is none,
// because no row is current, an edit is open or the row has values of its own. For a Null it
// returns true with text set to nullptr.
bool TQuery::CurrentServerText(int index, const char*& text, int& length) const {
  if (index < 0 || index >= FieldCount())
    throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
  int src = 0;
  const TFieldType* types = nullptr;
  PGresult* res = const_cast<PGresult*>(currentServerRow(src, types));
  if (!res) return false;
  text = PQgetvalue(res, src, index);
  length = PQgetlength(res, src, index);
  if (length == 0 && PQgetisnull(res, src, index)) text = nullptr;
  return true;
}

// Fills in the first n fields at once. Unlike CurrentServerText it does not tell Null from empty
// text: both come as "". False sends the caller to the converted values.
bool TQuery::CurrentServerTexts(int n, const char** texts, const TFieldType*& types) const {
  if (n > FieldCount()) return false;
  int src = 0;
  const PGresult* res = currentServerRow(src, types);
  if (!res) return false;
  rowTexts(res, src, n, texts);
  return true;
}

// row and types are to be used only when a result is returned; row is then the position within
// that result, which for on-demand reading is one batch.
const PGresult* TQuery::currentServerRow(int& row, const TFieldType*& types) const {
  if (editing() || cur_ < 0) return nullptr;
  row = cur_;
  types = types_.data();
  if (!stream_) {
    const Row& r = rows_[size_t(cur_)];
    if (r.data) return nullptr;
    return resultOf(r.src, row);
  }
  return result_.get();
}

const Variant& TQuery::CurrentValue(int index) const {
  if (index < 0 || index >= FieldCount())
    throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return fieldValue(index);
}

// For a row never edited, old and current values are the same, so it falls through to the normal
// read.
Variant TQuery::fieldOldValue(int index) const {
  if (const RowData* e = editing()) return e->original.at(size_t(index));
  if (!stream_ && cur_ >= 0 && rows_[size_t(cur_)].data) return rows_[size_t(cur_)].data->original.at(size_t(index));
  return fieldValue(index);
}

bool TQuery::fieldModified(int index) const {
  if (const RowData* e = editing()) return e->changed.at(size_t(index));
  if (stream_ || cur_ < 0 || !rows_[size_t(cur_)].data) return false;
  return rows_[size_t(cur_)].data->changed.at(size_t(index));
}

// Writes to the edit buffer alone; the row itself changes in Post. A field counts as changed once
// set, even to the value it already had.
void TQuery::setFieldValue(int index, const Variant& v) {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name));
  editBuffer_.values.at(size_t(index)) = v;
  editBuffer_.changed.at(size_t(index)) = true;
  notify(TQueryEvent::FieldChanged);
}

// Called before a move, so that an open edit is saved. When Post raises, the move does not take
// place and the edit stays open.
void TQuery::CheckBrowseMode() {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
}

void TQuery::Edit() {
  use();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  if (!Active())
    throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name));
  checkScrollable("Edit");
  // With no row to edit, an insert begins instead, with its own events.
  if (cur_ < 0) {
    Insert();
    return;
  }
  if (BeforeEdit) BeforeEdit(*this);
  editBuffer_ = materialize(rows_[size_t(cur_)]);
  // Marks only what this edit changes, while the original values stay those from before earlier
  // edits; Post adds the two sets of marks together.
  editBuffer_.changed.assign(fields_.size(), false);
  state_ = TDataSetState::dsEdit;
  notify(TQueryEvent::StateChanged);
}

// Prepares a row of Nulls in the buffer only. It enters the rows in Post, before the row that is
// current now, or at the end when there is none; cur_ does not move until then, so Cancel simply
// falls back to it.
void TQuery::Insert() {
  use();
  CheckBrowseMode();
  if (!Active())
    throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name));
  checkScrollable("Insert");
  if (BeforeInsert) BeforeInsert(*this);
  editBuffer_ = RowData();
  editBuffer_.values.assign(fields_.size(), Variant::null());
  editBuffer_.original = editBuffer_.values;
  editBuffer_.changed.assign(fields_.size(), false);
  insertAt_ = cur_ < 0 ? int(rows_.size()) : cur_;
  // Set before OnNewRecord, because setFieldValue refuses to write in any other state and the
  // handler is where defaults are filled in.
  state_ = TDataSetState::dsInsert;
  if (OnNewRecord) OnNewRecord(*this);
  notify(TQueryEvent::StateChanged);
  if (AfterInsert) AfterInsert(*this);
}

void TQuery::Append() {
  use();
  Insert();
  // Only the place differs from Insert, and Post reads it last, so it can be changed after the
  // events have run.
  insertAt_ = int(rows_.size());
}

// Moves the buffer into the rows. Without cached updates and with an UpdateObject, the database is
// written first; an error there leaves the state in edit or insert, with the buffer intact for
// another try or a Cancel.
void TQuery::Post() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (BeforePost) BeforePost(*this);
  const bool direct = !CachedUpdates && UpdateObject;
  if (state_ == TDataSetState::dsEdit) {
    Row& target = rows_[size_t(cur_)];
    RowData merged = materialize(target);
    for (size_t i = 0; i < editBuffer_.changed.size(); ++i)
      if (editBuffer_.changed[i]) merged.changed[i] = true;
    merged.values = editBuffer_.values;
    // A row inserted here and edited again stays Inserted: the server does not have it yet, so
    // ApplyUpdates must send the insert, not an update.
    const RowStatus status = target.status == RowStatus::Unmodified ? RowStatus::Modified : target.status;
    if (direct) postDirect(merged, status);  // the row changes only when the database took it
    target.data = std::make_unique<RowData>(std::move(merged));
    target.status = status;
  } else {
    if (direct) postDirect(editBuffer_, RowStatus::Inserted);
    Row row;
    row.status = RowStatus::Inserted;
    row.data = std::make_unique<RowData>(editBuffer_);
    rows_.insert(rows_.begin() + insertAt_, std::move(row));
    rowsReordered();
    cur_ = insertAt_;
  }
  // The database already has these values, so they become the original ones and the row no longer
  // counts as pending for ApplyUpdates.
  if (direct) {
    Row& r = rows_[size_t(cur_)];
    r.status = RowStatus::Unmodified;
    r.data->original = r.data->values;
    r.data->changed.assign(fields_.size(), false);
  }
  state_ = TDataSetState::dsBrowse;
  eof_ = bof_ = false;
  notify(TQueryEvent::Posted);
  if (AfterPost) AfterPost(*this);
}

void TQuery::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  state_ = TDataSetState::dsBrowse;
  editBuffer_ = RowData();
  notify(TQueryEvent::StateChanged);
  if (AfterCancel) AfterCancel(*this);
}

// On a row being inserted it only cancels. An open edit is dropped first, so the delete works with
// the row's posted values.
void TQuery::Delete() {
  use();
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  if (state_ == TDataSetState::dsEdit) Cancel();
  checkScrollable("Delete");
  Row& row = currentRow();
  if (BeforeDelete) BeforeDelete(*this);
  if (!CachedUpdates && UpdateObject) {
    postDirect(materialize(row), RowStatus::Deleted);
    rows_.erase(rows_.begin() + cur_);
    // A row unknown to the server, or one deleted there just now, leaves the list. Otherwise it
    // stays, marked, because ApplyUpdates still needs its values and CancelUpdates may bring it
    // back.
    rowsReordered();
  } else if (row.status == RowStatus::Inserted) {
    rows_.erase(rows_.begin() + cur_);
    rowsReordered();
  } else {
    markDeleted(cur_);
  }
  // Goes to the next visible row, else back to the one before. When index 4 of five rows is
  // erased, nothing follows, and the search backwards starts at min(4, 3) = 3.
  int n = nextVisible(cur_, 1);
  if (n < 0) n = nextVisible(std::min(cur_, int(rows_.size()) - 1), -1);
  cur_ = n;
  eof_ = bof_ = cur_ < 0;
  notify(TQueryEvent::Deleted);
  if (AfterDelete) AfterDelete(*this);
  scrolled();
}

bool TQuery::UpdatesPending() const {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return true;
  for (const Row& r : rows_)
    if (r.status != RowStatus::Unmodified) return true;
  return false;
}

// Writes one row with the statement its status calls for; an empty statement means that such
// changes are not sent. Parameters are matched to fields by name.
void TQuery::applyRow(const RowData& row, RowStatus status, TUpdateSQL& upd) {
  const TStrings* sql = status == RowStatus::Modified   ? &upd.ModifySQL
                        : status == RowStatus::Inserted ? &upd.InsertSQL
                                                        : &upd.DeleteSQL;
  if (sql->Count() == 0) return;
  ParsedSql p = parseSqlParams(sql->Text());
  SqlValues values;
  SqlTypes types;
  for (const QString& name : p.names) {
    // OLD_ID takes the original value of field ID and ID the present one, so a statement can find
    // the row by its old key while setting a new one.
    bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
    QString fname = old ? name.mid(4) : name;
    TField* f = FindField(fname);
    if (!f) throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name, fname), {}, sql->Text());
    const Variant& v = old ? row.original[size_t(f->Index())] : row.values[size_t(f->Index())];
    values.push_back(sqlParamText(v, name, sql->Text()));
    types.push_back(sqlTypeOf(v));
  }
  Database()->execute(p.sql, values, types);
}

// Sends the pending rows in list order but leaves their states as they are. After a failure all of
// them still count as pending; CommitUpdates is the step that settles them once the caller's work
// is committed.
void TQuery::ApplyUpdates() {
  CheckBrowseMode();
  if (!UpdateObject) throw EDatabaseError(QStringLiteral("%1: No update object").arg(Name));
  for (const Row& r : rows_) {
    if (r.status == RowStatus::Unmodified) continue;
    if (r.data)
      applyRow(*r.data, r.status, *UpdateObject);
    else
      applyRow(materialize(r), r.status, *UpdateObject);
  }
}

// Touches only memory: marked rows go for good, the rest become unmodified with their present
// values as the original ones. Rows are moved forward over the gaps in a single pass.
void TQuery::CommitUpdates() {
  size_t kept = 0;
  int newCur = -1;
  bool curGone = false;
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& r = rows_[i];
    if (int(i) == cur_) curGone = r.status == RowStatus::Deleted;
    if (r.status == RowStatus::Deleted) continue;
    // The current row keeps its record at the new index. If it was itself deleted, the next one
    // kept takes its place, or the last row when none follows.
    if (int(i) == cur_ || (curGone && newCur < 0)) newCur = int(kept);
    r.status = RowStatus::Unmodified;
    if (r.data) {
      r.data->original = r.data->values;
      r.data->changed.assign(fields_.size(), false);
    }
    if (kept != i) rows_[kept] = std::move(r);
    ++kept;
  }
  rows_.erase(rows_.begin() + ptrdiff_t(kept), rows_.end());
  deleted_ = 0;
  rowsReordered();
  cur_ = cur_ < 0 ? -1 : (newCur >= 0 ? newCur : int(rows_.size()) - 1);
}

// Returns to what the server delivered: inserted rows vanish, edited ones get their original
// values back and deleted ones are visible again. An open edit is cancelled first.
void TQuery::CancelUpdates() {
  Cancel();
  size_t kept = 0;
  int newCur = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& r = rows_[i];
    if (r.status == RowStatus::Inserted) {
      // An inserted row that was current hands over to the one kept before it, or to the first.
      // With nothing kept, the min below turns this into -1.
      if (int(i) == cur_) newCur = std::max(int(kept) - 1, 0);
      continue;
    }
    if (int(i) == cur_) newCur = int(kept);
    if (r.data) {
      r.data->values = r.data->original;
      r.data->changed.assign(fields_.size(), false);
    }
    r.status = RowStatus::Unmodified;
    if (kept != i) rows_[kept] = std::move(r);
    ++kept;
  }
  rows_.erase(rows_.begin() + ptrdiff_t(kept), rows_.end());
  deleted_ = 0;
  rowsReordered();
  cur_ = cur_ < 0 ? -1 : std::min(newCur, int(rows_.size()) - 1);
  eof_ = bof_ = cur_ < 0;
  notify(TQueryEvent::Reverted);
}

// anterior_ is filled by troca, which reads nome_ and banco_, so those two must be declared before
// it in the class: members are initialised in the order of declaration.
AjusteSessao::AjusteSessao(const QString& nome, const QString& valor, TDatabase* banco)
    : nome_(nome), banco_(banco), anterior_(troca(valor)) {}

// Puts the earlier value back at the end of the scope. An exception leaving a destructor would end
// the program, so none is let out.
AjusteSessao::~AjusteSessao() {
  try {
    troca(anterior_);
  } catch (...) {  // a lost connection takes the setting with it
  }
}

// Sets the value and returns the one before it, so the same call serves both to change the setting
// and to restore it.
QString AjusteSessao::troca(const QString& valor) {
  TQuery q(banco_);
  // The final false makes the setting last for the session and not only for the current
  // transaction. The old value is the first column, which is what is returned below.
  q.SQL.SetText(QStringLiteral("SELECT current_setting(:nome), set_config(:nome, :valor, false)"));
  q.ParamByName(QStringLiteral("nome")).SetAsString(nome_);
  q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
  q.Open();
  return q.Fields(0).AsString();
}

}  // namespace db
