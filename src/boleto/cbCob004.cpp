// Bank 004 (BANCO DO NORDESTE): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {.tamanhoNome = 8}};

const FixedLayout kLayout{
    "004",
    "BANCO DO NORDESTE",
    /* digit */ "{M11:{NN:7}}",
    /* free field */ "{Ag:4}{Ct:7}{DCt:1}{NN:7}{DV}{Cart:2}000",
    /* agency/issuer */ "{Ag:4}-{DAg}/{Ced:7}-{DCed}",
    /* slip number */ "{NN:7}-{DV}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco004, kLayout)
