// The library as the host uses it: loaded with dlopen, DBSync, the assessment list shown
// modelessly, LibExit and dlclose; then all of it again on the same connection. After the
// unload the library is really gone, and the host's session keeps its own prepared statements
// and none of the library's.
#include "TestDatabase.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QWidget>
#include <dlfcn.h>

namespace {

QStringList visibleScreens() {
  QStringList names;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) names << w->objectName();
  return names;
}

TEST(HostContract, LoadRunExitAndUnloadTwiceOnOneConnection) {
  testdb::FreshDatabase fresh;
  fresh.load(QStringLiteral("host/fixture.sql"));
  fresh.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
  PGconn* conn = fresh.conn();
  // the host's own prepared statement, which the library must leave alone
  PQclear(PQprepare(conn, "host_own", "select 1", 0, nullptr));
  ASSERT_EQ(dlopen(TAVRE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the test must not link the library";

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    fresh.exec(
        "insert into norva.norva_session (name, c_value, n_value) values "
        "('*BDE*USER NAME', current_user, 1), ('*BDE*LANGUAGE', '1', 2), ('*BDE*DEFAULT COMPANY', '1', 3)");
    void* h = dlopen(TAVRE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(h, "DBSync"));
    auto ex = reinterpret_cast<void (*)(void*, bool)>(dlsym(h, "Ex_F_ApuracaoIcmsIPI"));
    auto libexit = reinterpret_cast<void (*)()>(dlsym(h, "LibExit"));
    ASSERT_TRUE(dbsync && ex && libexit);

    dbsync(nullptr, conn, nullptr);
    ex(nullptr, false);
    QApplication::processEvents();
    EXPECT_EQ(visibleScreens(), QStringList{"F_ApuracaoIcmsIPI"});
    EXPECT_NE(fresh.value("select count(*) from pg_prepared_statements where name like 'tq%'"), "0");
    libexit();
    EXPECT_EQ(fresh.value("select string_agg(name, ',') from pg_prepared_statements"), "host_own");

    EXPECT_EQ(dlclose(h), 0);
    EXPECT_EQ(dlopen(TAVRE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
    QApplication::processEvents();
    EXPECT_TRUE(visibleScreens().isEmpty()) << "the unload frees the screens it left open";
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
    EXPECT_EQ(fresh.value("select 'still' || ' usable'"), "still usable");
  }
}

}  // namespace
