#pragma once

// The filling routine shared by the four slip forms: writes one slip into a form of the given
// layout (bank texts, instruction lines, report title, the four parts, logos, digitable line
// and bar code).

#include "SlipLayout.h"
#include "cbCobranca.h"

void FillSlip(TcbTitulo& ATitulo, SlipForm& AForm, SlipLayout layout);

// Amount in a box ("#,##0.00") and date ("dd/mm/yyyy") with the process's format settings;
// a null date prints empty.
QString SlipAmount(const Currency& value);
QString SlipDate(const QDate& date);
