// Bank 409 (UNIBANCO): the free field carries the due date and two slip-number digits.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {},
                           .localPagamento = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.",
                           .localPagamentoComoDigitado = true};

const FixedLayout kLayout{
    "409",
    "UNIBANCO",
    /* digit */ "{M11:{NN:10}}",
    /* free field */ "04{VENC}{Ag:4}{DAg:1}{NN:10}{M11:{NN:10}}{M11:1{NN:10}{M11:{NN:10}}}",
    /* agency/issuer */ "{Ag:R4}-{DAg:1}/{Ced:6}-{DCed:1}",
    /* slip number */ "1/{NN:10}{DV}/{M11:1{NN:10}{DV}}",
    /* portfolio */ "{Cart:L3}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
    &kImpressao,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco409, kLayout)
