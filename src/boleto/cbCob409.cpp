// Bank 409 (UNIBANCO): the free field carries the due date and two slip-number digits.

#include "FixedLayoutBank.h"

class TcbBanco409 : public NamedBank {
public:
    TcbBanco409() : NamedBank("409", "UNIBANCO", BankFiles::NotAvailable) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        return Digits("{M11:{NN:10}}", ATitulo);
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        return Digits("04{VENC}{Ag:4}{DAg:1}{NN:10}{M11:{NN:10}}{M11:1{NN:10}{M11:{NN:10}}}", ATitulo);
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        AAgenciaCodigoCedente = Printed("{Ag:R4}-{DAg:1}/{Ced:6}-{DCed:1}", ATitulo);
        ANossoNumero = Printed("1/{NN:10}{DV}/{M11:1{NN:10}{DV}}", ATitulo);
        ACarteira = Printed("{Cart:L3}", ATitulo);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = Printed("{Uso|trim}", ATitulo);
    }
};

REGISTER_BANK_RULES(TcbBanco409)
