// Bank 001 (Banco do Brasil SA): the slip number has 17 digits under a seven-digit agreement,
// else 11.

#include "FixedLayoutBank.h"

class TcbBanco001 : public NamedBank {
public:
    TcbBanco001() : NamedBank("001", "Banco do Brasil SA", BankFiles::NotAvailable) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        return Digits(Convenio7(ATitulo) ? "{M11:{NN:17}}" : "{M11:{NN:11}}", ATitulo);
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        return Digits(Convenio7(ATitulo) ? "000000{NN:17}{Cart:2}" : "{NN:11}{Ag:4}{Ced:8}{Cart:2}",
                      ATitulo);
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        AAgenciaCodigoCedente = Printed("{Ag:4}-{DAg}/{Ced:8}-{DCed}", ATitulo);
        ANossoNumero = Printed(Convenio7(ATitulo) ? "{NN:17}" : "{NN:11}", ATitulo);
        if (ATitulo.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
            ANossoNumero += Printed("-{DV}", ATitulo);
        ACarteira = Printed("{Cart:2}", ATitulo);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = Printed("{Uso|trim}", ATitulo);
    }

private:
    static bool Convenio7(const TcbTitulo& ATitulo) { return ATitulo.Cedente.CodigoConvenio.size() == 7; }
};

REGISTER_BANK_RULES(TcbBanco001)
