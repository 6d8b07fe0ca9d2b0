#pragma once
// The database connection: adopts a libpq connection or opens its own from parameters,
// runs statements (prepared once per SQL text and connection), and keeps transactions.

#include "Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db {

class TQuery;

// A database error: the server's message (with its DETAIL, HINT and CONTEXT lines), its
// SQLSTATE and the statement that failed.
class EDatabaseError : public std::runtime_error {
public:
    EDatabaseError(const QString& message, const QString& sqlState = {}, const QString& statement = {});
    // From a failed result of the server.
    static EDatabaseError fromResult(PGresult* r, PGconn* conn, const QString& statement);
    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& statement() const { return statement_; }

private:
    QString message_, sqlState_, statement_;
};

// What the system tells the layer at start-up.
struct Settings {
    QString defaultDatabaseName;  // the database of queries and databases that name none
};
Settings& settings();

// One result set, freed with the last reference.
class Result {
public:
    Result() = default;
    explicit Result(PGresult* r);
    PGresult* get() const { return r_.get(); }
    int rows() const;
    int columns() const;
    long long rowsAffected() const;

private:
    std::shared_ptr<PGresult> r_;
};

using SqlValues = std::vector<std::optional<QByteArray>>;
// Type OIDs of the parameters; 0 lets the server type one by its place.
using SqlTypes = std::vector<unsigned>;

// The text a parameter is sent as; a number that is not finite (NaN, an infinity) is refused,
// naming the parameter, before it reaches a numeric column.
std::optional<QByteArray> sqlParamText(const Variant& value, const QString& name, const QString& statement);

class TDatabase {
public:
    // No name: the default of settings().
    explicit TDatabase(const QString& databaseName = QString());
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    QString DatabaseName;
    QStringList Params;  // NAME=value lines
    std::function<void(TDatabase&)> AfterConnect;
    bool StatementCache = true;
    int StatementCacheSize = 200;  // prepared statements kept per connection, least recently used dropped

    PGconn* Handle() const { return conn_; }
    // Adopts a connection owned by someone else; nullptr takes it away again.
    void SetHandle(PGconn* conn);
    bool Connected() const { return conn_ != nullptr; }
    // Opens a connection of its own from Params when it holds none, then runs AfterConnect.
    void Open();
    // Closes the datasets, then drops the connection (an adopted one is only forgotten).
    void Close();
    void CloseDataSets();
    // Deallocates the statements this layer prepared on the connection (a host's own
    // statements stay) and forgets them: for a library that leaves a host's session.
    void DeallocateStatements();

    void StartTransaction();
    // Raises an error when the server rolled the transaction back instead (a statement in it
    // failed): its work is lost.
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // In a transaction that a failed statement aborted.
    bool TransactionFailed() const;

    // Runs a statement written with $n placeholders; types empty: all typed by their place.
    // A parameter typed by its place that the server cannot type goes again as text.
    Result execute(const QString& sql, const SqlValues& values, const SqlTypes& types = {});
    // Convenience for SQL with :name parameters, values given in order of first appearance.
    Result exec(const QString& sql, const std::vector<Variant>& values = {});

    QString ParamValue(const QString& name) const;

    // The registry of open databases by name (case-insensitive), as queries find them.
    static TDatabase* find(const QString& name);

    void registerQuery(TQuery* q);
    void unregisterQuery(TQuery* q);

private:
    friend class Transaction;
    Result run(const QByteArray& sql, const SqlValues& values, const SqlTypes& types, const QString& shown);
    void prepare(const QByteArray& name, const QByteArray& sql, std::vector<unsigned>& types, const QString& shown);
    // A statement without parameters, outside the statement cache.
    Result command(const QByteArray& sql);
    PGconn* conn_ = nullptr;
    bool owned_ = false;
    std::vector<TQuery*> queries_;
};

// A transaction scope: starts a transaction, or inside an open one nests with a savepoint;
// rolls back (to its savepoint) unless committed.
class Transaction {
public:
    explicit Transaction(TDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool nested() const { return !savepoint_.isEmpty(); }

private:
    TDatabase& db_;
    QByteArray savepoint_;
    bool done_ = false;
};

// Statement-cache statistics of the process (for benchmarks and tests).
struct StatementCacheStats {
    long long prepares = 0;
    long long executions = 0;
};
StatementCacheStats statementCacheStats();

}  // namespace db
