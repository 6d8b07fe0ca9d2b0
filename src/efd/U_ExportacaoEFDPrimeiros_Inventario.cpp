// The inventory of the first layouts' exporters: the pass before block 0 that lists the
// inventory's items and units and sums its total, and the parameters of block H.
#include "U_ExportacaoEFDPrimeiros.h"

#include "GeradorEfd.h"

void TF_ExportacaoEFD::passeInventario(efd::Gerador& g) {
  parametrosInventario(g);
}
