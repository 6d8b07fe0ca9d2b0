#pragma once

// The form of the unregistered slips of bank 399, and its filling routine.

#include "SlipForm.h"
#include "cbCobranca.h"

class TBoletoSemRegistro : public SlipForm {
 public:
  TBoletoSemRegistro();
};

void PrepararBoletoSemRegistro(TcbTitulo& ATitulo, TBoletoSemRegistro& AForm);
