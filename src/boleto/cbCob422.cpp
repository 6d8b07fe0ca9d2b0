// Bank 422 (Banco Safra): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

const FixedLayout kLayout{
    "422",
    "Banco Safra",
    /* digit */ "{S11:{NN:8}}",
    /* free field */ "7{Ag:5}{Ct:8}{DCed:1}{NN:8}{DV}2",
    /* agency/issuer */ "{Ag:5}/{Ced:8}-{DCed:1}",
    /* slip number */ "{NN:8}-{DV}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco422, kLayout)
