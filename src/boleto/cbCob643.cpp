// Bank 643 (Banco Pine S/A): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{
    .logo = {.nome = "Pine",
             .imagens = {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}}};

const FixedLayout kLayout{
    "643",
    "Banco Pine S/A",
    /* digit */ "{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* free field */ "{Ag:4}{Cart:3}{Conv:7}{NN:10}{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* agency/issuer */ "{Ag:4}/{Ced:7}",
    /* slip number */ "{Ag:4}/{Cart:3}/{NN:10}{DV}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco643, kLayout)
