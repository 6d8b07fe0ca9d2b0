// Bank 021 (BANESTES): two-digit slip-number check; the free field is the ASBACE key and its
// two digits (kept in the slip's ChaveASBACE by the bar code composition).

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {.nome = "Banestes"}};

const FixedLayout kLayout{
    "021",
    "BANESTES",
    /* digit */ "{M11:{NN:8}}{M11/10:{NN:8}{M11:{NN:8}}}",
    /* free field */ "{NN:8}{CtDCt@1-11:11}4021{ASBACE:{NN:8}{CtDCt@1-11:11}4021}",
    /* agency/issuer */ "{Ag:4}/{Ced:11}-{DCed}",
    /* slip number */ "{NN:8}-{DV}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

}  // namespace

// Its slips print on a form of their own (cbBoleto021).
class TcbBanco021 : public FixedLayoutBank {
 public:
  TcbBanco021() : FixedLayoutBank(kLayout) {}

  SlipLayout FormularioBoleto(int) const override { return SlipLayout::Banco021; }
};

REGISTER_BANK_RULES(TcbBanco021)
