// Bank 237 (BRADESCO S.A.): layouts switched by the correspondent bank.

#include "FixedLayoutBank.h"

class TcbBanco237 : public NamedBank {
public:
    TcbBanco237() : NamedBank("237", "BRADESCO S.A.", BankFiles::Empty) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        const QString corr = Correspondente(ATitulo);
        if (corr == QLatin1String("320"))
            return Digits("{BRAD:{Cart:2}{AgCorr:2}{NN:9}}", ATitulo);
        if (corr == QLatin1String("422"))
            return Digits("{BRAD:{Cart:2}{YY}{NN:8}{S11:{NN:8}}}", ATitulo);
        return Digits("{BRAD:{Cart:2}{NN:11}}", ATitulo);
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        const QString corr = Correspondente(ATitulo);
        if (corr == QLatin1String("229") || corr == QLatin1String("707"))
            return Digits("{Ag:4}{Cart:2}{NN:11}{Ced:7}0", ATitulo);
        if (corr == QLatin1String("422"))
            return Digits("{Ag:4}{Cart:2}{YY}{NN:8}{S11:{NN:8}}{Ct:7}0", ATitulo);
        return Digits("{Ag:4}{Cart:2}{NN:11}{Ct:7}0", ATitulo);
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        const QString corr = Correspondente(ATitulo);
        const QString uso = ATitulo.Cedente.ContaBancaria.UsoBanco;
        AAgenciaCodigoCedente = Printed("{Ag:4}-{DAg}/{Ced:W7}-{DCed}", ATitulo);
        AEspecieDocumento = QStringLiteral("DM");
        if (corr.isEmpty() && ATitulo.Cedente.ContaBancaria.NossoNumeroRegraPadrao == 1) {
            ANossoNumero = Printed("{Cart:3}/{NN@1-4:4}/{NN:7}-{DV}", ATitulo);
            ACarteira = Printed("{Cart:3}", ATitulo);
            if (!uso.trimmed().isEmpty())
                AUsoBanco = Printed("{Uso:7}", ATitulo);
        } else if (corr == QLatin1String("422")) {
            ANossoNumero = Printed("{Cart:2}/{YY}{NN:8}{S11:{NN}}-{DV}", ATitulo);
            ACarteira = Printed("{Cart:2}", ATitulo);
            AUsoBanco = uso.trimmed().isEmpty() ? QStringLiteral("CIP130") : uso.trimmed();
        } else {
            ANossoNumero = Printed("{Cart:2}/{NN:11}-{DV}", ATitulo);
            ACarteira = Printed("{Cart:2}", ATitulo);
            AUsoBanco = uso;
        }
    }

private:
    static QString Correspondente(const TcbTitulo& ATitulo)
    {
        return ATitulo.Cedente.ContaBancaria.BancoCorrespondente.trimmed();
    }
};

REGISTER_BANK_RULES(TcbBanco237)
