#include "StandInBanks.h"

#include "BankRules.h"

namespace {

struct StandIn {
  const char* codigo;
  const char* nome;
  BankFiles files;
};

const StandIn kBanks[] = {
    {"341", "Banco Itaú S.A.", BankFiles::Registered},
    {"653", "Banco Indusval S. A. - Voiter", BankFiles::Registered},
    {"104", "Caixa Econ. Federal", BankFiles::Registered},
    {"237", "BRADESCO S.A.", BankFiles::Empty},
    {"001", "Banco do Brasil SA", BankFiles::NotAvailable},
};

template <int Index>
class StandInRules : public BankRules {
 public:
  QString GetNomeBanco() const override { return QString::fromUtf8(Bank().nome); }
  // The slip-number digit of bank 104: modulo 11 of the number in 17 digits.
  QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override {
    return DigitoModulo11(FormatarCampo(ATitulo.NossoNumero, 17), 9, false);
  }
  bool GerarRemessa(TcbCobranca& ACobranca, QStringList& Remessa) const override {
    return GerarRemessaDoBanco(Bank().files, *this, Codigo(), ACobranca, Remessa);
  }
  bool LerRetorno(TcbCobranca& ACobranca, const QStringList& Retorno) const override {
    return LerRetornoDoBanco(Bank().files, *this, Codigo(), ACobranca, Retorno);
  }

  static std::unique_ptr<BankRules> Create() { return std::make_unique<StandInRules>(); }

 private:
  static const StandIn& Bank() { return kBanks[Index]; }
  static QString Codigo() { return QString::fromLatin1(Bank().codigo); }
};

template <int Index>
void Ensure() {
  const QByteArray name = QByteArray("TcbBanco") + kBanks[Index].codigo;
  if (!CreateBankRules(QString::fromLatin1(name))) RegisterBankRules(name.constData(), &StandInRules<Index>::Create);
}

}  // namespace

void EnsureFileBanks() {
  Ensure<0>();
  Ensure<1>();
  Ensure<2>();
  Ensure<3>();
  Ensure<4>();
}
