#include "cbBoleto104.h"

#include "SlipFill.h"

TBoleto104::TBoleto104() : SlipForm(QStringLiteral("TBoleto104")) { BuildSlipLayout(*this, SlipLayout::Banco104); }

void PrepararBoleto104(TcbTitulo& ATitulo, TBoleto104& AForm) { FillSlip(ATitulo, AForm, SlipLayout::Banco104); }
