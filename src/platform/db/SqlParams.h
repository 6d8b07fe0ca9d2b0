#pragma once
// Turns SQL written with :name parameters into the server's $n form.

#include <QString>
#include <QStringList>

namespace db {

struct ParsedSql {
  QString sql;        // with $1, $2, ...
  QStringList names;  // parameter names in order of first appearance ($1 is names[0])
};

// Colons inside quotes and comments are no parameters, and "::" is left as it is.
// A name used several times (compared without regard to case) is one parameter.
ParsedSql parseSqlParams(const QString& sql);

}  // namespace db
