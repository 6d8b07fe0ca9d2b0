#include "cbCobranca.h"

#include "BankRules.h"

#include <algorithm>

namespace {

const QString kSemBoletos = QStringLiteral("Os boletos para o banco %1 não estão disponíveis");

}  // namespace

// --- TcbEndereco, TcbBanco, TcbContaBancaria, TcbPessoa, TcbCedente -------------------------

void TcbEndereco::Assign(const TcbEndereco& AEndereco) { *this = AEndereco; }

void TcbBanco::SetCodigo(const QString& codigo) {
  const QString formatted = FormatarCampo(codigo, 3);
  // A code longer than three characters would silently name another bank.
  const QString trimmed = codigo.trimmed();
  const QString cut = trimmed.left(qMax<qsizetype>(0, trimmed.size() - 3));
  if (std::any_of(cut.cbegin(), cut.cend(), [](QChar c) { return c != QLatin1Char('0'); }))
    throw SlipError(QStringLiteral("O código de banco \"%1\" é inválido").arg(codigo));
  if (formatted == QLatin1String("000"))
    m_codigo.clear();
  else if (formatted != m_codigo)
    m_codigo = formatted;
}

QString TcbBanco::Digito() const { return m_codigo.isEmpty() ? QString() : DigitoModulo11(m_codigo, 9, false); }

QString TcbBanco::Nome() const {
  return ChamarRegrasBanco(m_codigo, QStringLiteral("O banco %1 não está disponível"),
                           QStringLiteral("O nome do banco %1 não está disponível"),
                           [](const BankRules& rules) { return rules.GetNomeBanco(); });
}

void TcbBanco::Assign(const TcbBanco& ABanco) { SetCodigo(ABanco.Codigo()); }

void TcbContaBancaria::Assign(const TcbContaBancaria& AContaBancaria) { *this = AContaBancaria; }

void TcbPessoa::Assign(const TcbPessoa& APessoa) {
  TipoInscricao = APessoa.TipoInscricao;
  NumeroCPFCGC = APessoa.NumeroCPFCGC;
  Nome = APessoa.Nome;
  EnderecoCedente = APessoa.EnderecoCedente;
  RazaoSocial = APessoa.RazaoSocial;
  Endereco.Assign(APessoa.Endereco);
  ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TcbCedente::Assign(const TcbCedente& ACedente) { *this = ACedente; }

// --- TcbTitulo ---------------------------------------------------------------------------------

TcbTitulo::TcbTitulo() = default;

void TcbTitulo::Assign(const TcbTitulo& ATitulo) {
  if (&ATitulo == this) return;
  const QString chave = ChaveASBACE;
  *this = ATitulo;
  ChaveASBACE = chave;
}

QString TcbTitulo::CalcularDigitoNossoNumero() const {
  return ChamarRegrasBanco(CodigoBancoRegras(*this), kSemBoletos,
                           QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível"),
                           [this](const BankRules& rules) { return rules.CalcularDigitoNossoNumero(*this); });
}

TcbCobCodBar TcbTitulo::CodigoBarra() {
  // Composed in a text on the stack: the only allocation is the code itself.
  const QString banco = CodigoBancoRegras(*this);
  const qint64 centavos = ValorDocumento.Cents();
  if (centavos < 0 || centavos > 9999999999LL)
    throw SlipError(
        QStringLiteral("O valor do documento (%1) não cabe no código de barras").arg(ValorDocumento.ToString()));
  const BankRules* rules = RegrasCompartilhadas(banco);
  if (!rules) throw SlipError(kSemBoletos.arg(banco));

  StackText codigo;
  codigo.Append(banco);
  codigo.Append(u'9');
  codigo.Append(u'0');  // the general digit, set below
  codigo.AppendNumber(FatorCodigoBarras(DataVencimento), 4);
  codigo.AppendNumber(centavos, 10);
  const qsizetype inicioCampoLivre = codigo.Size();
  try {
    rules->CampoLivreEm(*this, codigo);
  } catch (const BankRules::MissingOperation&) {
    throw SlipError(
        QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível").arg(banco));
  }
  const QStringView campoLivre = codigo.View(inicioCampoLivre);
  const bool digitos25 = campoLivre.size() == 25 && std::all_of(campoLivre.begin(), campoLivre.end(), [](QChar c) {
                           return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                         });
  if (!digitos25)
    throw SlipError(QStringLiteral("O campo livre do banco %1 (\"%2\") deve ter 25 algarismos").arg(banco, campoLivre));

  if (banco == QLatin1String("021"))
    ChaveASBACE = campoLivre.toString();
  else if (!ChaveASBACE.isEmpty())
    ChaveASBACE.clear();

  // the general digit over the other 43 digits (weights 2 to 9 from the right); remainders
  // 0 and 1 give 1
  int soma = 0;
  int peso = 2;
  for (qsizetype i = codigo.Size() - 1; i >= 0; --i) {
    if (i == 4) continue;
    soma += DigitValue(codigo.At(i)) * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int digito = soma % 11 < 2 ? 0 : 11 - soma % 11;
  TcbCobCodBar resultado;
  resultado.Codigo = codigo.ToString();
  resultado.Codigo[4] = QChar(u'0' + (digito == 0 ? 1 : digito));
  return resultado;
}

// --- TcbTituloList -------------------------------------------------------------------------------

void TcbTituloList::CheckIndex(int Index, int limit) const {
  if (Index < 0 || Index > limit) throw SlipError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(Index));
}

int TcbTituloList::Add(const TcbTitulo& ATitulo) {
  auto copy = std::make_unique<TcbTitulo>();
  copy->Assign(ATitulo);
  m_items.push_back(std::move(copy));
  return Count() - 1;
}

void TcbTituloList::Insert(int Index, std::unique_ptr<TcbTitulo> ATitulo) {
  CheckIndex(Index, Count());
  if (!ATitulo) throw SlipError(QStringLiteral("Título inválido"));
  m_items.insert(m_items.begin() + Index, std::move(ATitulo));
}

void TcbTituloList::SetItem(int Index, std::unique_ptr<TcbTitulo> ATitulo) {
  CheckIndex(Index, Count() - 1);
  if (!ATitulo) throw SlipError(QStringLiteral("Título inválido"));
  m_items[size_t(Index)] = std::move(ATitulo);
}

int TcbTituloList::Remove(const TcbTitulo* ATitulo) {
  const int index = IndexOf(ATitulo);
  if (index >= 0) m_items.erase(m_items.begin() + index);
  return index;
}

int TcbTituloList::IndexOf(const TcbTitulo* ATitulo) const {
  for (int i = 0; i < Count(); ++i)
    if (m_items[size_t(i)].get() == ATitulo) return i;
  return -1;
}

TcbTitulo& TcbTituloList::GetItem(int Index) const {
  CheckIndex(Index, Count() - 1);
  return *m_items[size_t(Index)];
}

void TcbTituloList::Delete(int Index) {
  CheckIndex(Index, Count() - 1);
  m_items.erase(m_items.begin() + Index);
}
