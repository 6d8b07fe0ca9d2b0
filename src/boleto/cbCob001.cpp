// Bank 001 (Banco do Brasil SA): the slip number has 17 digits under a seven-digit agreement,
// else 11.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {}, .localPagamento = "Local de Pagamento", .tamanhoLocalPagamento = 7};

const FixedLayout kConvenio7{
    "001",
    "Banco do Brasil SA",
    /* digit */ "{M11:{NN:17}}",
    /* free field */ "000000{NN:17}{Cart:2}",
    /* agency/issuer */ "{Ag:4}-{DAg}/{Ced:8}-{DCed}",
    /* slip number */ "{NN:17}{DVP}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

const FixedLayout kOutrosConvenios{
    "001",
    "Banco do Brasil SA",
    /* digit */ "{M11:{NN:11}}",
    /* free field */ "{NN:11}{Ag:4}{Ced:8}{Cart:2}",
    /* agency/issuer */ "{Ag:4}-{DAg}/{Ced:8}-{DCed}",
    /* slip number */ "{NN:11}{DVP}",
    /* portfolio */ "{Cart:2}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

}  // namespace

class TcbBanco001 : public FixedLayoutBank {
 public:
  TcbBanco001() : FixedLayoutBank(kConvenio7) {}

 protected:
  const FixedLayout& Layout(const TcbTitulo& ATitulo) const override {
    return ATitulo.Cedente.CodigoConvenio.size() == 7 ? kConvenio7 : kOutrosConvenios;
  }
};

REGISTER_BANK_RULES(TcbBanco001)
