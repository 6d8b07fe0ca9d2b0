// Bank 756 (SICOOB): slip-number digit with the weights 3, 1, 9, 7 and the instalment in the
// free field.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {.nome = "Sicoob",
                                    .imagens = {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob",
                                                "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}}};

const FixedLayout kLayout{
    "756",
    "SICOOB",
    /* digit */ "{SICOOB:{Ag:4}{Ced:9}{DCed:1}{NN:7}}",
    /* free field */ "{Cart:1}{Ag:4}{Cart:2}{Ced|nz:6}{DCed:1}{NN:7}{DV}{Parcela:P3}",
    /* agency/issuer */ "{Ag:4}/{Ced|nz:6}{DCed}",
    /* slip number */ "{NN:7}{DVP}",
    /* portfolio */ "{Cart:1}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::Empty,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco756, kLayout)
