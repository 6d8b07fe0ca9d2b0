// Bank 479 (Bank Boston): fixed slip layout; no remittance or return files.

#include "FixedLayoutBank.h"

namespace {

const FixedLayout kLayout{
    "479",
    "Bank Boston",
    /* digit */ "{M11:{NN:8}}",
    /* free field */ "{Ced:9}{NN:14}{OWN}8",
    /* agency/issuer */ "{Ag}/{Ced}",
    /* slip number */ "{NN:R14}-{DV}",
    /* portfolio */ "{Cart:L3}",
    {{}, "DM"},
    {"{Uso|trim}"},
    BankFiles::NotAvailable,
};

}  // namespace

FIXED_LAYOUT_BANK(TcbBanco479, kLayout)
