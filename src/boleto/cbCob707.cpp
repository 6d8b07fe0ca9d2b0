// Bank 707 (DAYCOVAL): fixed slip layout; remittance and return do nothing.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{
    .logo = {.nome = "Daycoval",
             .imagens = {nullptr, "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"},
             .semNome = true}};

const FixedLayout kLayout{
    "707",
    "DAYCOVAL",
    /* digit */ "{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* free field */ "{Ag:4}{Cart:3}{Conv:7}{NN:10}{OWN}",
    /* agency/issuer */ "{Ag:4}-{DAg}/{Ced:7}-{DCed}",
    /* slip number */ "{Ag:4}{DAg}/{Cart:3}/{NN:10}-{DV}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso}"},
    BankFiles::Empty,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco707, kLayout)
