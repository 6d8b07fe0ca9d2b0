#pragma once
// Blocks D, E, G, H and 1 of the first layouts (002 to 004): what a run sets before block 0.

#include "GeradorEfd.h"

#include <QDate>
#include <QStringList>

namespace efd {

// The inventory options of a run: the company it describes (the connection's), block H asked
// for ("Gerar Bloco H - Inventário Físico"), its date, whether the stored processing is written (the editor in use on "Último Processamento"
// or "Vazio"), and in layout 002 the items the user left out of the selection.
struct OpcoesInventarioPrimeiros {
  int empresa = 0;
  bool geraBlocoH = false;
  QDate dataBase;
  bool ultimoProcessamento = false;
  QStringList itensDesmarcados;
};

// The parameters of blocks D to 1 (inventory included) and the lists block 0 declares from
// their registers: participants, items and units.
void PreparaBlocos002a004(Gerador& g, const OpcoesInventarioPrimeiros& inventario);

}  // namespace efd
