// Bank 033 (Santander): a slip number of more than seven characters takes the twelve-digit
// form, else the seven-digit one.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way: its logo, but its name on the delivery
// receipt; portfolio 101 is printed as RCR.
const SlipPrint kImpressao{.logo = {.nome = "Santander",
                                    .imagens = {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander",
                                                "imgNomeBancoSantander2", "imgNomeBancoSantander3"},
                                    .semLogoNaEntrega = true,
                                    .tamanhoNome = 15},
                           .carteira = "101",
                           .carteiraImpressa = "RCR"};

}  // namespace

class TcbBanco033 : public NamedBank {
 public:
  TcbBanco033() : NamedBank("033", "Santander", BankFiles::NotAvailable, &kImpressao) {}

  void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const override {
    DigitsInto(Longo(ATitulo) ? "{M11:{NN:12}}" : "{M11:{NN:7}}", ATitulo, out);
  }

  void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const override {
    DigitsInto(Longo(ATitulo) ? "9{Ced:7}{NN:12}{DV}0{Cart:3}" : "9{Ced:7}00000{NN:7}{DV}0{Cart:3}", ATitulo, out);
  }

  void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                      QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
    AAgenciaCodigoCedente =
        Printed(ATitulo.Cedente.CodigoCedente.size() > 7 ? "{Ag:4}/{Ced:9}" : "{Ag:4}/{Ced:7}", ATitulo);
    ANossoNumero = Printed(Longo(ATitulo) ? "{NN:12}-{DV}" : "{NN:7}-{DV}", ATitulo);
    ACarteira = Printed("{Cart:3}", ATitulo);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = Printed("{Uso|trim}", ATitulo);
  }

 private:
  static bool Longo(const TcbTitulo& ATitulo) { return ATitulo.NossoNumero.size() > 7; }
};

REGISTER_BANK_RULES(TcbBanco033)
