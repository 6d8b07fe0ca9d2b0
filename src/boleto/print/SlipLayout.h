#pragma once

// The layouts of the four slip forms: the standard form and the three forms told as its
// variants (unregistered collection of bank 399, bank 104, bank 021).

#include "SlipForm.h"
#include "SlipPrint.h"

// Builds the form; the bank logos of the standard and the unregistered form are those the
// registered banks' print rules give (SlipPrint::logo).
void BuildSlipLayout(SlipForm& form, SlipLayout layout);
