// Bank 748 (SICREDI): the issuer code, or the account when that is zero, identifies the slip.

#include "FixedLayoutBank.h"

namespace {

// What the slip forms print the bank's own way; the unregistered form has no logo of the bank
// and shows its name in bold.
const SlipPrint kImpressao{.logo = {.nome = "Sicredi",
                                    .imagens = {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi",
                                                "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"},
                                    .tamanhoProprio = 1u << ParteRecibo,
                                    .nomeNegrito = true},
                           .codigoBanco = "748-X"};

}  // namespace

class TcbBanco748 : public NamedBank {
 public:
  TcbBanco748() : NamedBank("748", "SICREDI", BankFiles::Empty, &kImpressao) {}

  void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const override {
    StackText s;
    DigitsInto("{Ag:4}{Posto:2}", ATitulo, s);
    Identificacao(ATitulo, s);
    DigitsInto("{NN:8}", ATitulo, s);
    out.AppendNumber(Modulo11(s.View(), 9), 1);
  }

  void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const override {
    const qsizetype start = out.Size();
    out.Append(ATitulo.CobrancaRegistrada == 1 ? u'1' : u'3');
    DigitsInto("{Cart:1}", ATitulo, out);
    StackText nossoNumero;  // the slip number as stored and its digit, in nine digits
    nossoNumero.Append(QStringView(ATitulo.NossoNumero).trimmed());
    DigitoNossoNumeroEm(ATitulo, nossoNumero);
    AppendNumericField(nossoNumero.View(), 9, "NossoNumero", out);
    DigitsInto("{Ag:4}{Posto:2}", ATitulo, out);
    Identificacao(ATitulo, out);
    out.Append(u"10");
    AppendModulo11(out, start);
  }

  void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                      QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override {
    AAgenciaCodigoCedente = Printed("{Ag:4}.{Posto}.{Ced:5}", ATitulo);
    ANossoNumero = Printed("{NN@1-2:2}/{NN@3-8:6}-{DV}", ATitulo);
    ACarteira = Printed("{Cart:3}", ATitulo);
    AEspecieDocumento = QStringLiteral("DM");
    if (!ATitulo.Cedente.ContaBancaria.UsoBanco.trimmed().isEmpty()) AUsoBanco = Printed("{Uso:7}", ATitulo);
  }

 private:
  void Identificacao(const TcbTitulo& ATitulo, StackText& out) const {
    const qsizetype start = out.Size();
    DigitsInto("{Ced:5}", ATitulo, out);
    if (out.View(start) == QLatin1String("00000")) {
      out.Truncate(start);
      DigitsInto("{Ct:5}", ATitulo, out);
    }
  }
};

REGISTER_BANK_RULES(TcbBanco748)
