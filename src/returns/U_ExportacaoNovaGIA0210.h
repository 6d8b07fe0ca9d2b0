#pragma once
// The GIA exporter of the companies on GIA layout 0210: the same form and run, over the company
// group's documents and the history codes marked for the GIA.

#include "U_ExportacaoNovaGIA.h"

class TF_ExportacaoNovaGIA0210 : public TF_ExportacaoNovaGIA {
  Q_OBJECT
 public:
  explicit TF_ExportacaoNovaGIA0210(QWidget* owner = nullptr);
  int v_id_apuracao = 0;

 protected:
  void PreparaOpcoes(retornos::OpcoesGIA& o) override;
};

extern TF_ExportacaoNovaGIA0210* F_ExportacaoNovaGIA0210;
