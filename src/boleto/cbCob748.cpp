// Bank 748 (SICREDI): the issuer code, or the account when that is zero, identifies the slip.

#include "FixedLayoutBank.h"

class TcbBanco748 : public NamedBank {
public:
    TcbBanco748() : NamedBank("748", "SICREDI", BankFiles::Empty) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        return DigitoModulo11(Digits("{Ag:4}{Posto:2}", ATitulo) + Identificacao(ATitulo)
                                  + Digits("{NN:8}", ATitulo),
                              9);
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        const QString tipo = ATitulo.CobrancaRegistrada == 1 ? QStringLiteral("1") : QStringLiteral("3");
        const QString nossoNumero = NumericField(Digits("{NN}", ATitulo).trimmed()
                                                     + ATitulo.CalcularDigitoNossoNumero(),
                                                 9, QStringLiteral("NossoNumero"));
        const QString s = tipo + Digits("{Cart:1}", ATitulo) + nossoNumero
                          + Digits("{Ag:4}{Posto:2}", ATitulo) + Identificacao(ATitulo)
                          + QStringLiteral("10");
        return s + DigitoModulo11(s, 9);
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        AAgenciaCodigoCedente = Printed("{Ag:4}.{Posto}.{Ced:5}", ATitulo);
        ANossoNumero = Printed("{NN@1-2:2}/{NN@3-8:6}-{DV}", ATitulo);
        ACarteira = Printed("{Cart:3}", ATitulo);
        AEspecieDocumento = QStringLiteral("DM");
        if (!ATitulo.Cedente.ContaBancaria.UsoBanco.trimmed().isEmpty())
            AUsoBanco = Printed("{Uso:7}", ATitulo);
    }

private:
    QString Identificacao(const TcbTitulo& ATitulo) const
    {
        const QString cedente = Digits("{Ced:5}", ATitulo);
        return cedente != QLatin1String("00000") ? cedente : Digits("{Ct:5}", ATitulo);
    }
};

REGISTER_BANK_RULES(TcbBanco748)
