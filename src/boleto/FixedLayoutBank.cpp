#include "FixedLayoutBank.h"

void EspecieRegra::Aplicar(TEspecieDocumento especie, QString& AEspecieDocumento) const {
  for (const EspecieTexto& row : tabela)
    if (row.especie == especie) {
      AEspecieDocumento = QString::fromLatin1(row.texto);
      return;
    }
  if (outras) AEspecieDocumento = QString::fromLatin1(outras);
}

void UsoBancoRegra::Aplicar(const TcbTitulo& ATitulo, const BankRules& rules, QString& AUsoBanco) const {
  if (!layout) return;
  if (soPreenchido && ATitulo.Cedente.ContaBancaria.UsoBanco.trimmed().isEmpty()) return;
  AUsoBanco = ExpandLayout(layout, ATitulo, rules, LayoutUse::Printed);
}

bool NamedBank::GerarRemessa(TcbCobranca& ACobranca, QStringList& Remessa) const {
  return GerarRemessaDoBanco(m_arquivos, *this, m_codigo, ACobranca, Remessa);
}

bool NamedBank::LerRetorno(TcbCobranca& ACobranca, const QStringList& Retorno) const {
  return LerRetornoDoBanco(m_arquivos, *this, m_codigo, ACobranca, Retorno);
}

QString NamedBank::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
  StackText out;
  DigitoNossoNumeroEm(ATitulo, out);
  return out.ToString();
}

QString NamedBank::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
  StackText out;
  CampoLivreEm(ATitulo, out);
  return out.ToString();
}

void NamedBank::DigitoNossoNumeroEm(const TcbTitulo&, StackText&) const { throw MissingOperation{}; }

void NamedBank::CampoLivreEm(const TcbTitulo&, StackText&) const { throw MissingOperation{}; }

FixedLayoutBank::FixedLayoutBank(const FixedLayout& layout)
    : NamedBank(layout.codigo, layout.nome, layout.arquivos, layout.impressao), m_layout(layout) {}

void FixedLayoutBank::DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const {
  DigitsInto(Layout(ATitulo).digito, ATitulo, out);
}

void FixedLayoutBank::CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const {
  DigitsInto(Layout(ATitulo).campoLivre, ATitulo, out);
}

void FixedLayoutBank::FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                     QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const {
  const auto apply = [&](const char* layout, QString& target) {
    if (layout) target = Printed(layout, ATitulo);
  };
  const FixedLayout& layout = Layout(ATitulo);
  apply(layout.agenciaCodigoCedente, AAgenciaCodigoCedente);
  apply(layout.nossoNumero, ANossoNumero);
  apply(layout.carteira, ACarteira);
  layout.especie.Aplicar(ATitulo.EspecieDocumento, AEspecieDocumento);
  layout.usoBanco.Aplicar(ATitulo, *this, AUsoBanco);
}
