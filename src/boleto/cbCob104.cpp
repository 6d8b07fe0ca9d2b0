// Bank 104 (Caixa Econ. Federal): issuer code of six digits and a digit, or of seven digits.

#include "FixedLayoutBank.h"

namespace {

// Composes the slip-number digit, bar code free field and printed texts of bank 104 from short
// templates. The {DV} of the printed number comes back through DigitoNossoNumeroEm, so both work
// on the same 17 positions. One issuer flag, read by Sete, sets the width of the issuer code in
// the free field and in print alike. The table here turns the document kind into its printed
// abbreviation.
const EspecieRegra kEspecies{{{edApoliceSeguro, "AP"},
                              {edCheque, "CH"},
                              {edDuplicataMercantil, "DM"},
                              {edDuplicataMercantialIndicacao, "DMI"},
                              {edDuplicataRural, "DR"},
                              {edDuplicataServico, "DS"},
                              {edDuplicataServicoIndicacao, "DSI"},
                              {edFatura, "FAT"},
                              {edLetraCambio, "LC"},
                              {edMensalidadeEscolar, "ME"},
                              {edTriplicataMercantil, "TM"},
                              {edNotaCreditoComercial, "NCC"},
                              {edNotaCreditoExportacao, "NCE"},
                              {edNotaCreditoIndustrial, "NCI"},
                              {edNotaCreditoRural, "NCR"},
                              {edNotaDebito, "ND"},
                              {edNotaPromissoria, "NP"},
                              {edNotaPromissoriaRural, "NPR"},
                              {edNotaSeguro, "NS"},
                              {edParcelaConsorcio, "PC"},
                              {edRecibo, "RC"},
                              {edTriplicataServico, "TS"}},
                             ""};

// What the slip forms print the bank's own way.
const SlipPrint kImpressao{.logo = {.nome = "CAIXA"}};

}  // namespace

class TcbBanco104 : public NamedBank {
 public:
  TcbBanco104() : NamedBank("104", "Caixa Econ. Federal", BankFiles::Registered, &kImpressao) {}

  // Its slips print on a form of their own (cbBoleto104).
  SlipLayout FormularioBoleto(int) const override { return SlipLayout::Banco104; }

  void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const override {
    DigitsInto("{M11:{NN:17}}", ATitulo, out);
  }

  // Builds 25 characters: seven for the issuer, the seventeen of the slip number rearranged, and a
  // check digit. out may already hold text, so start marks where the free field begins.
  void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const override {
    StackText n;
    DigitsInto("{NN:17}", ATitulo, n);
    const qsizetype start = out.Size();
    DigitsInto(Sete(ATitulo) ? "{Ced:7}" : "{Ced:6}{DCed:1}", ATitulo, out);
    // Slip number 14123456789012345 goes out as 123, 1, 456, 4, 789012345. The fixed positions
    // rely on {NN:17} having filled n to seventeen characters.
    out.Append(n.View(2).first(3));
    out.Append(n.At(0));
    out.Append(n.View(5).first(3));
    out.Append(n.At(1));
    out.Append(n.View(8).first(9));
    AppendModulo11(out, start);
  }

  void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                      QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
    AAgenciaCodigoCedente = Printed(Sete(ATitulo) ? "{Ag:4}/{Ced:7}-{DCed}" : "{Ag:4}/{Ced:6}-{DCed}", ATitulo);
    ANossoNumero = Printed("{NN:17}-{DV}", ATitulo);
    // Blank-filled on the right: portfolio 1 prints as "1 ", not "01".
    ACarteira = Printed("{Cart:L2}", ATitulo);
    kEspecies.Aplicar(ATitulo.EspecieDocumento, AEspecieDocumento);
    AUsoBanco = Printed("{Uso|trim}", ATitulo);
  }

 private:
  // Goes by the flag, not the code's length: when set, 123456 becomes 0123456 and the free field
  // carries no issuer digit.
  static bool Sete(const TcbTitulo& ATitulo) { return ATitulo.Cedente.Cedente7posicoes; }
};

REGISTER_BANK_RULES(TcbBanco104)
