#pragma once

// Bank rule classes: one class per bank, named "TcbBanco" + the three-digit code, registered
// by name when the program loads and found by name. A class that does not offer an operation
// leaves the base's version, which reports it missing.

#include "LayoutTemplate.h"
#include "SlipPrint.h"
#include "cbCobranca.h"

#include <functional>
#include <memory>

class BankRules {
 public:
  virtual ~BankRules() = default;

  virtual QString GetNomeBanco() const;
  virtual QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const;
  virtual QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const;
  // Fills the bank texts printed on the slip; an output the bank does not set keeps its value.
  virtual void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                              QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const;
  virtual bool GerarRemessa(TcbCobranca& ACobranca, QStringList& Remessa) const;
  virtual bool LerRetorno(TcbCobranca& ACobranca, const QStringList& Retorno) const;

  // The slip-number digit and the free field appended to a text on the stack, the road of
  // the bar code; by default the results of the two operations above.
  virtual void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const;
  virtual void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const;

  // What the slip forms print for the bank (SlipPrint.h); by default the defaults.
  virtual const SlipPrint& Impressao() const;
  // The form that prints the bank's slips.
  virtual SlipLayout FormularioBoleto(int CobrancaRegistrada) const;
  // The payment-place caption and the code box of the standard form, from Impressao().
  virtual QString LegendaLocalPagamento(const TcbTitulo& ATitulo, const QString& nomeBanco) const;
  virtual QString CodigoBancoImpresso(const TcbTitulo& ATitulo) const;

  // Thrown by the base versions above: the class does not offer the operation.
  struct MissingOperation {};
};

using BankRulesFactory = std::unique_ptr<BankRules> (*)();

// Registers a rule class under its name; meant for load-time registration.
bool RegisterBankRules(const char* className, BankRulesFactory factory);
// A new instance of the class registered under the name, or null.
std::unique_ptr<BankRules> CreateBankRules(const QString& className);

#define REGISTER_BANK_RULES(Class)                                                                         \
  namespace {                                                                                              \
  const bool registered##Class =                                                                           \
      RegisterBankRules(#Class, []() -> std::unique_ptr<BankRules> { return std::make_unique<Class>(); }); \
  }

// The three-digit codes of the banks registered by class name ("TcbBanco" + code), in order.
QStringList CodigosBancosRegistrados();

// The one shared instance of the rules registered for a three-digit bank code, or null (the
// rule classes hold no state, so the bar code of every slip may use the same instance).
const BankRules* RegrasCompartilhadas(const QString& codigo);

// The rules the slip forms print a bank code by (compared as stored): the bank's shared rules,
// or the defaults of a bank without rules.
const BankRules& RegrasDeImpressao(const QString& codigo);

// The rules of a bank code (zero-filled to three digits): a new instance of "TcbBanco" + code.
// Throws SlipError with `semClasse` (its %1 the three-digit code) when no class is registered.
std::unique_ptr<BankRules> ObterRegrasBanco(const QString& codigoBanco, const QString& semClasse);

// The bank whose rules serve a slip: its own code, except that code 229 is served by the
// rules of 237 and carries 237 in the bar code.
QString CodigoBancoRegras(const TcbTitulo& ATitulo);

// Calls one operation of the rules serving the slip's bank; the messages are the caller's,
// %1 being the three-digit code.
template <class Operation>
auto ChamarRegrasBanco(const QString& codigoBanco, const QString& semClasse, const QString& semOperacao,
                       Operation operation) {
  const std::unique_ptr<BankRules> rules = ObterRegrasBanco(codigoBanco, semClasse);
  try {
    return operation(*rules);
  } catch (const BankRules::MissingOperation&) {
    throw SlipError(semOperacao.arg(FormatarCampo(codigoBanco, 3)));
  }
}

// Bank texts of a printed slip as the print forms want them: skipped silently when the bank
// has no rules or no FormatarBoleto.
void FormatarTextosBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                          QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco);

// Remittance and return routines of the banks that write real files (341, 653, 104),
// registered by the writers of those layouts. Until one is registered the bank reports its
// files as not available.
struct BankFileRoutines {
  std::function<bool(TcbCobranca&, QStringList&)> GerarRemessa;
  std::function<bool(TcbCobranca&, const QStringList&)> LerRetorno;
};
bool RegisterBankFileRoutines(const QString& codigoBanco, BankFileRoutines routines);
const BankFileRoutines* FindBankFileRoutines(const QString& codigoBanco);

// How a bank answers remittance and return requests without a file layout of its own.
enum class BankFiles {
  NotAvailable,  // raises "Geração de arquivo remessa não está disponível para o banco ..."
  Empty,         // does nothing and returns false
  Registered     // the routines registered for the bank (BankFileRoutines)
};
bool GerarRemessaDoBanco(BankFiles kind, const BankRules& rules, const QString& codigo, TcbCobranca& ACobranca,
                         QStringList& Remessa);
bool LerRetornoDoBanco(BankFiles kind, const BankRules& rules, const QString& codigo, TcbCobranca& ACobranca,
                       const QStringList& Retorno);
