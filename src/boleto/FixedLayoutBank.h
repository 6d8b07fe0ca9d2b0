#pragma once

// Shared base of the bank rule classes, and the rule engine of the banks whose slip rules are
// one fixed layout each, given as a row of data.

#include "BankRules.h"
#include "LayoutTemplate.h"

#include <vector>

// A bank's abbreviation of a document kind.
struct EspecieTexto {
  TEspecieDocumento especie;
  const char* texto;
};

// The document-kind abbreviation printed on the slip: the text the table gives for the kind,
// else `outras`; null `outras` keeps the caller's text.
struct EspecieRegra {
  std::vector<EspecieTexto> tabela;
  const char* outras = nullptr;

  void Aplicar(TEspecieDocumento especie, QString& AEspecieDocumento) const;
};

// The bank's-use text: a layout, or null to keep the caller's text; `soPreenchido` applies it
// only when the account's UsoBanco is not blank.
struct UsoBancoRegra {
  const char* layout = nullptr;
  bool soPreenchido = false;

  void Aplicar(const TcbTitulo& ATitulo, const BankRules& rules, QString& AUsoBanco) const;
};

// Name and file behaviour every bank class shares.
class NamedBank : public BankRules {
 public:
  // `impressao`: what the slip forms print the bank's own way; null: the defaults.
  NamedBank(const char* codigo, const char* nome, BankFiles arquivos, const SlipPrint* impressao = nullptr)
      : m_codigo(QString::fromLatin1(codigo)),
        m_nome(QString::fromUtf8(nome)),
        m_arquivos(arquivos),
        m_impressao(impressao) {}

  QString GetNomeBanco() const override { return m_nome; }
  const SlipPrint& Impressao() const override { return m_impressao ? *m_impressao : BankRules::Impressao(); }
  bool GerarRemessa(TcbCobranca& ACobranca, QStringList& Remessa) const override;
  bool LerRetorno(TcbCobranca& ACobranca, const QStringList& Retorno) const override;

  // A bank class gives its digit and free field through the stack-text versions; these
  // two read them. Without them the operations are missing.
  QString CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override;
  QString GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override;
  void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const override;
  void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const override;

 protected:
  QString Expand(const char* layout, const TcbTitulo& ATitulo, LayoutUse use) const {
    return ExpandLayout(layout, ATitulo, *this, use);
  }
  QString Printed(const char* layout, const TcbTitulo& ATitulo) const {
    return Expand(layout, ATitulo, LayoutUse::Printed);
  }
  void DigitsInto(const char* layout, const TcbTitulo& ATitulo, StackText& out) const {
    ExpandLayoutInto(layout, ATitulo, *this, LayoutUse::Digits, out);
  }
  // Appends the modulo-11 digit (weights 2 to 9) of what was appended since `start`.
  static void AppendModulo11(StackText& out, qsizetype start) { out.AppendNumber(Modulo11(out.View(start), 9), 1); }

 private:
  QString m_codigo;
  QString m_nome;
  BankFiles m_arquivos;
  const SlipPrint* m_impressao;
};

// One bank's fixed layout. Printed texts given as null keep the caller's value.
struct FixedLayout {
  const char* codigo;
  const char* nome;
  const char* digito;      // the slip-number check digit
  const char* campoLivre;  // the 25-digit free field of the bar code
  const char* agenciaCodigoCedente;
  const char* nossoNumero;
  const char* carteira;
  EspecieRegra especie;
  UsoBancoRegra usoBanco;
  BankFiles arquivos;
  const SlipPrint* impressao = nullptr;  // the slip forms' own texts and logo; null: defaults
};

// The rules of one fixed layout; a bank whose layout depends on the slip overrides Layout to
// choose among its rows.
class FixedLayoutBank : public NamedBank {
 public:
  explicit FixedLayoutBank(const FixedLayout& layout);

  void DigitoNossoNumeroEm(const TcbTitulo& ATitulo, StackText& out) const override;
  void CampoLivreEm(const TcbTitulo& ATitulo, StackText& out) const override;
  void FormatarBoleto(const TcbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                      QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override;

 protected:
  virtual const FixedLayout& Layout(const TcbTitulo&) const { return m_layout; }

 private:
  const FixedLayout& m_layout;
};

// Declares the rule class of a fixed-layout bank and registers it by name.
#define FIXED_LAYOUT_BANK(Class, layout) \
  class Class : public FixedLayoutBank { \
   public:                               \
    Class() : FixedLayoutBank(layout) {} \
  };                                     \
  REGISTER_BANK_RULES(Class)
