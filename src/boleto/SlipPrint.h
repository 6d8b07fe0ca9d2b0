#pragma once

// What the slip forms print their own way for a bank: its logo, the payment-place caption, the
// code box and the boxes it fills differently. Each bank's rules file gives its own
// (BankRules::Impressao); a bank without rules, or without print rules, prints the defaults.

// The slip forms: the standard one and the three told as its variants.
enum class SlipLayout { Standard, SemRegistro, Banco104, Banco021 };

// The parts of a slip, in print order.
enum SlipPart { ParteEntrega, ParteRecibo, ParteFichaRegistro, ParteCompensacao };

// The bank's logo on the standard form, and on the unregistered form where it has one there.
struct SlipLogo {
  const char* nome = nullptr;  // the short name the stand-in picture shows; null: the code
  // The logo image of each part (SlipPart); null: the part has none.
  const char* imagens[4] = {};
  int x = 0, y = 2, largura = 136, altura = 32;
  bool estica = true;             // the picture stretched to the image, else its aspect kept
  unsigned tamanhoProprio = 0;    // a bit per part (1 << SlipPart): drawn at its own size
  int xSemRegistro = -1;          // x of its images on the unregistered form; -1: none there
  bool nomeSobreLogo = false;     // the bank name stays over the logo, a mark without letters
  bool semLogoNaEntrega = false;  // the delivery receipt shows the name instead
  bool semNome = false;           // the name is emptied on every part of the standard form
  int tamanhoNome = 10;           // the name's point size where no logo shows
  bool nomeNegrito = false;       // ... and in bold (unregistered form)
};

struct SlipPrint {
  SlipLogo logo;
  // Payment-place caption; null: "Local de Pagamento (Pagável preferencialmente em qualquer
  // Agência " + the bank name + ")".
  const char* localPagamento = nullptr;
  const char* codigoBanco = nullptr;        // code box; null: the code, "-" and its check digit
  bool localPagamentoComoDigitado = false;  // the payment place is not upper-cased
  int tamanhoLocalPagamento = 8;            // its point size on the three lower parts
  bool cedenteSemAgencia = false;           // the agency/issuer box starts as the issuer code alone
  bool instrucoesPrimeiro = false;          // the slip's instructions before the standard observations
  // An unregistered slip leaves the portfolio and the discount, charged and other-additions
  // boxes empty and blanks the captions of other deductions and additions.
  bool valoresSoRegistrada = false;
  const char* especieDocumento = nullptr;  // document kind printed; null: the bank rule's
  const char* especieMoeda = "R$";
  // A portfolio printed under another name.
  const char* carteira = nullptr;
  const char* carteiraImpressa = nullptr;
};
