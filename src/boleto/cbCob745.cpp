// Bank 745 (CITIBANK): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

const FixedLayout kLayout{
    "745",
    "CITIBANK",
    /* digit */ "{M11:{NN:11}}",
    /* free field */ "3{Cart:3}{Conv|trim:9}{NN:11}{M11:{NN:11}}",
    /* agency/issuer */ "{Ag:4}/{Conv|trim:9}",
    /* slip number */ "{NN:10}-{DV}",
    /* portfolio */ nullptr,
    {{{edDuplicataMercantil, "DM"}, {edDuplicataMercantialIndicacao, "DMI"}}, nullptr},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco745, kLayout)
