#include "BankRules.h"

#include <QHash>

namespace {

QHash<QString, BankRulesFactory>& Classes()
{
    static QHash<QString, BankRulesFactory> classes;
    return classes;
}

QHash<QString, BankFileRoutines>& FileRoutines()
{
    static QHash<QString, BankFileRoutines> routines;
    return routines;
}

} // namespace

QString BankRules::GetNomeBanco() const { throw MissingOperation{}; }

QString BankRules::CalcularDigitoNossoNumero(const TcbTitulo&) const { throw MissingOperation{}; }

QString BankRules::GetCampoLivreCodigoBarra(const TcbTitulo&) const { throw MissingOperation{}; }

void BankRules::FormatarBoleto(const TcbTitulo&, QString&, QString&, QString&, QString&,
                               QString&) const
{
    throw MissingOperation{};
}

bool BankRules::GerarRemessa(TcbCobranca&, QStringList&) const { throw MissingOperation{}; }

bool BankRules::LerRetorno(TcbCobranca&, const QStringList&) const { throw MissingOperation{}; }

bool RegisterBankRules(const char* className, BankRulesFactory factory)
{
    Classes().insert(QString::fromLatin1(className), factory);
    return true;
}

std::unique_ptr<BankRules> CreateBankRules(const QString& className)
{
    const BankRulesFactory factory = Classes().value(className);
    return factory ? factory() : nullptr;
}

std::unique_ptr<BankRules> ObterRegrasBanco(const QString& codigoBanco, const QString& semClasse)
{
    const QString codigo = FormatarCampo(codigoBanco, 3);
    std::unique_ptr<BankRules> rules = CreateBankRules(QStringLiteral("TcbBanco") + codigo);
    if (!rules)
        throw SlipError(semClasse.arg(codigo));
    return rules;
}

QString CodigoBancoRegras(const TcbTitulo& ATitulo)
{
    const QString codigo = FormatarCampo(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
    return codigo == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

void FormatarTextosBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                          QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                          QString& AUsoBanco)
{
    const std::unique_ptr<BankRules> rules =
        CreateBankRules(QStringLiteral("TcbBanco") + CodigoBancoRegras(ATitulo));
    if (!rules)
        return;
    try {
        rules->FormatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                              AEspecieDocumento, AUsoBanco);
    } catch (const BankRules::MissingOperation&) {
    }
}

bool RegisterBankFileRoutines(const QString& codigoBanco, BankFileRoutines routines)
{
    FileRoutines().insert(FormatarCampo(codigoBanco, 3), std::move(routines));
    return true;
}

const BankFileRoutines* FindBankFileRoutines(const QString& codigoBanco)
{
    const auto it = FileRoutines().constFind(FormatarCampo(codigoBanco, 3));
    return it == FileRoutines().cend() ? nullptr : &it.value();
}

bool GerarRemessaDoBanco(BankFiles kind, const BankRules& rules, const QString& codigo,
                         TcbCobranca& ACobranca, QStringList& Remessa)
{
    if (kind == BankFiles::Empty)
        return false;
    if (kind == BankFiles::Registered) {
        const BankFileRoutines* routines = FindBankFileRoutines(codigo);
        if (routines && routines->GerarRemessa)
            return routines->GerarRemessa(ACobranca, Remessa);
    }
    throw SlipError(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                        .arg(codigo, rules.GetNomeBanco()));
}

bool LerRetornoDoBanco(BankFiles kind, const BankRules& rules, const QString& codigo,
                       TcbCobranca& ACobranca, const QStringList& Retorno)
{
    if (kind == BankFiles::Empty)
        return false;
    if (kind == BankFiles::Registered) {
        const BankFileRoutines* routines = FindBankFileRoutines(codigo);
        if (routines && routines->LerRetorno)
            return routines->LerRetorno(ACobranca, Retorno);
    }
    throw SlipError(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                        .arg(codigo, rules.GetNomeBanco()));
}
