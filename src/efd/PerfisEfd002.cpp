#include "GeradorEfd.h"

namespace efd {

void AjustaPerfil002a004(Perfil& p) {
  // the run's own company list (key 1) is the file's company group
  p.escopo = Escopo::Lista;
  // the inventory keeps one row per item, without owner or third party
  p.inventarioSemTerceiros = true;
  // 0150 takes the participant's name up to the field's 100 characters
  p.tamanhoNome0150 = 100;
  // the model-02 notes (C300 to C390) and, in 2.0.2, the ST complement of the items (C176) have a
  // source in these layouts alone
  for (const char* r : {"C300", "C310", "C320", "C321", "C350", "C370", "C390"})
    p.semRegistro.remove(QString::fromLatin1(r));
  if (p.leiaute == QLatin1String("002")) p.semRegistro.remove(QStringLiteral("C176"));
  // registers of their catalogues these layouts leave out
  SemRegistros(p, {"0205", "C115", "C116", "C195", "C197", "C800", "C850", "C860", "C890", "E112", "E113", "E115",
                   "1110", "1600"});
  // 2.0.3 writes neither the conversion factors nor the observations (2.0.2 and 2.0.0 write both)
  if (p.leiaute == QLatin1String("004")) SemRegistros(p, {"0220", "0460"});
  // 2.0.2 and 2.0.0 write no ECF coupons, no item of C114 and no 1400
  else
    SemRegistros(p, {"C114", "C400", "C405", "C410", "C420", "C460", "C470", "C490", "1400"});
  // 002's file is of profile B: its C500 and D500 hold entries only, and only exits have items
  if (p.leiaute == QLatin1String("002")) SemRegistros(p, {"C510", "D510"});
  // the run: the company group's closed assessment of the period, the first layouts' own pass and
  // item codes, no block-K pass
  p.apuracaoDoPeriodo = true;
  p.preparacao = Perfil::Preparacao::PrimeirosLeiautes;
  p.passeBlocoK = Perfil::PasseK::Nenhum;
  // 2.0.2 writes the registrations as the documents give them, needs no accountant (without one
  // block 0 ends at 0005) and shows no inconsistency report; 2.0.2 and 2.0.0 name the
  // inventory's products "P" and check no ECF series
  const bool v202 = p.leiaute == QLatin1String("002");
  p.validaInscricao = !v202;
  p.contadorObrigatorio = !v202;
  p.relatorioInconsistencias = !v202;
  p.relatorioItensSemNcm = !v202;
  p.inventarioCodigosP = p.leiaute <= QLatin1String("003");
  p.relatorioEcfSemEquipamento = !p.inventarioCodigosP;
  // 2.0.0 takes the periods up to its edition's end, 2.0.3 those of its edition (the catalogue's)
  // (a code outside the catalogue keeps the periods it has)
  if (const Leiaute* edicao = BuscaLeiaute(p.leiaute)) {
    if (p.leiaute == QLatin1String("003")) p.periodoAte = edicao->fim;
    if (p.leiaute == QLatin1String("004")) {
      p.periodoDe = edicao->inicio;
      p.periodoAte = edicao->fim;
    }
  }
  // block C holds data only with a C100 document: without one the block is its frame alone
  p.guia[QChar('C')] = QStringLiteral("C100");
  // block 1 has data when one of its registers has lines; block G (004) when G110 has
  p.indicadores[QChar('1')] = Indicador::ComDados;
  // block 0 declares the transport service of the documents without items, and (002, 003) the
  // inventory's "P" product codes: conditions on the layout code in the 0190 and 0200 queries
}

}  // namespace efd
