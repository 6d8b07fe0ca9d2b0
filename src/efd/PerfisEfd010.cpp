#include "GeradorEfd.h"

namespace efd {

// Layouts 2.0.18 to 2.0.21 (codes 010 to 012): the disabled numbers listed,
// no audit of production without consumption, participants' names whole and no
// bank agencies in 0150 nor in the inconsistency report, no card intermediaries in it, the C197
// check by the entry's category alone, an inventory without owners; registers of their catalogue
// that their files leave out.
void AjustaPerfil010a012(Perfil& p) {
  // one file per establishment: every company of the run's CNPJ and IE (the assessment sums them
  // all, and the Guia wants every document of the establishment in its file)
  p.escopo = Escopo::CnpjInscricao;
  p.numerosInutilizados = true;
  p.auditaProducaoSemConsumo = false;
  p.tamanhoNome0150 = 100;
  p.agencias0150 = false;
  p.c197AjusteDaNota = false;
  p.relatorioIntermediadores = false;
  p.inventarioSemTerceiros = true;
  // the run leaves the production orders of norva_fis.bloco_k230 as they are: their K235 queries
  // do not read them (the form's gera_filhos_blocoK refills them, as 3.1.6's)
  p.refazOrdensBlocoK = false;
  p.itens1400Dipam = false;  // 1400 names no DIPAM item
  SemRegistros(p, {"0205", "D197", "E112", "E113", "E115", "K260", "K265", "1110"});
  // 2.0.18 has neither the conversion factors nor the CF-e/NFC-e references nor the C197 adjustments
  if (p.leiaute == QLatin1String("010")) {
    SemRegistros(p, {"0220", "C116", "C197"});
    p.inventarioPeloBlocoK = true;
  }
}

}  // namespace efd
