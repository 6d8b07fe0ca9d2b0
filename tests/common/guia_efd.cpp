// guia_efd FILE: judges an EFD ICMS/IPI file by the Guia Prático's rules of its edition (the
// layout code of its 0000 line); prints each broken rule with its line and register and exits 1
// when any is broken, 0 when none, 2 when the file cannot be read.
#include "GuiaEfd.h"

#include <QByteArrayList>
#include <QFile>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: guia_efd ARQUIVO\n");
    return 2;
  }
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "guia_efd: %s: %s\n", argv[1], qPrintable(f.errorString()));
    return 2;
  }
  const QByteArray bytes = f.readAll();
  const QByteArrayList linhas = bytes.split('\n');
  auto falhas = guia::Verifica(bytes);
  std::stable_sort(falhas.begin(), falhas.end(),
                   [](const guia::Falha& a, const guia::Falha& b) { return a.linha < b.linha; });
  for (const guia::Falha& x : falhas) {
    // the register of the line: its first field
    const QByteArray l = x.linha > 0 && x.linha <= linhas.size() ? linhas[x.linha - 1] : QByteArray();
    const QByteArray reg = l.startsWith('|') ? l.mid(1).split('|').value(0) : QByteArray();
    std::printf("linha %d %s %s: %s\n", x.linha, reg.isEmpty() ? "-" : reg.constData(), qPrintable(x.regra),
                x.texto.toUtf8().constData());
  }
  return falhas.empty() ? 0 : 1;
}
