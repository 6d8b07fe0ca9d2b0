// Bank 453 (BANCO RURAL): contract-based slip number with a weighted modulo-10 digit.

#include "FixedLayoutBank.h"

class TcbBanco453 : public NamedBank {
public:
    TcbBanco453() : NamedBank("453", "BANCO RURAL", BankFiles::NotAvailable) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        const int s = DigitoModulo10Pesos(
                          Digits("{Ag:4}{TipoContrato:2}{NumContrato:7}{DigContrato:1}{NN:7}", ATitulo))
                          .toInt();
        return QString::number((10 - s) % 10);
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        return Digits("0{Ag:3}{TipoContrato:2}{NumContrato:7}{DigContrato:1}{NN:7}{DV}000", ATitulo);
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        AAgenciaCodigoCedente = Printed("{Ag:4} {TipoConta:2}.{Ct:7}-{DCt}", ATitulo);
        ANossoNumero = Printed("{NN:7}-{DV}", ATitulo);
        ACarteira = QStringLiteral("CV");
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = Printed("{Uso:10}", ATitulo);
    }
};

REGISTER_BANK_RULES(TcbBanco453)
