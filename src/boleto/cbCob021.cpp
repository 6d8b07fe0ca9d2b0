// Bank 021 (BANESTES): two-digit slip-number check and the ASBACE key in the free field.

#include "FixedLayoutBank.h"

class TcbBanco021 : public NamedBank {
public:
    TcbBanco021() : NamedBank("021", "BANESTES", BankFiles::NotAvailable) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        const QString nn = Digits("{NN:8}", ATitulo);
        const QString d1 = DigitoModulo11(nn, 9);
        return d1 + DigitoModulo11(nn + d1, 10);
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        const TcbContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
        const QString contaDigito = (conta.NumeroConta + conta.DigitoConta).left(11);
        const QString chave = Digits("{NN:8}", ATitulo)
                              + NumericField(contaDigito, 11, QStringLiteral("NumeroConta"))
                              + QStringLiteral("4021");
        return chave + DuploDigitoAsbace(chave);
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        AAgenciaCodigoCedente = Printed("{Ag:4}/{Ced:11}-{DCed}", ATitulo);
        ANossoNumero = Printed("{NN:8}-{DV}", ATitulo);
        ACarteira = Printed("{Cart:2}", ATitulo);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = Printed("{Uso|trim}", ATitulo);
    }

    static QString DuploDigitoAsbace(const QString& chave)
    {
        int primeiro = PrimeiroDigitoAsbace(chave);
        const int segundo = SegundoDigitoAsbace(chave, primeiro);
        return QString::number(primeiro) + QString::number(segundo);
    }

    // Weights 2, 1, 2, 1, ... from the right; products above 9 lose 9.
    static int PrimeiroDigitoAsbace(const QString& chave)
    {
        int soma = 0;
        int peso = 2;
        for (qsizetype i = chave.size() - 1; i >= 0; --i) {
            int produto = DigitValue(chave.at(i)) * peso;
            if (produto > 9)
                produto -= 9;
            soma += produto;
            peso = peso == 2 ? 1 : 2;
        }
        return soma % 10 == 0 ? 0 : 10 - soma % 10;
    }

    // A remainder of 1 raises the first digit (9 becomes 0) and starts again.
    static int SegundoDigitoAsbace(const QString& chave, int& primeiro)
    {
        for (;;) {
            const int resto = DigitoModulo11(chave + QString::number(primeiro), 7, true).toInt();
            if (resto != 1)
                return resto == 0 ? 0 : 11 - resto;
            primeiro = (primeiro + 1) % 10;
        }
    }
};

REGISTER_BANK_RULES(TcbBanco021)
