#include "BankRules.h"

#include <QHash>

#include <array>
#include <atomic>
#include <deque>
#include <mutex>

namespace {

// Shared rule instances by bank code (000 to 999), made on first use. A class registered
// again for a code takes over from the next use; the instances made before stay alive.
std::mutex sharedMutex;
std::array<std::atomic<const BankRules*>, 1000> sharedRules{};
std::deque<std::unique_ptr<BankRules>>& SharedInstances() {
  static std::deque<std::unique_ptr<BankRules>> instances;
  return instances;
}

int CodeIndex(QStringView codigo) {
  if (codigo.size() != 3) return -1;
  int index = 0;
  for (const QChar c : codigo) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    index = index * 10 + (c.unicode() - '0');
  }
  return index;
}

QHash<QString, BankRulesFactory>& Classes() {
  static QHash<QString, BankRulesFactory> classes;
  return classes;
}

QHash<QString, BankFileRoutines>& FileRoutines() {
  static QHash<QString, BankFileRoutines> routines;
  return routines;
}

}  // namespace

QString BankRules::GetNomeBanco() const { throw MissingOperation{}; }

QString BankRules::CalcularDigitoNossoNumero(const TcbTitulo&) const { throw MissingOperation{}; }

QString BankRules::GetCampoLivreCodigoBarra(const TcbTitulo&) const { throw MissingOperation{}; }

void BankRules::FormatarBoleto(const TcbTitulo&, QString&, QString&, QString&, QString&, QString&) const {
  throw MissingOperation{};
}

bool BankRules::GerarRemessa(TcbCobranca&, QStringList&) const { throw MissingOperation{}; }

bool BankRules::LerRetorno(TcbCobranca&, const QStringList&) const { throw MissingOperation{}; }

void BankRules::DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const {
  out.Append(CalcularDigitoNossoNumero(ATitulo));
}

void BankRules::CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const {
  out.Append(GetCampoLivreCodigoBarra(ATitulo));
}

const SlipPrint& BankRules::Impressao() const {
  static const SlipPrint padrao;
  return padrao;
}

SlipLayout BankRules::FormularioBoleto(int) const { return SlipLayout::Standard; }

QString BankRules::LegendaLocalPagamento(const TcbTitulo&, const QString& nomeBanco) const {
  if (const char* legenda = Impressao().localPagamento) return QString::fromUtf8(legenda);
  return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + nomeBanco +
         QLatin1Char(')');
}

QString BankRules::CodigoBancoImpresso(const TcbTitulo& ATitulo) const {
  if (const char* codigo = Impressao().codigoBanco) return QString::fromLatin1(codigo);
  const TcbBanco& banco = ATitulo.Cedente.ContaBancaria.Banco;
  return banco.Codigo() + QLatin1Char('-') + banco.Digito();
}

bool RegisterBankRules(const char* className, BankRulesFactory factory) {
  const QString name = QString::fromLatin1(className);
  Classes().insert(name, factory);
  if (name.startsWith(QLatin1String("TcbBanco"))) {
    const int index = CodeIndex(QStringView(name).sliced(8));
    if (index >= 0) sharedRules[size_t(index)].store(nullptr);
  }
  return true;
}

const BankRules* RegrasCompartilhadas(const QString& codigo) {
  const int index = CodeIndex(codigo);
  if (index < 0) return nullptr;
  if (const BankRules* rules = sharedRules[size_t(index)].load(std::memory_order_acquire)) return rules;
  const std::lock_guard<std::mutex> lock(sharedMutex);
  if (const BankRules* rules = sharedRules[size_t(index)].load()) return rules;
  std::unique_ptr<BankRules> made = CreateBankRules(QStringLiteral("TcbBanco") + codigo);
  if (!made) return nullptr;
  const BankRules* rules = made.get();
  SharedInstances().push_back(std::move(made));
  sharedRules[size_t(index)].store(rules, std::memory_order_release);
  return rules;
}

QStringList CodigosBancosRegistrados() {
  QStringList codigos;
  for (auto it = Classes().cbegin(); it != Classes().cend(); ++it)
    if (it.key().startsWith(QLatin1String("TcbBanco")) && CodeIndex(QStringView(it.key()).sliced(8)) >= 0)
      codigos << it.key().sliced(8);
  codigos.sort();
  return codigos;
}

const BankRules& RegrasDeImpressao(const QString& codigo) {
  static const BankRules semRegras;
  const BankRules* rules = RegrasCompartilhadas(codigo);
  return rules ? *rules : semRegras;
}

std::unique_ptr<BankRules> CreateBankRules(const QString& className) {
  const BankRulesFactory factory = Classes().value(className);
  return factory ? factory() : nullptr;
}

std::unique_ptr<BankRules> ObterRegrasBanco(const QString& codigoBanco, const QString& semClasse) {
  const QString codigo = FormatarCampo(codigoBanco, 3);
  std::unique_ptr<BankRules> rules = CreateBankRules(QStringLiteral("TcbBanco") + codigo);
  if (!rules) throw SlipError(semClasse.arg(codigo));
  return rules;
}

QString CodigoBancoRegras(const TcbTitulo& ATitulo) {
  QString codigo = ATitulo.Cedente.ContaBancaria.Banco.Codigo();
  if (codigo.size() != 3)  // a stored code is already in its three-character form
    codigo = FormatarCampo(codigo, 3);
  return codigo == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

void FormatarTextosBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                          QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) {
  const std::unique_ptr<BankRules> rules = CreateBankRules(QStringLiteral("TcbBanco") + CodigoBancoRegras(ATitulo));
  if (!rules) return;
  try {
    rules->FormatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
  } catch (const BankRules::MissingOperation&) {
  }
}

bool RegisterBankFileRoutines(const QString& codigoBanco, BankFileRoutines routines) {
  FileRoutines().insert(FormatarCampo(codigoBanco, 3), std::move(routines));
  return true;
}

const BankFileRoutines* FindBankFileRoutines(const QString& codigoBanco) {
  const auto it = FileRoutines().constFind(FormatarCampo(codigoBanco, 3));
  return it == FileRoutines().cend() ? nullptr : &it.value();
}

bool GerarRemessaDoBanco(BankFiles kind, const BankRules& rules, const QString& codigo, TcbCobranca& ACobranca,
                         QStringList& Remessa) {
  if (kind == BankFiles::Empty) return false;
  if (kind == BankFiles::Registered) {
    const BankFileRoutines* routines = FindBankFileRoutines(codigo);
    if (routines && routines->GerarRemessa) return routines->GerarRemessa(ACobranca, Remessa);
  }
  throw SlipError(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                      .arg(codigo, rules.GetNomeBanco()));
}

bool LerRetornoDoBanco(BankFiles kind, const BankRules& rules, const QString& codigo, TcbCobranca& ACobranca,
                       const QStringList& Retorno) {
  if (kind == BankFiles::Empty) return false;
  if (kind == BankFiles::Registered) {
    const BankFileRoutines* routines = FindBankFileRoutines(codigo);
    if (routines && routines->LerRetorno) return routines->LerRetorno(ACobranca, Retorno);
  }
  throw SlipError(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                      .arg(codigo, rules.GetNomeBanco()));
}
