// Bank 399 (HSBC): registered and unregistered collection; correspondent 637 writes the
// account with a six-digit number when its digit has one character.

#include "cbCob399.h"

namespace {

// What the slip forms print the bank's own way: its logo at the picture's size under the name,
// the issuer code alone in the agency/issuer box, kind "PD" and currency "REAL".
const SlipPrint kImpressao{
    .logo = {.nome = "HSBC",
             .imagens = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"},
             .largura = 108,
             .altura = 27,
             .estica = false,
             .xSemRegistro = 17,
             .nomeSobreLogo = true},
    .localPagamento = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)",
    .cedenteSemAgencia = true,
    .especieDocumento = "PD",
    .especieMoeda = "REAL"};

}  // namespace

TcbBanco399::TcbBanco399() : NamedBank("399", "HSBC", BankFiles::NotAvailable, &kImpressao) {}

SlipLayout TcbBanco399::FormularioBoleto(int CobrancaRegistrada) const {
  return CobrancaRegistrada == 0 ? SlipLayout::SemRegistro : SlipLayout::Standard;
}

void TcbBanco399::DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const {
  DigitsInto(ATitulo.CobrancaRegistrada != 0 ? "{M11/7:{NN:10}}" : "{M11:{NN}}", ATitulo, out);
}

void TcbBanco399::CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const {
  if (ATitulo.CobrancaRegistrada != 0) {
    DigitsInto("{NN:10}{M11/7:{NN:10}}{Ag:4}", ATitulo, out);
    DigitsInto(Conta(ATitulo), ATitulo, out);
    out.Append(u"001");
    return;
  }
  DigitsInto("{Ced:7}{NN|drop3:13}{Juliana:4}2", ATitulo, out);
}

void TcbBanco399::FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                 QString&, QString& AEspecieDocumento, QString& AUsoBanco) const {
  AEspecieDocumento.clear();
  if (ATitulo.CobrancaRegistrada != 1) return;
  AAgenciaCodigoCedente = Printed(Conta637(ATitulo) ? "{Ag:4}/{Ct:6}-{DCt}" : "{Ag:4}/{Ct:5}-{DCt:2}", ATitulo);
  ANossoNumero = Printed("{NN:10}-{DV}", ATitulo);
  AUsoBanco = Printed("{Uso|trim}", ATitulo);
}

int TcbBanco399::DataJuliano(const QDate& DT) {
  if (!DT.isValid()) throw SlipError(QStringLiteral("Data inválida para a data juliana"));
  return DT.dayOfYear() * 10 + DT.year() % 10;
}

bool TcbBanco399::Conta637(const TcbTitulo& ATitulo) {
  return ATitulo.Cedente.ContaBancaria.BancoCorrespondente.trimmed() == QLatin1String("637") &&
         ATitulo.Cedente.ContaBancaria.DigitoConta.size() == 1;
}

const char* TcbBanco399::Conta(const TcbTitulo& ATitulo) {
  if (ATitulo.Cedente.ContaBancaria.BancoCorrespondente.trimmed() != QLatin1String("637")) return "{Ct:5}{DCt:2}";
  return Conta637(ATitulo) ? "{Ct:6}{DCt}" : "{Ct:5}{DCt}";
}

REGISTER_BANK_RULES(TcbBanco399)
