#pragma once
// A listing printed from the columns of a grid.

#include "U_Relatorio_Default5.h"

class TDBGrid;

class TF_Listagem5 : public TF_Relatorio_Default5 {
 public:
  TF_Listagem5();

  ReportBand& ColumnHeaderBand1 = ColumnHeader;
  ReportBand& DetailBand1 = Detail;

  // One column of the listing per column of the grid, over the grid's data.
  void CriaRelatorio(TDBGrid* Grid);

 private:
  void AdicionaColuna(const QString& Titulo, const QString& Campo, int LarguraPixels, bool Numerico);
  qreal larguraBanda() const;
};
