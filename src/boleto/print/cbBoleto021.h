#pragma once

// The form of bank 021, with the ASBACE key, and its filling routine.

#include "SlipForm.h"
#include "cbCobranca.h"

class TBoleto021 : public SlipForm {
 public:
  TBoleto021();
};

void PrepararBoleto021(TcbTitulo& ATitulo, TBoleto021& AForm);
