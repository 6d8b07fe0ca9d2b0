#pragma once
// Reading generated EFD files back in tests: the bytes, the lines as field lists, and the
// structure every layout keeps (catalogue registers and fields, parents, closers, block 9).

#include "GeradorEfd.h"
#include "Rotinas.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace efdteste {

inline QByteArray lerArquivo(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The distinct section titles of an inconsistency report's query, sorted.
template <class Consulta>
QStringList secoesDoRelatorio(Consulta& q) {
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString s = q.FieldByName("relatorio").AsString();
    if (!r.contains(s)) r << s;
  }
  r.sort();
  return r;
}

// The file's lines as field lists (REG first), decoded from Windows-1252.
inline QList<QStringList> linhas(const QByteArray& bytes) {
  QList<QStringList> r;
  for (const QByteArray& l : bytes.split('\n')) {
    if (l.isEmpty()) continue;
    QStringList c = fromWindows1252(l.endsWith('\r') ? l.chopped(1) : l).split('|');
    r << c.mid(1, c.size() - 2);
  }
  return r;
}

// The lines of a register.
inline QList<QStringList> doRegistro(const QList<QStringList>& ls, const QString& reg) {
  QList<QStringList> r;
  for (const QStringList& l : ls)
    if (l[0] == reg) r << l;
  return r;
}

// The lines of a register under the document numbered doc (C100, C500, C800, D100 and D500 by
// their number), fields after REG.
inline QStringList sobDocumento(const QList<QStringList>& ls, const QString& doc, const QString& reg) {
  QString atual;
  QStringList r;
  for (const QStringList& l : ls) {
    if (l[0] == "C100") atual = l[7];
    if (l[0] == "D100" || l[0] == "D500") atual = l[8];
    if (l[0] == "C500") atual = l[9];
    if (l[0] == "C800") atual = l[3];
    if (l[0].endsWith("001") || l[0].endsWith("990")) atual.clear();
    if (l[0] == reg && atual == doc) r << l.mid(1).join('|');
  }
  return r;
}

// A layout's file: only its catalogue's registers, each with the catalogue's number of fields,
// every line under its catalogue parent, closers and block 9 counting the lines.
inline void verificaEstrutura(const QString& leiaute, const QList<QStringList>& ls) {
  ASSERT_GT(ls.size(), 20);
  const efd::Leiaute* lay = efd::BuscaLeiaute(leiaute);
  EXPECT_EQ(ls[0].mid(0, 2), QStringList({"0000", leiaute}));
  QMap<QString, int> porRegistro;
  QStringList pilha;  // the open register of each level
  int inicioBloco = 0;
  for (int i = 0; i < ls.size(); ++i) {
    const QString reg = ls[i][0];
    const efd::Registro* r = lay->busca(reg);
    ASSERT_TRUE(r) << ls[i].join('|').toStdString();
    EXPECT_EQ(ls[i].size(), int(r->campos.size())) << ls[i].join('|').toStdString();
    if (r->nivel > 0) {
      ASSERT_GE(pilha.size(), r->nivel) << reg.toStdString();
      EXPECT_EQ(pilha[r->nivel - 1], r->pai) << reg.toStdString() << " after " << pilha.join(' ').toStdString();
    }
    pilha = pilha.mid(0, r->nivel);
    pilha << reg;
    ++porRegistro[reg];
    if (reg.endsWith("001") && reg != "0001") inicioBloco = i;
    if (reg.endsWith("990") && reg != "9990") {
      EXPECT_EQ(ls[i][1].toInt(), i - inicioBloco + 1) << reg.toStdString();
    }
  }
  QMap<QString, int> lista;
  int linhas9900 = 0;
  for (const QStringList& l : ls)
    if (l[0] == "9900") {
      lista[l[1]] = l[2].toInt();
      ++linhas9900;
    }
  EXPECT_EQ(lista, porRegistro);
  EXPECT_EQ(lista["9900"], linhas9900);
  EXPECT_EQ(ls.last(), QStringList({"9999", QString::number(ls.size())}));
}

}  // namespace efdteste
