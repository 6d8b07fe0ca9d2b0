#pragma once
// A fresh database for each test, copied from the template of the run's throwaway cluster.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

typedef struct pg_conn PGconn;

namespace db {
class TDatabase;
}

namespace testdb {

// pg_temp.chave_acesso(p): an access key of 43 digits with its check digit (modulo 11), for the
// fixtures' documents.
extern const char* const FuncaoChaveAcesso;

// Socket folder of the run's cluster (from TAVRE_PGHOST).
QString socketDir();

// What a fresh database holds: the schemas and stored code only (a test loads its own
// fixture), or those with the demo data as well (the screens shown as a user sees them).
enum class Contents { Bare, Demo };

// Creates a database copied from a template and connects to it as the given role.
class FreshDatabase {
 public:
  explicit FreshDatabase(const QString& user = QStringLiteral("postgres"), Contents contents = Contents::Bare);
  explicit FreshDatabase(Contents contents) : FreshDatabase(QStringLiteral("postgres"), contents) {}
  ~FreshDatabase();
  PGconn* conn() const { return conn_; }
  const QString& name() const { return name_; }
  // A second session on the same database.
  PGconn* connect(const QString& user = QStringLiteral("postgres")) const;
  // Runs SQL (several statements allowed) on the given or the main session; fails the test on error.
  void exec(const QString& sql, PGconn* on = nullptr) const;
  // First column of the first row as text ("" for Null; fails when there is no row).
  QString value(const QString& sql, PGconn* on = nullptr) const;
  // Runs an SQL file of the tests (path from the source tree's tests/ folder).
  void load(const QString& fixture) const;
  // The same with {NAME} standing for each parameter, in a session with pg_temp.chave_acesso.
  void load(const QString& fixture, const QMap<QString, QString>& parametros) const;
  // Fixes the database's clock (norva.sysdate(), the server time the module reads) for
  // every session; an invalid time lets it run again.
  void setClock(const QDateTime& at) const;

 private:
  void asOwner(const QString& sql) const;
  QString name_;
  PGconn* conn_ = nullptr;
  mutable std::vector<PGconn*> extra_;
};

// A test fixture with a fresh database adopted by a "Data_Base" TDatabase.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<FreshDatabase> fresh;
  std::unique_ptr<db::TDatabase> database;
};

}  // namespace testdb

// Readable QString values in test failures.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
