#pragma once
// A fresh database for each test, copied from the template of the run's throwaway cluster.

#include <QString>
#include <gtest/gtest.h>

typedef struct pg_conn PGconn;

namespace db { class TDatabase; }

namespace testdb {

// Socket folder of the run's cluster (from TAVRE_PGHOST).
QString socketDir();

// Creates a database copied from the template and connects to it as the given role.
class FreshDatabase {
public:
    explicit FreshDatabase(const QString& user = QStringLiteral("postgres"));
    ~FreshDatabase();
    PGconn* conn() const { return conn_; }
    const QString& name() const { return name_; }
    // A second session on the same database.
    PGconn* connect(const QString& user = QStringLiteral("postgres")) const;
    // Runs SQL (several statements allowed) on the given or the main session; fails the test on error.
    void exec(const QString& sql, PGconn* on = nullptr) const;
    // First column of the first row as text ("" for Null; fails when there is no row).
    QString value(const QString& sql, PGconn* on = nullptr) const;

private:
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
