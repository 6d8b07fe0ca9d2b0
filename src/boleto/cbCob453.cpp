// Bank 453 (BANCO RURAL): contract-based slip number with a weighted modulo-10 digit.

#include "FixedLayoutBank.h"

namespace {

const FixedLayout kLayout{
    "453",
    "BANCO RURAL",
    /* digit */ "{P10C:{Ag:4}{TipoContrato:2}{NumContrato:7}{DigContrato:1}{NN:7}}",
    /* free field */ "0{Ag:3}{TipoContrato:2}{NumContrato:7}{DigContrato:1}{NN:7}{DV}000",
    /* agency/issuer */ "{Ag:4} {TipoConta:2}.{Ct:7}-{DCt}",
    /* slip number */ "{NN:7}-{DV}",
    /* portfolio */ "CV",
    {{}, "DM"},
    {"{Uso:10}"},
    BankFiles::NotAvailable,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco453, kLayout)
