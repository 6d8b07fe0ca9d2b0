#include "SqlParams.h"

namespace db {

namespace {
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '#' || c == '$'; }
}  // namespace

ParsedSql parseSqlParams(const QString& sql) {
  ParsedSql out;
  out.sql.reserve(sql.size() + 8);
  const int n = sql.size();
  int i = 0;
  while (i < n) {
    QChar c = sql[i];
    if (c == '\'' || c == '"') {  // literal or quoted identifier
      int j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      j = std::min(j + 1, n);
      out.sql += sql.mid(i, j - i);
      i = j;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      int j = sql.indexOf('\n', i);
      if (j < 0) j = n;
      out.sql += sql.mid(i, j - i);
      i = j;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      int j = sql.indexOf(QStringLiteral("*/"), i + 2);
      j = j < 0 ? n : j + 2;
      out.sql += sql.mid(i, j - i);
      i = j;
    } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
      out.sql += QStringLiteral("::");
      i += 2;
    } else if (c == ':' && i + 1 < n && isNameChar(sql[i + 1])) {
      int j = i + 1;
      while (j < n && isNameChar(sql[j])) ++j;
      QString name = sql.mid(i + 1, j - i - 1);
      int idx = -1;
      for (int k = 0; k < out.names.size(); ++k)
        if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
          idx = k;
          break;
        }
      if (idx < 0) {
        out.names << name;
        idx = out.names.size() - 1;
      }
      out.sql += '$' + QString::number(idx + 1);
      i = j;
    } else {
      out.sql += c;
      ++i;
    }
  }
  return out;
}

}  // namespace db
