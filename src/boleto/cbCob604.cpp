// Bank 604 (BANCO INDUSTRIAL DO BRASIL): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

const FixedLayout kLayout{
    "604",
    "BANCO INDUSTRIAL DO BRASIL",
    /* digit */ "{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* free field */ "{Ag:4}{Cart:3}{Conv:7}{NN:10}{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* agency/issuer */ "{Ag:4}{DAg:1}/{Ced:8}{DCed:1}",
    /* slip number */ "{Ag:4}{DAg:1}/{Cart:3}/{NN:10}-{DV}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
};

} // namespace

FIXED_LAYOUT_BANK(TcbBanco604, kLayout)
