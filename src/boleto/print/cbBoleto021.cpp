#include "cbBoleto021.h"

#include "SlipFill.h"

TBoleto021::TBoleto021() : SlipForm(QStringLiteral("TBoleto021")) { BuildSlipLayout(*this, SlipLayout::Banco021); }

void PrepararBoleto021(TcbTitulo& ATitulo, TBoleto021& AForm) { FillSlip(ATitulo, AForm, SlipLayout::Banco021); }
