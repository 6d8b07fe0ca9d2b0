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

// A database error: the server's message, its SQLSTATE and the statement that failed.
class EDatabaseError : public std::runtime_error {
public:
    EDatabaseError(const QString& message, const QString& sqlState = {}, const QString& statement = {});
    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& statement() const { return statement_; }

private:
    QString message_, sqlState_, statement_;
};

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

class TDatabase {
public:
    explicit TDatabase(const QString& databaseName = QStringLiteral("Data_Base"));
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    QString DatabaseName;
    QStringList Params;  // NAME=value lines
    std::function<void(TDatabase&)> AfterConnect;
    bool StatementCache = true;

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
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs a statement written with $n placeholders.
    Result execute(const QString& sql, const SqlValues& values);
    // Convenience for SQL with :name parameters, values given in order of first appearance.
    Result exec(const QString& sql, const std::vector<Variant>& values = {});

    QString ParamValue(const QString& name) const;

    // The registry of open databases by name (case-insensitive), as queries find them.
    static TDatabase* find(const QString& name);

    void registerQuery(TQuery* q);
    void unregisterQuery(TQuery* q);

private:
    Result run(const QByteArray& sql, const SqlValues& values, const QString& shown);
    PGconn* conn_ = nullptr;
    bool owned_ = false;
    std::vector<TQuery*> queries_;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(TDatabase& db);
    ~Transaction();
    void commit();

private:
    TDatabase& db_;
    bool done_ = false;
};

// Statement-cache statistics of the process (for benchmarks and tests).
struct StatementCacheStats {
    long long prepares = 0;
    long long executions = 0;
};
StatementCacheStats statementCacheStats();

}  // namespace db
