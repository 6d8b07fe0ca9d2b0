#include "Database.h"

#include "Query.h"
#include "SqlParams.h"

#include <libpq-fe.h>

#include <QHash>
#include <algorithm>
#include <map>
#include <mutex>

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
std::map<ConnKey, QHash<QByteArray, QByteArray>>& statementCache() {
    static std::map<ConnKey, QHash<QByteArray, QByteArray>> c;
    return c;
}
StatementCacheStats g_stats;
long long g_statementCounter = 0;

// The server could not type a parameter by its place (indeterminate or ambiguous).
bool untypedParameter(PGresult* r) {
    QByteArray state = r ? QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QByteArray();
    return state == "42P18" || state == "42P08";
}

QString resultError(PGresult* r, PGconn* c) {
    QString msg = QString::fromUtf8(r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr);
    if (msg.isEmpty()) msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    return msg;
}

}  // namespace

EDatabaseError::EDatabaseError(const QString& message, const QString& sqlState, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState), statement_(statement) {}

Result::Result(PGresult* r) : r_(r, PQclear) {}
int Result::rows() const { return r_ ? PQntuples(r_.get()) : 0; }
int Result::columns() const { return r_ ? PQnfields(r_.get()) : 0; }
long long Result::rowsAffected() const {
    if (!r_) return 0;
    const char* t = PQcmdTuples(r_.get());
    return t && *t ? atoll(t) : 0;
}

StatementCacheStats statementCacheStats() { return g_stats; }

TDatabase::TDatabase(const QString& databaseName) : DatabaseName(databaseName) {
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
void TDatabase::unregisterQuery(TQuery* q) { queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end()); }

void TDatabase::SetHandle(PGconn* conn) {
    if (conn_ && owned_) PQfinish(conn_);
    conn_ = conn;
    owned_ = false;
    if (conn_) PQsetClientEncoding(conn_, "UTF8");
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
    keys.push_back("dbname"); vals.push_back(info.constData());
    if (!user.isEmpty()) { keys.push_back("user"); vals.push_back(u.constData()); }
    if (!password.isEmpty()) { keys.push_back("password"); vals.push_back(p.constData()); }
    keys.push_back(nullptr); vals.push_back(nullptr);
    PGconn* c = PQconnectdbParams(keys.data(), vals.data(), 1);
    if (PQstatus(c) != CONNECTION_OK) {
        QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        throw EDatabaseError(msg, QStringLiteral("08001"));
    }
    conn_ = c;
    owned_ = true;
    PQsetClientEncoding(conn_, "UTF8");
    if (AfterConnect) AfterConnect(*this);
}

void TDatabase::CloseDataSets() {
    for (TQuery* q : std::vector<TQuery*>(queries_)) q->Close();
}

void TDatabase::Close() {
    CloseDataSets();
    if (conn_ && owned_) {
        statementCache().erase(ConnKey{conn_, PQbackendPID(conn_)});
        PQfinish(conn_);
    }
    conn_ = nullptr;
    owned_ = false;
}

void TDatabase::DeallocateStatements() {
    if (!conn_) return;
    auto& caches = statementCache();
    auto it = caches.find(ConnKey{conn_, PQbackendPID(conn_)});
    if (it == caches.end()) return;
    QByteArray sql;
    for (const QByteArray& name : it->second) sql += "DEALLOCATE " + name + ";";
    caches.erase(it);
    if (!sql.isEmpty()) PQclear(PQexec(conn_, sql.constData()));
}

void TDatabase::StartTransaction() {
    if (InTransaction()) throw EDatabaseError(QStringLiteral("A transaction is already active"), QStringLiteral("25001"));
    execute(QStringLiteral("BEGIN"), {});
}

void TDatabase::Commit() { execute(QStringLiteral("COMMIT"), {}); }
void TDatabase::Rollback() { execute(QStringLiteral("ROLLBACK"), {}); }

