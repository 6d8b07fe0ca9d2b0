#include "FixedLayoutBank.h"

void EspecieRegra::Aplicar(TEspecieDocumento especie, QString& AEspecieDocumento) const
{
    for (const EspecieTexto& row : tabela)
        if (row.especie == especie) {
            AEspecieDocumento = QString::fromLatin1(row.texto);
            return;
        }
    if (outras)
        AEspecieDocumento = QString::fromLatin1(outras);
}

void UsoBancoRegra::Aplicar(const TcbTitulo& ATitulo, const BankRules& rules, QString& AUsoBanco) const
{
    if (!layout)
        return;
    if (soPreenchido && ATitulo.Cedente.ContaBancaria.UsoBanco.trimmed().isEmpty())
        return;
    AUsoBanco = ExpandLayout(layout, ATitulo, rules, LayoutUse::Printed);
}

bool NamedBank::GerarRemessa(TcbCobranca& ACobranca, QStringList& Remessa) const
{
    return GerarRemessaDoBanco(m_arquivos, *this, m_codigo, ACobranca, Remessa);
}

bool NamedBank::LerRetorno(TcbCobranca& ACobranca, const QStringList& Retorno) const
{
    return LerRetornoDoBanco(m_arquivos, *this, m_codigo, ACobranca, Retorno);
}

FixedLayoutBank::FixedLayoutBank(const FixedLayout& layout)
    : NamedBank(layout.codigo, layout.nome, layout.arquivos), m_layout(layout)
{
}

QString FixedLayoutBank::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const
{
    return Digits(Layout(ATitulo).digito, ATitulo);
}

QString FixedLayoutBank::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const
{
    return Digits(Layout(ATitulo).campoLivre, ATitulo);
}

void FixedLayoutBank::FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                     QString& ANossoNumero, QString& ACarteira,
                                     QString& AEspecieDocumento, QString& AUsoBanco) const
{
    const auto apply = [&](const char* layout, QString& target) {
        if (layout)
            target = Printed(layout, ATitulo);
    };
    const FixedLayout& layout = Layout(ATitulo);
    apply(layout.agenciaCodigoCedente, AAgenciaCodigoCedente);
    apply(layout.nossoNumero, ANossoNumero);
    apply(layout.carteira, ACarteira);
    layout.especie.Aplicar(ATitulo.EspecieDocumento, AEspecieDocumento);
    layout.usoBanco.Aplicar(ATitulo, *this, AUsoBanco);
}
