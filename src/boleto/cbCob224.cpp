// Bank 224 (BANCO FIBRA): fixed slip layout; remittance and return do nothing.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{
    .logo = {.nome = "Fibra",
             .imagens = {nullptr, "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"},
             .semNome = true}};

const FixedLayout kLayout{
    "224",
    "BANCO FIBRA",
    /* digit */ "{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* free field */ "{Ag:4}{Cart:3}{Conv:7}{NN:10}{OWN}",
    /* agency/issuer */ "{Ag:4}/{Ced:9}{DCed}",
    /* slip number */ "{Ag:4}/{Cart:3}/{NN:10}-{DV}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso}"},
    BankFiles::Empty,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco224, kLayout)
