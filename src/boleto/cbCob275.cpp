// Bank 275 (Banco Real S.A.): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

const FixedLayout kLayout{
    "275",
    "Banco Real S.A.",
    /* digit */ "{M10:{NN:15}{Ag:4}{Ct:7}}",
    /* free field */ "{Ag:4}{Ct:7}{DCt:1}{NN:13}",
    /* agency/issuer */ "{Ag:4}/{Ct:7}-{DCt}",
    /* slip number */ "{NN:15}-{DV}",
    /* portfolio */ "{Cart:1}",
    {{}, ""},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco275, kLayout)
