// Bank 104 (Caixa Econ. Federal): issuer code of six digits and a digit, or of seven digits.

#include "FixedLayoutBank.h"

namespace {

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

} // namespace

class TcbBanco104 : public NamedBank {
public:
    TcbBanco104() : NamedBank("104", "Caixa Econ. Federal", BankFiles::Registered) {}

    QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override
    {
        return Digits("{M11:{NN:17}}", ATitulo);
    }

    QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override
    {
        const QString n = Digits("{NN:17}", ATitulo);
        const QString cedente = Digits(Sete(ATitulo) ? "{Ced:7}" : "{Ced:6}{DCed:1}", ATitulo);
        const QString s = cedente + n.mid(2, 3) + n.at(0) + n.mid(5, 3) + n.at(1) + n.mid(8, 9);
        return s + DigitoModulo11(s, 9);
    }

    void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                        QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                        QString& AUsoBanco) const override
    {
        AAgenciaCodigoCedente = Printed(Sete(ATitulo) ? "{Ag:4}/{Ced:7}-{DCed}" : "{Ag:4}/{Ced:6}-{DCed}",
                                        ATitulo);
        ANossoNumero = Printed("{NN:17}-{DV}", ATitulo);
        ACarteira = Printed("{Cart:L2}", ATitulo);
        kEspecies.Aplicar(ATitulo.EspecieDocumento, AEspecieDocumento);
        AUsoBanco = Printed("{Uso|trim}", ATitulo);
    }

private:
    static bool Sete(const TcbTitulo& ATitulo) { return ATitulo.Cedente.Cedente7posicoes; }
};

REGISTER_BANK_RULES(TcbBanco104)
