// Bank 347 (SUDAMERIS): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

const FixedLayout kLayout{
    "347",
    "SUDAMERIS",
    /* digit */ "{M11:{Cart:2}{NN:6}}",
    /* free field */ "{Ag:4}{Ced:7}{M10:{NN:13}{Ag:4}{Ced:7}}{NN:13}",
    /* agency/issuer */ "{Ag:4}.{Ced:7}.{M10:{NN:13}{Ag:4}{Ced:7}}",
    /* slip number */ "{NN:13}",
    /* portfolio */ "{Cart:L2}",
    {{{edDuplicataMercantil, "01"},
      {edDuplicataMercantialIndicacao, "01"},
      {edDuplicataServico, "08"},
      {edDuplicataServicoIndicacao, "08"},
      {edNotaSeguro, "03"},
      {edRecibo, "05"}},
     ""},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco347, kLayout)
