// Stands in for the ERP host: opens the connection, writes the hand-over rows, loads the
// library, calls DBSync, Ex_F_ApuracaoIcmsIPI and LibExit, and unloads it.
//
//   norva-host [--modeless] [--snapshot FILE.png] CONNINFO
// LANGUAGE and DEFAULT COMPANY come from NORVA_LANGUAGE and NORVA_COMPANY (1 when unset).
// --snapshot (with --modeless) saves the open screens as pictures and ends the host: for
// machines without a display.

#include <libpq-fe.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <exception>
#include <string>

namespace {

bool exec(PGconn* c, const char* sql, std::initializer_list<const char*> params = {}) {
  std::vector<const char*> v(params);
  PGresult* r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
  bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "norva-host: %s", PQresultErrorMessage(r));
  PQclear(r);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool modal = true;
  std::string conninfo;
  QString snapshot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--modeless")
      modal = false;
    else if (a == "--snapshot" && i + 1 < argc)
      snapshot = QString::fromLocal8Bit(argv[++i]);
    else
      conninfo = a;
  }
  if (conninfo.empty()) {
    std::fprintf(stderr, "usage: norva-host [--modeless] CONNINFO\n");
    return 2;
  }
  QApplication app(argc, argv);

  PGconn* conn = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    std::fprintf(stderr, "norva-host: %s", PQerrorMessage(conn));
    return 1;
  }
  const std::string language = qEnvironmentVariable("NORVA_LANGUAGE", QStringLiteral("1")).toStdString();
  const std::string company = qEnvironmentVariable("NORVA_COMPANY", QStringLiteral("1")).toStdString();
  // the host's own session settings, then the hand-over rows (never the password)
  if (!exec(conn, "CALL norva_pkg_norva.set_empresa($1)", {company.c_str()}) ||
      !exec(conn,
            "insert into norva.norva_session (name, c_value, n_value) values"
            " ('*BDE*SERVER NAME', $1, 1), ('*BDE*USER NAME', current_user, 2),"
            " ('*BDE*LANGUAGE', $2, 3), ('*BDE*DEFAULT COMPANY', $3, 4)",
            {PQdb(conn), language.c_str(), company.c_str()}))
    return 1;

  const QString lib =
      QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libTavrelib.so")).absoluteFilePath();
  void* h = dlopen(lib.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    std::fprintf(stderr, "norva-host: %s\n", dlerror());
    return 1;
  }
  using DBSyncFn = void (*)(void*, void*, void*);
  using ExFn = void (*)(void*, bool);
  using ExitFn = void (*)();
  auto dbsync = reinterpret_cast<DBSyncFn>(dlsym(h, "DBSync"));
  auto ex = reinterpret_cast<ExFn>(dlsym(h, "Ex_F_ApuracaoIcmsIPI"));
  auto libexit = reinterpret_cast<ExitFn>(dlsym(h, "LibExit"));
  if (!dbsync || !ex || !libexit) {
    std::fprintf(stderr, "norva-host: the library lacks its exported routines\n");
    return 1;
  }
  int rc = 0;
  try {
    dbsync(nullptr, conn, nullptr);
    ex(nullptr, modal);
    if (!modal && !snapshot.isEmpty()) {
      QTimer::singleShot(1000, &app, [&] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (!w->isVisible()) continue;
          QString file = n++ ? QString(snapshot).replace(".png", QString("-%1.png").arg(n)) : snapshot;
          QDir().mkpath(QFileInfo(file).absolutePath());
          w->grab().save(file);
          std::printf("norva-host: %s saved as %s\n", qPrintable(w->windowTitle()), qPrintable(file));
        }
        app.quit();
      });
    }
    if (!modal) app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "norva-host: %s\n", e.what());
    rc = 1;
  }
  libexit();
  dlclose(h);
  PQfinish(conn);
  return rc;
}
