#include "GeradorEfd.h"

namespace efd {

// Layouts 2.0.4B to 2.0.14 (codes 005 to 009): registers of their catalogues their files leave
// out (the layout's own catalogue decides 0210 and block K). 2.0.9B and 2.0.4B write no 1010, so
// their block 1 has data only with lines of its own. Block K of 2.0.14 only when the assessment
// asks for it.
void AjustaPerfil005a009(Perfil& p) {
  SemRegistros(p, {"0205", "0220", "C116", "C197", "C800", "C850", "C860", "C890", "D197", "E112", "E113", "E115",
                   "1110", "1600"});
  if (p.leiaute < QLatin1String("007")) {
    p.indicadores.erase(QChar('1'));
    SemRegistros(p, {"1010"});
  }
  p.blocoKPelaApuracao = true;
  // the company group of the assessment (same CNPJ and IE: one establishment by the Guia, and
  // E110 agrees with the group's C190/D190); the NF-e, NFC-e and CT-e numbers disabled in the
  // period listed
  p.escopo = Escopo::CnpjInscricao;
  p.numerosInutilizados = true;
  // the inventory keeps no owner, third party or warehouse; 2.0.14 takes it at the period's end,
  // read-only when the assessment asks for block K
  p.inventarioSemTerceiros = true;
  p.inventarioPeloBlocoK = p.leiaute == QLatin1String("009");
  // 2.0.11 and older list every item in the inventory, whatever its situation
  p.opcaoItensInativos = p.leiaute >= QLatin1String("008");
  // before block 0 the transport notes' items, and block K when the assessment asks for it
  p.passeBlocoK = Perfil::PasseK::Transporte;
}

}  // namespace efd
