// Bank 094 (Banco FINAXIS): fixed slip layout; remittance and return do nothing.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {.nome = "Finaxis",
                                    .imagens = {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis",
                                                "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}},
                           .codigoBanco = "094-1"};

const FixedLayout kLayout{
    "094",
    "Banco FINAXIS",
    /* digit */ "{BRAD:{Cart:2}{NN:10}}",
    /* free field */ "{Ced:12}{NN:10}{Cart:2}3",
    /* agency/issuer */ "{Ag:4}-{DAg}/{Ced:W7}-{DCed}",
    /* slip number */ "{NN@1-10:10}-{DV}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso:7}", true},
    BankFiles::Empty,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco094, kLayout)
