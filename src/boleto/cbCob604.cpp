// Bank 604 (BANCO INDUSTRIAL DO BRASIL): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {.nome = "Industrial",
                                    .imagens = {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial",
                                                "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}}};

const FixedLayout kLayout{
    "604",
    "BANCO INDUSTRIAL DO BRASIL",
    /* digit */ "{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* free field */ "{Ag:4}{Cart:3}{Conv:7}{NN:10}{M10:{Ag:4}{Cart:3}{NN:10}}",
    /* agency/issuer */ "{Ag:4}{DAg:1}/{Ced:8}{DCed:1}",
    /* slip number */ "{Ag:4}{DAg:1}/{Cart:3}/{NN:10}-{DV}",
    /* portfolio */ "{Cart:3}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco604, kLayout)
