#include "TestDatabase.h"

#include "Database.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <unistd.h>

namespace testdb {

const char* const FuncaoChaveAcesso =
    "CREATE FUNCTION pg_temp.chave_acesso(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$"
    "  SELECT p || (SELECT CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END"
    "    FROM (SELECT sum(substr(p, 44 - i, 1)::int * (2 + (i - 1) % 8)) s FROM generate_series(1, 43) i) x)::text $$";

QString socketDir() {
  QString d = qEnvironmentVariable("TAVRE_PGHOST");
  if (d.isEmpty()) ADD_FAILURE() << "TAVRE_PGHOST is not set: run the tests through ctest";
  return d;
}

namespace {
PGconn* open(const QString& dbname, const QString& user) {
  QByteArray host = socketDir().toUtf8(), name = dbname.toUtf8(), u = user.toUtf8();
  const char* keys[] = {"host", "dbname", "user", nullptr};
  const char* vals[] = {host.constData(), name.constData(), u.constData(), nullptr};
  PGconn* c = PQconnectdbParams(keys, vals, 0);
  if (PQstatus(c) != CONNECTION_OK) {
    ADD_FAILURE() << "cannot connect to " << dbname.toStdString() << ": " << PQerrorMessage(c);
  }
  return c;
}
void run(PGconn* c, const QString& sql) {
  PGresult* r = PQexec(c, sql.toUtf8().constData());
  auto st = PQresultStatus(r);
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
    ADD_FAILURE() << "SQL failed: " << PQresultErrorMessage(r) << "\n" << sql.toStdString();
  PQclear(r);
}
}  // namespace

FreshDatabase::FreshDatabase(const QString& user, Contents contents) {
  static std::atomic<int> counter{0};
  name_ = QStringLiteral("t_%1_%2").arg(getpid()).arg(++counter);
  PGconn* admin = open(QStringLiteral("postgres"), QStringLiteral("postgres"));
  const char* model = contents == Contents::Demo ? "norva_template" : "norva_bare";
  run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, QLatin1String(model)));
  PQfinish(admin);
  conn_ = open(name_, user);
}

FreshDatabase::~FreshDatabase() {
  for (PGconn* c : extra_) PQfinish(c);
  PQfinish(conn_);
  PGconn* admin = open(QStringLiteral("postgres"), QStringLiteral("postgres"));
  run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
  PQfinish(admin);
}

PGconn* FreshDatabase::connect(const QString& user) const {
  PGconn* c = open(name_, user);
  extra_.push_back(c);
  return c;
}

void FreshDatabase::exec(const QString& sql, PGconn* on) const { run(on ? on : conn_, sql); }

QString FreshDatabase::value(const QString& sql, PGconn* on) const {
  PGresult* r = PQexec(on ? on : conn_, sql.toUtf8().constData());
  QString v;
  if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) < 1)
    ADD_FAILURE() << "no value: " << PQresultErrorMessage(r) << "\n" << sql.toStdString();
  else
    v = QString::fromUtf8(PQgetvalue(r, 0, 0));
  PQclear(r);
  return v;
}

void FreshDatabase::load(const QString& fixture) const {
  const QString path = qEnvironmentVariable("TAVRE_SOURCE") + QStringLiteral("/tests/") + fixture;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no fixture " << path.toStdString();
    return;
  }
  asOwner(QString::fromUtf8(f.readAll()));
}

void FreshDatabase::load(const QString& fixture, const QMap<QString, QString>& parametros) const {
  const QString path = qEnvironmentVariable("TAVRE_SOURCE") + QStringLiteral("/tests/") + fixture;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no fixture " << path.toStdString();
    return;
  }
  QString sql = QString::fromUtf8(f.readAll());
  for (auto it = parametros.begin(); it != parametros.end(); ++it) sql.replace('{' + it.key() + '}', it.value());
  asOwner(QString::fromLatin1(FuncaoChaveAcesso) + ";\n" + sql);
}

void FreshDatabase::setClock(const QDateTime& at) const {
  QString sql = QStringLiteral("DELETE FROM norva.relogio_teste;");
  if (at.isValid())
    sql += QStringLiteral("INSERT INTO norva.relogio_teste (momento) VALUES ('%1')")
               .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  asOwner(sql);
}

void FreshDatabase::asOwner(const QString& sql) const {
  PGconn* admin = open(name_, QStringLiteral("postgres"));
  run(admin, sql);
  PQfinish(admin);
}

void DatabaseTest::SetUp() {
  fresh = std::make_unique<FreshDatabase>();
  db::settings().defaultDatabaseName = QStringLiteral("Data_Base");
  database = std::make_unique<db::TDatabase>(QStringLiteral("Data_Base"));
  database->SetHandle(fresh->conn());
}

void DatabaseTest::TearDown() {
  database.reset();
  fresh.reset();
}

}  // namespace testdb
