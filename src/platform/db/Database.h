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
// How much of what other sessions commit a transaction sees: each statement's own view, or one
// view for the whole transaction (the first statement's, or a snapshot another session exported).
enum class Isolation { ReadCommitted, RepeatableRead };
// Type OIDs of the parameters; 0 lets the server type one by its place.
using SqlTypes = std::vector<unsigned>;

// The text a parameter is sent as; a number that is not finite (NaN, an infinity) is refused,
// naming the parameter, before it reaches a numeric column.
std::optional<QByteArray> sqlParamText(const Variant& value, const QString& name, const QString& statement);

class Pipeline;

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

  // The connection; a pipeline left to finish later (Defer) is finished first.
  PGconn* Handle() const {
    settle();
    return conn_;
  }
  // Adopts a connection owned by someone else; nullptr takes it away again.
  void SetHandle(PGconn* conn);
  bool Connected() const { return conn_ != nullptr; }
  // Opens a connection of its own from Params when it holds none, then runs AfterConnect.
  void Open();
  // Opens a connection of its own with the parameters of other's connection (same server,
  // database and login), then runs AfterConnect; raises when it cannot connect.
  void OpenLike(const TDatabase& other);
  // The database in settings(); raises when none of that name is open.
  static TDatabase& Default();
  // Closes the datasets, then drops the connection (an adopted one is only forgotten).
  void Close();
  void CloseDataSets();
  // Deallocates the statements this layer prepared on the connection (a host's own
  // statements stay) and forgets them: for a library that leaves a host's session.
  void DeallocateStatements();

  void StartTransaction(Isolation level = Isolation::ReadCommitted);
  // Starts a repeatable-read transaction that sees what the session that exported the
  // snapshot saw (ExportSnapshot), whatever was committed since.
  void StartTransaction(const QByteArray& snapshot);
  // In a repeatable-read transaction: the id of its snapshot, for other sessions to share
  // while this transaction lasts.
  QByteArray ExportSnapshot();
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
  // The names of the columns a statement ($n placeholders) returns, as the server describes
  // it once prepared: nothing is run. A parameter typed 0 that the server cannot type goes as text.
  QStringList describeColumns(const QByteArray& sql, const SqlTypes& types);

  QString ParamValue(const QString& name) const;

  // The registry of open databases by name (case-insensitive), as queries find them.
  static TDatabase* find(const QString& name);

  void registerQuery(TQuery* q);
  void unregisterQuery(TQuery* q);

  // Leaves the results of a synced pipeline to be waited for when the connection is next used
  // (a statement, its handle, its transaction state), so that the server works on them
  // meanwhile. The pipeline takes itself off when it finishes or goes.
  void Defer(Pipeline& p);

 private:
  friend class Transaction;
  friend class Pipeline;
  void settle() const;
  mutable Pipeline* pending_ = nullptr;
  Result run(const QByteArray& sql, const SqlValues& values, const SqlTypes& types, const QString& shown);
  void prepare(const QByteArray& name, const QByteArray& sql, std::vector<unsigned>& types, const QString& shown);
  // Connects with libpq's keywords and values (nullptr-ended), then runs AfterConnect.
  void connect(const char* const* keys, const char* const* values, bool expandDbname);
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
  // A transaction of its own at that level (not a nested one: raises inside an open transaction).
  Transaction(TDatabase& db, Isolation level);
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

// Statements sent one after the other without waiting for each one's result, the server working
// on them while the caller goes on; finish() reads the results. Until then the connection
// serves nothing else. Given up unfinished, the server's work is cancelled and its results
// read and dropped, so that the connection serves again.
class Pipeline {
 public:
  explicit Pipeline(TDatabase& db);  // raises when the connection cannot take a pipeline
  ~Pipeline();
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  // Sends a statement written with $n placeholders; false when it could not be sent.
  bool send(const QByteArray& sql, const SqlValues& values = {}, const SqlTypes& types = {});
  // Hands what was sent to the server, which starts on it; nothing can be sent after it. false
  // when it could not be sent.
  bool sync();
  // Waits for the results of everything sent and leaves the pipeline; false when a statement
  // failed or the connection broke; error() then holds the first failure. What is sent up to
  // the sync is one transaction unless it holds its own: a failure skips the statements after
  // it and takes back those before. Once finished, it answers the same again.
  bool finish();
  bool finished() const { return finished_; }
  const QString& error() const { return error_; }

 private:
  bool drain(bool keepError);
  TDatabase& db_;
  int sent_ = 0;
  bool synced_ = false, finished_ = false, ok_ = true;
  QString error_;
};

// Statement-cache statistics of the process (for benchmarks and tests).
struct StatementCacheStats {
  long long prepares = 0;
  long long executions = 0;
};
StatementCacheStats statementCacheStats();

}  // namespace db
