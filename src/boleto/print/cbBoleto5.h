#pragma once

// The standard slip form, for every bank but the three below, and its filling routine.

#include "SlipForm.h"
#include "cbCobranca.h"

class TBoleto : public SlipForm {
 public:
  TBoleto();
};

void PrepararBoleto(TcbTitulo& ATitulo, TBoleto& AForm);
