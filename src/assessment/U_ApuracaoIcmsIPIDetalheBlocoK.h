#pragma once
// "Detalhes Bloco K": which block K registers each extent of the file carries.

#include "C_Filter5.h"

#include <QTableWidget>

class TF_ApuracaoIcmsIPIDetalheBlocoK : public TFilter5 {
  Q_OBJECT
 public:
  explicit TF_ApuracaoIcmsIPIDetalheBlocoK(QWidget* owner);
  ~TF_ApuracaoIcmsIPIDetalheBlocoK() override;

  QTableWidget* grdRegistros;
};

extern TF_ApuracaoIcmsIPIDetalheBlocoK* F_ApuracaoIcmsIPIDetalheBlocoK;
