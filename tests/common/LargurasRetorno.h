#pragma once
// The record widths of the fixed-width returns as their tests check them: each test keeps the
// layouts' widths by file and line type; these check them against the writer's record tables and
// against every line of a generated file.

#include "Gia.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace larguras {

struct Largura {
  const char* arquivo;
  const char* tipo;
  int largura;
};

// The width of a file's line type; -1 when the layouts have no such type.
inline int LarguraDe(std::span<const Largura> ls, const QString& arquivo, const QString& tipo) {
  for (const Largura& l : ls)
    if (arquivo == QLatin1String(l.arquivo) && tipo == QLatin1String(l.tipo)) return l.largura;
  return -1;
}

// Each record table passes the writer's check and has its layout's width; each width of the
// layouts has its table, but those foraDasTabelas names (lines the run writes itself).
inline void ConfereTabelas(std::span<const Largura> ls, const std::vector<retornos::TabelaRegistro>& tabelas,
                           const std::function<bool(const Largura&)>& foraDasTabelas = {}) {
  for (const auto& t : tabelas) {
    EXPECT_EQ(retornos::ConfereTabela(*t.registro), QString()) << t.arquivo << " " << t.tipo;
    EXPECT_EQ(t.registro->length, LarguraDe(ls, QString::fromLatin1(t.arquivo), QString::fromLatin1(t.tipo)))
        << t.arquivo << " " << t.tipo;
  }
  for (const Largura& l : ls) {
    if (foraDasTabelas && foraDasTabelas(l)) continue;
    bool achou = false;
    for (const auto& t : tabelas)
      achou = achou ||
              (QLatin1String(t.arquivo) == QLatin1String(l.arquivo) && QLatin1String(t.tipo) == QLatin1String(l.tipo));
    EXPECT_TRUE(achou) << l.arquivo << " " << l.tipo;
  }
}

// Every line of a file has the width of its type; tipo tells where a line says its type.
inline void ConfereLinhas(std::span<const Largura> ls, const QString& arquivo, const QStringList& linhas,
                          const std::function<QString(const QString& linha)>& tipo) {
  ASSERT_FALSE(linhas.isEmpty()) << arquivo.toStdString();
  for (int i = 0; i < linhas.size(); ++i) {
    const QString& s = linhas.at(i);
    const int w = LarguraDe(ls, arquivo, tipo(s));
    EXPECT_NE(w, -1) << arquivo.toStdString() << " line " << i + 1 << " of unknown type: " << s.left(10).toStdString();
    EXPECT_EQ(s.size(), w) << arquivo.toStdString() << " line " << i + 1 << ": " << s.left(20).toStdString();
  }
}

}  // namespace larguras
