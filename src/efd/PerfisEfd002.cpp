#include "GeradorEfd.h"

#include <QStringList>

namespace efd {

namespace {
QStringList lista(const char* registros) { return QString::fromLatin1(registros).split(QLatin1Char(' ')); }
}  // namespace

QStringList RegistrosPrimeirosLeiautes(const QString& leiaute) {
  // every first layout
  QStringList r = lista(
      "0000 0001 0005 0015 0100 0150 0190 0200 0400 0450 0990 "
      "C001 C100 C110 C113 C120 C130 C140 C141 C160 C170 C172 C190 C300 C310 C320 C321 C350 C370 C390 C500 C510 C590 C990 "
      "D001 D100 D110 D120 D130 D160 D162 D190 D500 D510 D590 D990 "
      "E001 E100 E110 E111 E116 E200 E210 E220 E250 E500 E510 E520 E530 E990 "
      "H001 H005 H010 H990 1001 1100 1105 1990 9001 9900 9990 9999");
  if (leiaute <= QLatin1String("003")) r << lista("0220 0460");
  if (leiaute >= QLatin1String("003")) r << lista("1700 1710");
  if (leiaute == QLatin1String("002")) {
    r << QStringLiteral("C176");
    // 002's file is of profile B: its C500 and D500 hold entries only, and only exits have items
    r.removeAll(QStringLiteral("C510"));
    r.removeAll(QStringLiteral("D510"));
  }
  if (leiaute == QLatin1String("004"))
    r << lista("0300 0305 0500 0600 C114 C400 C405 C410 C420 C460 C470 C490 G001 G110 G125 G130 G140 G990 1400");
  return r;
}

void AjustaPerfil002a004(Perfil& p) {
  // the run's own company list (key 1) is the file's company group
  p.escopo = Escopo::Lista;
  // the inventory keeps one row per item, without owner or third party
  p.inventarioSemTerceiros = true;
  // only the registers the first layouts write: the rest of the catalogue has no line
  const QStringList escritos = RegistrosPrimeirosLeiautes(p.leiaute);
  if (const Leiaute* l = BuscaLeiaute(p.leiaute))
    for (const Registro& r : l->registros)
      if (!escritos.contains(r.codigo)) p.semRegistro.insert(r.codigo);
  // block C holds data only with a C100 document: without one the block is its frame alone
  p.guia[QChar('C')] = QStringLiteral("C100");
  // block 1 has data when one of its registers has lines; block G (004) when G110 has
  p.indicadores[QChar('1')] = Indicador::ComDados;
  // block 0 declares the transport service of the documents without items, and (002, 003) the
  // inventory's "P" product codes: conditions on the layout code in the 0190 and 0200 queries
}

}  // namespace efd
