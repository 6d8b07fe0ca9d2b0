// Bank 356 (Banco Real ABN AMRO): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{
    .logo = {.nome = "Banco Real",
             .imagens = {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"},
             .xSemRegistro = 0,
             .nomeSobreLogo = true}};

const FixedLayout kLayout{
    "356",
    "Banco Real ABN AMRO",
    /* digit */ "{M10:{NN:15}{Ag:4}{Ct:7}}",
    /* free field */ "{Ag:4}{Ct:7}{M10:{NN:13}{Ag:4}{Ct:7}}{NN:13}",
    /* agency/issuer */ "{Ag:4}/{Ct:7}-{M10:{NN:7}{Ag:4}{Ct:7}}",
    /* slip number */ "{NN:7}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco356, kLayout)
