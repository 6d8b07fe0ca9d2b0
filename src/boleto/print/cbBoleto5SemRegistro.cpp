#include "cbBoleto5SemRegistro.h"

#include "SlipFill.h"

TBoletoSemRegistro::TBoletoSemRegistro() : SlipForm(QStringLiteral("TBoletoSemRegistro")) {
  BuildSlipLayout(*this, SlipLayout::SemRegistro);
}

void PrepararBoletoSemRegistro(TcbTitulo& ATitulo, TBoletoSemRegistro& AForm) {
  FillSlip(ATitulo, AForm, SlipLayout::SemRegistro);
}
