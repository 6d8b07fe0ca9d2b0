#include "Database.h"

#include <cmath>

#include "Query.h"
#include "SqlParams.h"

#include <libpq-fe.h>

#include <QHash>
#include <algorithm>
#include <list>
#include <map>

namespace db {

namespace {

std::vector<TDatabase*>& registry() {
  static std::vector<TDatabase*> r;
  return r;
}

// Prepared statements per connection: a connection is known by its handle and its backend,
// so a handle address reused by a new connection never finds the old statements.
struct ConnKey {
  PGconn* conn;
  int pid;
  bool operator<(const ConnKey& o) const { return conn != o.conn ? conn < o.conn : pid < o.pid; }
};
// The prepared statements of a connection, most recently used first.
struct PreparedStatements {
  std::list<std::pair<QByteArray, QByteArray>> order;  // key, statement name
  QHash<QByteArray, std::list<std::pair<QByteArray, QByteArray>>::iterator> byKey;
  std::vector<QByteArray> dropped;  // names still to deallocate
};
std::map<ConnKey, PreparedStatements>& statementCaches() {
  static std::map<ConnKey, PreparedStatements> c;
  return c;
}
StatementCacheStats g_stats;
long long g_statementCounter = 0;

// The server could not type a parameter by its place (indeterminate or ambiguous).
bool untypedParameter(PGresult* r) {
  QByteArray state = r ? QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QByteArray();
  return state == "42P18" || state == "42P08";
}

bool ok(PGresult* r) {
  auto st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
}

[[noreturn]] void fail(PGresult* r, PGconn* c, const QString& shown) {
  EDatabaseError e = EDatabaseError::fromResult(r, c, shown);
  if (r) PQclear(r);
  throw e;
}

}  // namespace

EDatabaseError::EDatabaseError(const QString& message, const QString& sqlState, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState), statement_(statement) {}

EDatabaseError EDatabaseError::fromResult(PGresult* r, PGconn* c, const QString& statement) {
  auto field = [r](int code) { return QString::fromUtf8(r ? PQresultErrorField(r, code) : nullptr); };
  QString msg = field(PG_DIAG_MESSAGE_PRIMARY);
  if (msg.isEmpty()) msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
  const std::pair<int, const char*> extra[] = {
      {PG_DIAG_MESSAGE_DETAIL, "DETAIL"}, {PG_DIAG_MESSAGE_HINT, "HINT"}, {PG_DIAG_CONTEXT, "CONTEXT"}};
  for (const auto& [code, label] : extra) {
    QString text = field(code);
    if (!text.isEmpty()) msg += QStringLiteral("\n%1: %2").arg(QLatin1String(label), text);
  }
  return EDatabaseError(msg, field(PG_DIAG_SQLSTATE), statement);
}

Settings& settings() {
  static Settings s;
  return s;
}

Result::Result(PGresult* r) : r_(r, PQclear) {}
int Result::rows() const { return r_ ? PQntuples(r_.get()) : 0; }
int Result::columns() const { return r_ ? PQnfields(r_.get()) : 0; }
long long Result::rowsAffected() const {
  if (!r_) return 0;
  const char* t = PQcmdTuples(r_.get());
  return t && *t ? atoll(t) : 0;
}

StatementCacheStats statementCacheStats() { return g_stats; }

TDatabase::TDatabase(const QString& databaseName)
    : DatabaseName(databaseName.isEmpty() ? settings().defaultDatabaseName : databaseName) {
  registry().push_back(this);
}

TDatabase::~TDatabase() {
  for (TQuery* q : queries_) q->detachDatabase();
  Close();
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

TDatabase* TDatabase::find(const QString& name) {
  for (TDatabase* d : registry())
    if (d->DatabaseName.compare(name, Qt::CaseInsensitive) == 0) return d;
  return nullptr;
}

void TDatabase::registerQuery(TQuery* q) { queries_.push_back(q); }
void TDatabase::unregisterQuery(TQuery* q) {
  queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

namespace {
// The formats the query layer reads (ISO dates, the order of day and month left as it is; hex
// bytes), set on every connection it is given
// or opens, whatever the server or the connection's own options chose; and no notices (a table
// dropped that was not there), which a client would print on the user's terminal. A connection
// that cannot take them (a failed transaction) is left as it is: what cannot be read then says so.
void setFormats(PGconn* c) {
  PQclear(PQexec(c,
                 "SET DateStyle TO ISO; SET IntervalStyle TO postgres; SET bytea_output TO hex; "
                 "SET client_min_messages TO warning"));
}
}  // namespace

void TDatabase::SetHandle(PGconn* conn) {
  pending_ = nullptr;  // its results go with the connection
  ForgetBatchesAhead(conn_);
  if (conn_ && owned_) PQfinish(conn_);
  conn_ = conn;
  owned_ = false;
  if (conn_) {
    PQsetClientEncoding(conn_, "UTF8");
    setFormats(conn_);
  }
}

QString TDatabase::ParamValue(const QString& name) const {
  for (const QString& line : Params) {
    int eq = line.indexOf('=');
    if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

void TDatabase::Open() {
  if (conn_) return;
  // The connection of our own: SERVER NAME holds the libpq connection string,
  // USER NAME and PASSWORD complete it.
  QByteArray info = ParamValue(QStringLiteral("SERVER NAME")).toUtf8();
  QString user = ParamValue(QStringLiteral("USER NAME"));
  QString password = ParamValue(QStringLiteral("PASSWORD"));
  std::vector<const char*> keys, vals;
  QByteArray u = user.toUtf8(), p = password.toUtf8();
  keys.push_back("dbname");
  vals.push_back(info.constData());
  if (!user.isEmpty()) {
    keys.push_back("user");
    vals.push_back(u.constData());
  }
  if (!password.isEmpty()) {
    keys.push_back("password");
    vals.push_back(p.constData());
  }
  keys.push_back(nullptr);
  vals.push_back(nullptr);
  connect(keys.data(), vals.data(), true);
}

void TDatabase::connect(const char* const* keys, const char* const* values, bool expandDbname) {
  PGconn* c = PQconnectdbParams(keys, values, expandDbname ? 1 : 0);
  if (PQstatus(c) != CONNECTION_OK) {
    QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    PQfinish(c);
    throw EDatabaseError(msg, QStringLiteral("08001"));
  }
  conn_ = c;
  owned_ = true;
  PQsetClientEncoding(conn_, "UTF8");
  setFormats(conn_);
  if (AfterConnect) AfterConnect(*this);
}

void TDatabase::OpenLike(const TDatabase& other) {
  if (conn_) return;
  if (!other.conn_)
    throw EDatabaseError(QStringLiteral("Database %1 is not connected").arg(other.DatabaseName),
                         QStringLiteral("08003"));
  std::vector<QByteArray> keys, vals;
  PQconninfoOption* options = PQconninfo(other.conn_);
  for (PQconninfoOption* o = options; o && o->keyword; ++o)
    if (o->val && *o->val) {
      keys.emplace_back(o->keyword);
      vals.emplace_back(o->val);
    }
  PQconninfoFree(options);
  std::vector<const char*> k, v;
  for (size_t i = 0; i < keys.size(); ++i) {
    k.push_back(keys[i].constData());
    v.push_back(vals[i].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  connect(k.data(), v.data(), false);
}

TDatabase& TDatabase::Default() {
  TDatabase* d = find(settings().defaultDatabaseName);
  if (!d) throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(settings().defaultDatabaseName));
  return *d;
}

void TDatabase::CloseDataSets() {
  for (TQuery* q : std::vector<TQuery*>(queries_)) q->Close();
}

void TDatabase::Close() {
  CloseDataSets();
  pending_ = nullptr;
  ForgetBatchesAhead(conn_);
  if (conn_ && owned_) {
    statementCaches().erase(ConnKey{conn_, PQbackendPID(conn_)});
    PQfinish(conn_);
  }
  conn_ = nullptr;
  owned_ = false;
}

void TDatabase::DeallocateStatements() {
  settle();
  if (!conn_) return;
  auto& caches = statementCaches();
  auto it = caches.find(ConnKey{conn_, PQbackendPID(conn_)});
  if (it == caches.end()) return;
  QByteArray sql;
  for (const auto& entry : it->second.order) sql += "DEALLOCATE " + entry.second + ";";
  for (const QByteArray& name : it->second.dropped) sql += "DEALLOCATE " + name + ";";
  caches.erase(it);
  if (!sql.isEmpty()) PQclear(PQexec(conn_, sql.constData()));
}

void TDatabase::StartTransaction(Isolation level) {
  if (InTransaction()) throw EDatabaseError(QStringLiteral("A transaction is already active"), QStringLiteral("25001"));
  command(level == Isolation::RepeatableRead ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN");
}

void TDatabase::StartTransaction(const QByteArray& snapshot) {
  StartTransaction(Isolation::RepeatableRead);
  try {
    char* literal = PQescapeLiteral(conn_, snapshot.constData(), size_t(snapshot.size()));
    if (!literal) throw EDatabaseError(QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    const QByteArray sql = QByteArray("SET TRANSACTION SNAPSHOT ") + literal;
    PQfreemem(literal);
    command(sql);
  } catch (...) {
    Rollback();
    throw;
  }
}

QByteArray TDatabase::ExportSnapshot() {
  Result r = command("SELECT pg_export_snapshot()");
  return QByteArray(PQgetvalue(r.get(), 0, 0));
}

void TDatabase::Commit() {
  Result r = command("COMMIT");
  // the server answers the commit of an aborted transaction with a rollback
  if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
    throw EDatabaseError(
        QStringLiteral("The transaction was rolled back because a statement in it failed: its work was lost"),
        QStringLiteral("25P02"), QStringLiteral("COMMIT"));
}

void TDatabase::Rollback() { command("ROLLBACK"); }

bool TDatabase::InTransaction() const {
  settle();
  if (!conn_) return false;
  auto s = PQtransactionStatus(conn_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool TDatabase::TransactionFailed() const {
  settle();
  return conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR;
}

void TDatabase::Defer(Pipeline& p) {
  settle();
  pending_ = &p;
}

void TDatabase::settle() const {
  if (Pipeline* p = pending_) {
    pending_ = nullptr;
    p->finish();
  }
}

std::optional<QByteArray> sqlParamText(const Variant& value, const QString& name, const QString& statement) {
  if (value.type() == VarType::Double && !std::isfinite(value.toDouble()))
    throw EDatabaseError(
        QStringLiteral("Parameter '%1' is not a finite number (%2)").arg(name, QString::fromLatin1(*value.toSqlText())),
        {}, statement);
  return value.toSqlText();
}

Result TDatabase::exec(const QString& sql, const std::vector<Variant>& values) {
  ParsedSql p = parseSqlParams(sql);
  SqlValues v;
  SqlTypes t;
  for (int i = 0; i < p.names.size(); ++i) {
    Variant value = i < int(values.size()) ? values[size_t(i)] : Variant::null();
    v.push_back(sqlParamText(value, p.names[i], sql));
    t.push_back(sqlTypeOf(value));
  }
  return run(p.sql.toUtf8(), v, t, sql);
}

Result TDatabase::execute(const QString& sql, const SqlValues& values, const SqlTypes& types) {
  return run(sql.toUtf8(), values, types, sql);
}

QStringList TDatabase::describeColumns(const QByteArray& sql, const SqlTypes& typesIn) {
  settle();
  if (!conn_) Open();
  std::vector<unsigned> types(typesIn.begin(), typesIn.end());
  // the unnamed statement: the cache of named ones is left as it is
  prepare(QByteArray(), sql, types, QString::fromUtf8(sql));
  PGresult* r = PQdescribePrepared(conn_, "");
  if (!ok(r)) fail(r, conn_, QString::fromUtf8(sql));
  QStringList names;
  for (int c = 0; c < PQnfields(r); ++c) names << QString::fromUtf8(PQfname(r, c));
  PQclear(r);
  return names;
}

Result TDatabase::command(const QByteArray& sql) {
  settle();
  if (!conn_) Open();
  ++g_stats.executions;
  PGresult* r = PQexec(conn_, sql.constData());
  if (!ok(r)) fail(r, conn_, QString::fromUtf8(sql));
  return Result(r);
}

void TDatabase::prepare(const QByteArray& name, const QByteArray& sql, std::vector<unsigned>& types,
                        const QString& shown) {
  const int n = int(types.size());
  auto attempt = [&] {
    ++g_stats.prepares;
    return PQprepare(conn_, name.constData(), sql.constData(), n, reinterpret_cast<const Oid*>(types.data()));
  };
  const bool untyped = std::find(types.begin(), types.end(), 0u) != types.end();
  // inside a transaction a statement that cannot be prepared must not end it
  std::optional<Transaction> guard;
  if (untyped && PQtransactionStatus(conn_) == PQTRANS_INTRANS) guard.emplace(*this);
  PGresult* r = attempt();
  if (!ok(r) && untyped && untypedParameter(r)) {
    // a parameter the server cannot type by its place (":x is null"): as text
    PQclear(r);
    if (guard) {
      guard->rollback();
      guard.emplace(*this);
    }
    for (unsigned& t : types)
      if (t == 0) t = 25;
    r = attempt();
  }
  if (!ok(r)) fail(r, conn_, shown);
  PQclear(r);
  if (guard) guard->commit();
}

Result TDatabase::run(const QByteArray& sql, const SqlValues& values, const SqlTypes& typesIn, const QString& shown) {
  settle();
  if (!conn_) Open();
  std::vector<const char*> ptrs;
  ptrs.reserve(values.size());
  for (const auto& v : values) ptrs.push_back(v ? v->constData() : nullptr);
  const int n = int(values.size());
  std::vector<unsigned> types(size_t(n), 0u);
  std::copy_n(typesIn.begin(), std::min(typesIn.size(), types.size()), types.begin());
  ++g_stats.executions;

  PreparedStatements& cache = statementCaches()[ConnKey{conn_, PQbackendPID(conn_)}];
  auto deallocateDropped = [&] {
    // not possible in an aborted transaction: they wait for the next statement
    if (cache.dropped.empty() || PQtransactionStatus(conn_) == PQTRANS_INERROR) return;
    for (const QByteArray& name : cache.dropped) PQclear(PQexec(conn_, ("DEALLOCATE " + name).constData()));
    cache.dropped.clear();
  };
  deallocateDropped();
  if (!StatementCache || StatementCacheSize <= 0) {
    const QByteArray name = "tq_" + QByteArray::number(++g_statementCounter);
    prepare(name, sql, types, shown);
    cache.dropped.push_back(name);
    PGresult* r = PQexecPrepared(conn_, name.constData(), n, ptrs.data(), nullptr, nullptr, 0);
    deallocateDropped();
    if (!ok(r)) fail(r, conn_, shown);
    return Result(r);
  }
  // one statement per text and parameter types
  const QByteArray key =
      sql + '\0' + QByteArray(reinterpret_cast<const char*>(types.data()), qsizetype(types.size() * sizeof(unsigned)));
  for (int attempt = 0; attempt < 2; ++attempt) {
    QByteArray name;
    auto it = cache.byKey.find(key);
    if (it != cache.byKey.end()) {
      cache.order.splice(cache.order.begin(), cache.order, it.value());
      name = it.value()->second;
    } else {
      name = "tq_" + QByteArray::number(++g_statementCounter);
      prepare(name, sql, types, shown);
      cache.order.emplace_front(key, name);
      cache.byKey.insert(key, cache.order.begin());
      while (int(cache.order.size()) > StatementCacheSize) {
        cache.dropped.push_back(cache.order.back().second);
        cache.byKey.remove(cache.order.back().first);
        cache.order.pop_back();
      }
      deallocateDropped();
    }
    PGresult* r = PQexecPrepared(conn_, name.constData(), n, ptrs.data(), nullptr, nullptr, 0);
    if (ok(r)) return Result(r);
    QByteArray state = r ? QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QByteArray();
    // a statement lost with its connection, or whose tables changed shape: prepare again
    bool stale = state == "26000" || (state == "0A000" && PQtransactionStatus(conn_) != PQTRANS_INERROR);
    if (attempt == 0 && stale) {
      PQclear(r);
      if (auto e = cache.byKey.find(key); e != cache.byKey.end()) {
        cache.order.erase(e.value());
        cache.byKey.erase(e);
      }
      if (state == "0A000") PQclear(PQexec(conn_, ("DEALLOCATE " + name).constData()));
      continue;
    }
    fail(r, conn_, shown);
  }
  throw EDatabaseError(QStringLiteral("statement could not be run"), {}, shown);
}

namespace {
long long g_savepointCounter = 0;
}

Transaction::Transaction(TDatabase& db) : db_(db) {
  if (db_.InTransaction()) {
    savepoint_ = "tq_scope_" + QByteArray::number(++g_savepointCounter);
    db_.command("SAVEPOINT " + savepoint_);
  } else {
    db_.StartTransaction();
  }
}

Transaction::Transaction(TDatabase& db, Isolation level) : db_(db) { db_.StartTransaction(level); }

Transaction::~Transaction() {
  if (done_) return;
  try {
    rollback();
  } catch (...) {
  }
}

void Transaction::commit() {
  if (done_) return;
  if (nested()) {
    db_.command("RELEASE SAVEPOINT " + savepoint_);
  } else {
    done_ = true;  // the commit ends the transaction either way
    db_.Commit();
  }
  done_ = true;
}

void Transaction::rollback() {
  if (done_) return;
  done_ = true;
  if (!db_.Connected()) return;
  if (nested()) {
    db_.command("ROLLBACK TO SAVEPOINT " + savepoint_);
    db_.command("RELEASE SAVEPOINT " + savepoint_);
  } else if (db_.InTransaction()) {
    db_.Rollback();
  }
}

// ---- Pipeline

Pipeline::Pipeline(TDatabase& db) : db_(db) {
  db_.settle();
  if (!db_.Connected()) db_.Open();
  if (PQenterPipelineMode(db_.conn_) != 1)
    throw EDatabaseError(QString::fromUtf8(PQerrorMessage(db_.conn_)).trimmed(), {}, QStringLiteral("pipeline"));
}

Pipeline::~Pipeline() {
  if (db_.pending_ == this) db_.pending_ = nullptr;
  if (finished_ || !db_.Connected()) return;
  PGconn* c = db_.conn_;
  if (PGcancel* cancel = PQgetCancel(c)) {
    char message[256];
    PQcancel(cancel, message, sizeof message);
    PQfreeCancel(cancel);
  }
  if (!synced_) sync();
  drain(false);
  PQexitPipelineMode(c);
}

bool Pipeline::send(const QByteArray& sql, const SqlValues& values, const SqlTypes& types) {
  if (finished_ || synced_) return false;
  std::vector<const char*> v;
  v.reserve(values.size());
  for (const auto& x : values) v.push_back(x ? x->constData() : nullptr);
  std::vector<unsigned> t(values.size(), 0u);
  std::copy_n(types.begin(), std::min(types.size(), t.size()), t.begin());
  if (PQsendQueryParams(db_.conn_, sql.constData(), int(v.size()), reinterpret_cast<const Oid*>(t.data()), v.data(),
                        nullptr, nullptr, 0) != 1) {
    if (ok_) error_ = QString::fromUtf8(PQerrorMessage(db_.conn_)).trimmed();
    ok_ = false;
    return false;
  }
  ++sent_;
  return true;
}

// Reads results up to the sync; a result without one (two ends in a row: nothing is left
// pending) or a broken connection ends it too.
bool Pipeline::drain(bool keepError) {
  PGconn* c = db_.conn_;
  int ends = 0;
  for (;;) {
    PGresult* r = PQgetResult(c);
    if (!r) {
      if (++ends >= 2 || PQstatus(c) != CONNECTION_OK) break;
      continue;
    }
    ends = 0;
    const ExecStatusType st = PQresultStatus(r);
    if (st == PGRES_PIPELINE_SYNC) {
      PQclear(r);
      return true;
    }
    if (!ok(r)) {
      if (ok_ && keepError) error_ = EDatabaseError::fromResult(r, c, QString()).message();
      ok_ = false;
    }
    PQclear(r);
  }
  if (ok_ && keepError) error_ = QString::fromUtf8(PQerrorMessage(c)).trimmed();
  ok_ = false;
  return false;
}

bool Pipeline::sync() {
  if (synced_ || finished_) return false;
  synced_ = true;
  if (PQpipelineSync(db_.conn_) == 1) return true;
  if (ok_) error_ = QString::fromUtf8(PQerrorMessage(db_.conn_)).trimmed();
  ok_ = false;
  return false;
}

bool Pipeline::finish() {
  if (db_.pending_ == this) db_.pending_ = nullptr;
  if (finished_) return ok_;
  if (!db_.conn_) {  // the connection went with its results
    finished_ = true;
    if (ok_) error_ = QStringLiteral("the connection was closed");
    return ok_ = false;
  }
  if (!synced_) sync();
  finished_ = true;
  PGconn* c = db_.conn_;
  drain(true);
  if (PQexitPipelineMode(c) != 1) {
    if (ok_) error_ = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    ok_ = false;
  }
  return ok_;
}

}  // namespace db
