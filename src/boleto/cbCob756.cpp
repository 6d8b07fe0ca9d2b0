// Bank 756 (SICOOB): slip-number digit with the weights 3, 1, 9, 7 and the instalment in the
// free field.

#include "FixedLayoutBank.h"

class TcbBanco756 : public NamedBank {
public:
    TcbBanco756() : NamedBank("756", "SICOOB", BankFiles::Empty) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        return CalcularDigitoSicoob(Digits("{Ag:4}", ATitulo), Digits("{Ced:9}{DCed:1}", ATitulo),
                                    Digits("{NN:7}", ATitulo));
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        return Digits("{Cart:1}{Ag:4}{Cart:2}{Ced|nz:6}{DCed:1}{NN:7}{DV}", ATitulo)
               + NumericField(FormatarCampo(ATitulo.Parcela, 3, true, QLatin1Char('0')), 3,
                              QStringLiteral("Parcela"));
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        AAgenciaCodigoCedente = Printed("{Ag:4}/{Ced|nz:6}{DCed}", ATitulo);
        ANossoNumero = Printed(ATitulo.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "{NN:7}-{DV}"
                                                                                      : "{NN:7}",
                               ATitulo);
        ACarteira = Printed("{Cart:1}", ATitulo);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = Printed("{Uso|trim}", ATitulo);
    }

    // Agency, client code and slip number (21 digits) weighted 3, 1, 9, 7 from the left.
    static QString CalcularDigitoSicoob(const QString& agencia, const QString& cliente,
                                        const QString& nossoNumero)
    {
        static const int pesos[4] = {3, 1, 9, 7};
        const QString digitos = agencia + cliente + nossoNumero;
        int soma = 0;
        for (qsizetype i = 0; i < digitos.size(); ++i)
            soma += DigitValue(digitos.at(i)) * pesos[i % 4];
        const int resto = soma % 11;
        return QString::number(resto > 1 ? 11 - resto : 0);
    }
};

REGISTER_BANK_RULES(TcbBanco756)