bool TDatabase::InTransaction() const {
    if (!conn_) return false;
    auto s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

Result TDatabase::exec(const QString& sql, const std::vector<Variant>& values) {
    ParsedSql p = parseSqlParams(sql);
    SqlValues v;
    for (int i = 0; i < p.names.size(); ++i)
        v.push_back(i < int(values.size()) ? values[i].toSqlText() : std::nullopt);
    return run(p.sql.toUtf8(), v, sql);
}

Result TDatabase::execute(const QString& sql, const SqlValues& values) {
    return run(sql.toUtf8(), values, sql);
}

Result TDatabase::run(const QByteArray& sql, const SqlValues& values, const QString& shown) {
    if (!conn_) Open();
    std::vector<const char*> ptrs;
    ptrs.reserve(values.size());
    for (const auto& v : values) ptrs.push_back(v ? v->constData() : nullptr);
    const int n = int(values.size());
    const bool plain = n == 0 && (sql == "BEGIN" || sql == "COMMIT" || sql == "ROLLBACK");

    auto fail = [&](PGresult* r) {
        QString state = QString::fromLatin1(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
        QString msg = resultError(r, conn_);
        if (r) PQclear(r);
        throw EDatabaseError(msg, state, shown);
    };
    auto ok = [](PGresult* r) {
        auto st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
    };

    ++g_stats.executions;
    if (!StatementCache || plain) {
        PGresult* r = PQexecParams(conn_, sql.constData(), n, nullptr, ptrs.data(), nullptr, nullptr, 0);
        if (!ok(r) && n > 0 && untypedParameter(r) &&
            PQtransactionStatus(conn_) != PQTRANS_INERROR) {
            PQclear(r);
            std::vector<Oid> types(size_t(n), Oid(25));
            r = PQexecParams(conn_, sql.constData(), n, types.data(), ptrs.data(), nullptr, nullptr, 0);
        }
        if (!ok(r)) fail(r);
        return Result(r);
    }
    auto& cache = statementCache()[ConnKey{conn_, PQbackendPID(conn_)}];
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto it = cache.find(sql);
        QByteArray name;
        if (it == cache.end()) {
            name = "tq_" + QByteArray::number(++g_statementCounter);
            // inside a transaction a statement that cannot be prepared must not end it
            const bool guarded = n > 0 && PQtransactionStatus(conn_) == PQTRANS_INTRANS;
            if (guarded) PQclear(PQexec(conn_, "SAVEPOINT tq_prepare"));
            PGresult* pr = PQprepare(conn_, name.constData(), sql.constData(), n, nullptr);
            ++g_stats.prepares;
            if (!ok(pr) && n > 0 && untypedParameter(pr)) {
                // a parameter the server cannot type by its place (":x is null"): as text
                PQclear(pr);
                if (guarded) PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT tq_prepare"));
                std::vector<Oid> types(size_t(n), Oid(25));
                pr = PQprepare(conn_, name.constData(), sql.constData(), n, types.data());
            }
            if (guarded && ok(pr)) PQclear(PQexec(conn_, "RELEASE SAVEPOINT tq_prepare"));
            if (!ok(pr)) fail(pr);
            PQclear(pr);
            cache.insert(sql, name);
        } else {
            name = it.value();
        }
        PGresult* r = PQexecPrepared(conn_, name.constData(), n, ptrs.data(), nullptr, nullptr, 0);
        if (ok(r)) return Result(r);
        QByteArray state = r ? QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QByteArray();
        // a statement lost with its connection, or whose tables changed shape: prepare again
        bool stale = state == "26000" || (state == "0A000" && PQtransactionStatus(conn_) != PQTRANS_INERROR);
        if (attempt == 0 && stale) {
            PQclear(r);
            cache.remove(sql);
            if (state == "0A000") PQclear(PQexec(conn_, ("DEALLOCATE " + name).constData()));
            continue;
        }
        fail(r);
    }
    throw EDatabaseError(QStringLiteral("statement could not be run"), {}, shown);
}

Transaction::Transaction(TDatabase& db) : db_(db) { db_.StartTransaction(); }
Transaction::~Transaction() {
    if (!done_) {
        try { db_.Rollback(); } catch (...) {}
    }
}
void Transaction::commit() {
    db_.Commit();
    done_ = true;
}

}  // namespace db
