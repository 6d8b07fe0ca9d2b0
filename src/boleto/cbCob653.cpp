// Bank 653 (Banco Indusval S. A. - Voiter): fixed slip layout; CNAB 400 files through the registered writer.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {.nome = "Voiter",
                                    .imagens = {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter",
                                                "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}}};

const FixedLayout kLayout{
    "653",
    "Banco Indusval S. A. - Voiter",
    /* digit */ "{M10:{NN:8}}",
    /* free field */ "30000{NN:8}{EmpBanco:8}0000",
    /* agency/issuer */ "{Ag:4}/{Ced:9}-{DCed}",
    /* slip number */ "{NN:8}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::Registered,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco653, kLayout)
