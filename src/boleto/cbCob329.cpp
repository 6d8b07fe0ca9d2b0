// Bank 329 (QI SCD): fixed slip layout; remittance and return do nothing.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{
    .logo = {.nome = "QI",
             .imagens = {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    .localPagamento = "Local de Pagamento",
    .codigoBanco = "329-8",
    .instrucoesPrimeiro = true};

const FixedLayout kLayout{
    "329",
    "QI SCD",
    /* digit */ "{BRAD:{Cart:2}{NN:11}}",
    /* free field */ "{Ag:4}{Cart:2}{NN:11}{Ct:7}0",
    /* agency/issuer */ "{Ag:4}/{Ced:W7}-{DCed}",
    /* slip number */ "{NN@1-11:11}-{DV}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso:7}", true},
    BankFiles::Empty,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco329, kLayout)
