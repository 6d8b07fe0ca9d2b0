#include "GeradorEfd.h"

#include <QStringList>

namespace efd {

namespace {
// The registers the files of layouts 2.0.4B to 2.0.14 write, blocks K and 0210 of 2.0.14 and 1010
// of 2.0.11 on included; openers, closers and block 9 are the writer's own.
const char* const kEscritos[] = {
    "0000", "0005", "0015", "0100", "0150", "0190", "0200", "0210", "0300", "0305", "0400", "0450", "0460", "0500", "0600",
    "C100", "C110", "C113", "C114", "C115", "C120", "C130", "C140", "C141", "C160", "C170", "C172", "C190", "C195",
    "C400", "C405", "C410", "C420", "C460", "C470", "C490", "C500", "C510", "C590",
    "D100", "D110", "D120", "D130", "D160", "D162", "D190", "D195", "D500", "D510", "D590",
    "E100", "E110", "E111", "E116", "E200", "E210", "E220", "E250", "E500", "E510", "E520", "E530",
    "G110", "G125", "G130", "G140", "H005", "H010",
    "K100", "K200", "K220", "K230", "K235", "K250", "K255",
    "1010", "1100", "1105", "1400", "1700", "1710"};
}  // namespace

// Layouts 005 to 009: no block B; of the catalogue's registers only those above (the layout's own
// catalogue decides 0210 and block K). 2.0.9B and 2.0.4B write no 1010, so their block 1 has data
// only with lines of its own. Block K of 2.0.14 only when the assessment asks for it.
void AjustaPerfil005a009(Perfil& p) {
  QSet<QString> escritos;
  for (const char* r : kEscritos) escritos.insert(QString::fromLatin1(r));
  p.semRegistro.clear();
  if (const Leiaute* l = BuscaLeiaute(p.leiaute))
    for (const Registro& r : l->registros)
      if (!r.codigo.endsWith(QLatin1String("001")) && !r.codigo.endsWith(QLatin1String("990")) && r.bloco() != QChar('9') &&
          !escritos.contains(r.codigo))
        p.semRegistro.insert(r.codigo);
  if (p.leiaute < QLatin1String("007")) {
    p.indicadores.erase(QChar('1'));
    p.semRegistro.insert(QStringLiteral("1010"));
  }
  p.blocoKPelaApuracao = true;
  // as 3.0.1: the run company alone, the NF-e, NFC-e and CT-e numbers disabled in the period listed
  p.escopo = Escopo::Empresa;
  p.numerosInutilizados = true;
  // the inventory keeps no owner, third party or warehouse; 2.0.14 takes it at the period's end,
  // read-only when the assessment asks for block K
  p.inventarioSemTerceiros = true;
  p.inventarioPeloBlocoK = p.leiaute == QLatin1String("009");
}

}  // namespace efd
