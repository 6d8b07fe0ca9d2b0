#include "cbBoleto5.h"

#include "SlipFill.h"

TBoleto::TBoleto() : SlipForm(QStringLiteral("TBoleto")) { BuildSlipLayout(*this, SlipLayout::Standard); }

void PrepararBoleto(TcbTitulo& ATitulo, TBoleto& AForm) { FillSlip(ATitulo, AForm, SlipLayout::Standard); }
