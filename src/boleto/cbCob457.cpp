// Bank 457 (UY3): fixed slip layout; remittance and return do nothing.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{
    .logo = {.nome = "UY3",
             .imagens = {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}}};

const FixedLayout kLayout{
    "457",
    "UY3",
    /* digit */ "{BRAD:{Cart:2}{NN:11}}",
    /* free field */ "{Ag:4}{Cart:2}{NN:11}{Ct:7}0",
    /* agency/issuer */ "{Ag:4}-{DAg}/{Ced:W7}-{DCed}",
    /* slip number */ "{Cart:2}/{NN:11}-{DV}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso}"},
    BankFiles::Empty,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco457, kLayout)
