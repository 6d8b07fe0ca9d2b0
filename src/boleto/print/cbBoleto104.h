#pragma once

// The form of bank 104, and its filling routine.

#include "SlipForm.h"
#include "cbCobranca.h"

class TBoleto104 : public SlipForm {
 public:
  TBoleto104();
};

void PrepararBoleto104(TcbTitulo& ATitulo, TBoleto104& AForm);
