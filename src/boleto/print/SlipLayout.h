#pragma once

// The layouts of the four slip forms: the standard form and the three forms told as its
// variants (unregistered collection of bank 399, bank 104, bank 021).

#include "SlipForm.h"

enum class SlipLayout { Standard, SemRegistro, Banco104, Banco021 };

void BuildSlipLayout(SlipForm& form, SlipLayout layout);

// The bank codes with a logo image in the standard form, and the image name of each part
// (delivery receipt, payer's receipt, registration sheet, clearing slip; empty: none).
struct SlipLogo {
    const char* bank;
    const char* parts[4];
};
const std::vector<SlipLogo>& StandardLogos();
