// Bank 341 (Banco Itaú S.A.): fixed slip layout; CNAB 400 files through the registered writer.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{
    .logo = {.nome = "Itaú",
             .imagens = {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"},
             .tamanhoProprio = 0xF},
    .localPagamento = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)",
    .valoresSoRegistrada = true};

const FixedLayout kLayout{
    "341",
    "Banco Itaú S.A.",
    /* digit */ "{M10:{Ag:4}{Ct:5}{Cart:3}{NN:8}}",
    /* free field */ "{Cart:3}{NN:8}{M10:{Ag:4}{Ct:5}{Cart:3}{NN:8}}{Ag:4}{Ct:5}{M10:{Ag:4}{Ct:5}}000",
    /* agency/issuer */ "{Ag:4}/{Ced:5}-{DCed}",
    /* slip number */ "{Cart:3}/{NN:8}-{DV}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::Registered,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco341, kLayout)
