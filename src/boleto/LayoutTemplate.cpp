#include "LayoutTemplate.h"

#include "BankRules.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

std::mutex currentDateMutex;
QDate currentDate;

struct FieldInfo {
  const char* name;
  const char* property;
  QString (*read)(const TcbTitulo&);
};

const FieldInfo kFields[] = {
    {"Ag", "CodigoAgencia", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.CodigoAgencia; }},
    {"DAg", "DigitoAgencia", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.DigitoAgencia; }},
    {"Posto", "PostoAgencia", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.PostoAgencia; }},
    {"Ct", "NumeroConta", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.NumeroConta; }},
    {"DCt", "DigitoConta", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.DigitoConta; }},
    {"CtDCt", "NumeroConta",
     [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.NumeroConta + t.Cedente.ContaBancaria.DigitoConta; }},
    {"Corr", "BancoCorrespondente", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.BancoCorrespondente; }},
    {"AgCorr", "CodigoAgenciaCorrespondente",
     [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente; }},
    {"Ced", "CodigoCedente", [](const TcbTitulo& t) { return t.Cedente.CodigoCedente; }},
    {"DCed", "DigitoCodigoCedente", [](const TcbTitulo& t) { return t.Cedente.DigitoCodigoCedente; }},
    {"Conv", "CodigoConvenio", [](const TcbTitulo& t) { return t.Cedente.CodigoConvenio; }},
    {"EmpBanco", "CodigoEmpresaBanco", [](const TcbTitulo& t) { return t.Cedente.CodigoEmpresaBanco; }},
    {"NN", "NossoNumero", [](const TcbTitulo& t) { return t.NossoNumero; }},
    {"Cart", "Carteira", [](const TcbTitulo& t) { return t.Carteira; }},
    {"Uso", "UsoBanco", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.UsoBanco; }},
    {"TipoConta", "TipoConta", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.TipoConta; }},
    {"TipoContrato", "TipoContrato", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.TipoContrato; }},
    {"NumContrato", "NumeroContrato", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.NumeroContrato; }},
    {"DigContrato", "DigitoContrato", [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.DigitoContrato; }},
    {"Parcela", "Parcela", [](const TcbTitulo& t) { return t.Parcela; }},
    {"Juliana", "DataJuliana", [](const TcbTitulo& t) { return t.DataJuliana; }},
};

struct Node {
  enum Kind { Literal, Field, Function, SlipDigit, ShownDigit, OwnDigit, Year, DueDate } kind = Literal;
  QString literal;
  // Field
  int field = -1;
  bool trim = false;
  bool noLeadingZeros = false;
  int drop = 0;
  int from = 0;  // 1-based substring, 0: whole field
  int to = 0;
  // 0 as stored, 'Z' zero-filled, 'W' zero-filled to at least width, 'L', 'R', 'P' (left, zeros)
  char align = 0;
  int width = 0;
  // Function
  enum Digit { M10, M11, S11, BRAD, P10C, SICOOB, ASBACE } function = M10;
  int base = 9;
  std::vector<Node> children;
};

[[noreturn]] void BadLayout(const char* layout, const char* why) {
  throw std::logic_error(std::string("bad slip layout \"") + layout + "\": " + why);
}

class Parser {
 public:
  explicit Parser(const char* layout) : m_layout(layout), m_text(QString::fromUtf8(layout)) {}

  std::vector<Node> Parse() {
    std::vector<Node> nodes = Sequence();
    if (m_pos != m_text.size()) BadLayout(m_layout, "unbalanced braces");
    return nodes;
  }

 private:
  std::vector<Node> Sequence() {
    std::vector<Node> nodes;
    while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('}')) {
      if (m_text.at(m_pos) == QLatin1Char('{')) {
        ++m_pos;
        nodes.push_back(Token());
        Expect('}');
      } else {
        if (nodes.empty() || nodes.back().kind != Node::Literal) nodes.push_back(Node{});
        nodes.back().literal += m_text.at(m_pos++);
      }
    }
    return nodes;
  }

  Node Token() {
    Node node;
    const QString name = Identifier();
    static const QStringList functions{QStringLiteral("M10"),   QStringLiteral("M11"),  QStringLiteral("S11"),
                                       QStringLiteral("BRAD"),  QStringLiteral("P10C"), QStringLiteral("SICOOB"),
                                       QStringLiteral("ASBACE")};
    if (functions.contains(name)) {
      node.kind = Node::Function;
      node.function = Node::Digit(functions.indexOf(name));
      if (Accept('/')) node.base = Number();
      Expect(':');
      node.children = Sequence();
      return node;
    }
    if (name == QLatin1String("DV")) {
      node.kind = Node::SlipDigit;
      return node;
    }
    if (name == QLatin1String("DVP")) {
      node.kind = Node::ShownDigit;
      return node;
    }
    if (name == QLatin1String("OWN")) {
      node.kind = Node::OwnDigit;
      return node;
    }
    if (name == QLatin1String("YY")) {
      node.kind = Node::Year;
      return node;
    }
    if (name == QLatin1String("VENC")) {
      node.kind = Node::DueDate;
      return node;
    }

    node.kind = Node::Field;
    for (int i = 0; i < int(std::size(kFields)); ++i)
      if (name == QLatin1String(kFields[i].name)) node.field = i;
    if (node.field < 0) BadLayout(m_layout, "unknown field");
    while (Accept('|')) {
      const QString modifier = Identifier();
      if (modifier == QLatin1String("trim"))
        node.trim = true;
      else if (modifier == QLatin1String("nz"))
        node.noLeadingZeros = true;
      else if (modifier.startsWith(QLatin1String("drop")) && modifier.mid(4).toInt() > 0)
        node.drop = modifier.mid(4).toInt();
      else
        BadLayout(m_layout, "unknown modifier");
    }
    if (Accept('@')) {
      node.from = Number();
      Expect('-');
      node.to = Number();
    }
    if (Accept(':')) {
      node.align = 'Z';
      for (const char a : {'W', 'L', 'R', 'P'})
        if (Accept(a)) node.align = a;
      node.width = Number();
    }
    return node;
  }

  QString Identifier() {
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text.at(m_pos).isLetterOrNumber()) ++m_pos;
    if (m_pos == start) BadLayout(m_layout, "name expected");
    return m_text.mid(start, m_pos - start);
  }

  int Number() {
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text.at(m_pos).isDigit()) ++m_pos;
    if (m_pos == start) BadLayout(m_layout, "number expected");
    return m_text.mid(start, m_pos - start).toInt();
  }

  bool Accept(char c) {
    if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(c)) {
      ++m_pos;
      return true;
    }
    return false;
  }

  void Expect(char c) {
    if (!Accept(c)) BadLayout(m_layout, "unexpected character");
  }

  const char* m_layout;
  QString m_text;
  qsizetype m_pos = 0;
};

const std::vector<Node>& Compiled(const char* layout) {
  static std::mutex mutex;
  static std::unordered_map<const char*, std::vector<Node>> cache;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(layout);
  if (it == cache.end()) it = cache.emplace(layout, Parser(layout).Parse()).first;
  return it->second;
}

void AppendBradescoDigit(QStringView digitos, StackText& out) {
  const int r = Modulo11(digitos, 7, true);
  if (r == 1)
    out.Append(u'P');
  else
    out.AppendDigit(r == 0 ? 0 : 11 - r);
}

// The check digit(s) of the function over the text it was given.
void AppendDigit(const Node& node, QStringView inner, StackText& out) {
  switch (node.function) {
    case Node::M10:
      out.AppendDigit(Modulo10(inner));
      return;
    case Node::M11:
      out.AppendNumber(Modulo11(inner, node.base, false), 1);
      return;
    case Node::S11:
      out.AppendNumber(Modulo11Safra(inner, node.base, false), 1);
      return;
    case Node::P10C:
      out.AppendDigit((10 - Modulo10Pesos(inner)) % 10);
      return;
    case Node::SICOOB:
      out.AppendDigit(ModuloSicoob(inner));
      return;
    case Node::ASBACE:
      out.AppendNumber(Asbace(inner), 2);
      return;
    case Node::BRAD:
      AppendBradescoDigit(inner, out);
      return;
  }
}

// The part of a field a node takes, before its alignment.
QStringView Modified(const Node& node, QStringView value) {
  if (node.trim) value = value.trimmed();
  if (node.noLeadingZeros) {
    qsizetype i = 0;
    while (i < value.size() && value.at(i) != QLatin1Char('-') &&
           !(value.at(i) >= QLatin1Char('1') && value.at(i) <= QLatin1Char('9')))
      ++i;
    value = value.sliced(i);
  }
  if (node.drop > 0) value = value.first(qMax<qsizetype>(0, value.size() - node.drop));
  if (node.from > 0) value = value.mid(node.from - 1, node.to - node.from + 1);
  return value;
}

struct Evaluator {
  const TcbTitulo& slip;
  const BankRules& rules;
  LayoutUse use;

  void Sequence(const std::vector<Node>& nodes, StackText& out) const {
    for (const Node& node : nodes) Evaluate(node, out);
  }

  void Evaluate(const Node& node, StackText& out) const {
    switch (node.kind) {
      case Node::Literal:
        out.Append(node.literal);
        return;
      case Node::SlipDigit:
      case Node::OwnDigit:
        rules.DigitoNossoNumeroEm(slip, out);
        return;
      case Node::ShownDigit:
        if (slip.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1) {
          out.Append(u'-');
          rules.DigitoNossoNumeroEm(slip, out);
        }
        return;
      case Node::Year:
        out.AppendNumber(SlipCurrentDate().year() % 100, 2);
        return;
      case Node::DueDate:
        if (!slip.DataVencimento.isValid()) {
          if (use == LayoutUse::Digits) throw SlipError(QStringLiteral("Data de vencimento em branco"));
          out.Append(u"000000");
          return;
        }
        out.AppendNumber(slip.DataVencimento.year() % 100, 2);
        out.AppendNumber(slip.DataVencimento.month(), 2);
        out.AppendNumber(slip.DataVencimento.day(), 2);
        return;
      case Node::Function: {
        const qsizetype start = out.Size();
        Sequence(node.children, out);
        StackText digit;
        AppendDigit(node, out.View(start), digit);
        out.Truncate(start);
        out.Append(digit.View());
        return;
      }
      case Node::Field:
        break;
    }
    const FieldInfo& info = kFields[node.field];
    const QString stored = info.read(slip);
    const QStringView value = Modified(node, stored);
    const auto formatted = [&](bool left, QChar fill) {
      out.Append(FormatarCampo(value.toString(), node.width, left, fill));
    };
    switch (node.align) {
      case 'Z':
      case 'W': {
        const int width = node.align == 'W' ? qMax(node.width, int(value.size())) : node.width;
        if (use == LayoutUse::Digits)
          AppendNumericField(value, width, info.property, out);
        else
          out.Append(FormatarCampo(value.toString(), width));
        return;
      }
      case 'L':
        return formatted(true, QLatin1Char(' '));
      case 'R':
        return formatted(false, QLatin1Char(' '));
      case 'P':
        if (use == LayoutUse::Digits) {
          // checked as a number of the width, written left-aligned and zero-filled
          const qsizetype start = out.Size();
          AppendNumericField(value, node.width, info.property, out);
          out.Truncate(start);
          const QStringView digits = value.trimmed();
          out.Append(digits.first(qMin<qsizetype>(digits.size(), node.width)));
          while (out.Size() < start + node.width) out.Append(u'0');
          return;
        }
        return formatted(true, QLatin1Char('0'));
      default:
        out.Append(value);
        return;
    }
  }
};

}  // namespace

void StackText::AppendNumber(qint64 value, int width) {
  width = qBound(0, width, 20);
  Reserve(m_size + width);
  for (int i = width - 1; i >= 0; --i, value /= 10) m_data[m_size + i] = char16_t(u'0' + value % 10);
  m_size += width;
}

void StackText::Grow(qsizetype size) {
  const qsizetype capacity = qMax(size, 2 * m_capacity);
  auto bigger = std::make_unique<char16_t[]>(size_t(capacity));
  std::copy(m_data, m_data + m_size, bigger.get());
  m_heap = std::move(bigger);
  m_data = m_heap.get();
  m_capacity = capacity;
}

void ExpandLayoutInto(const char* layout, const TcbTitulo& ATitulo, const BankRules& rules, LayoutUse use,
                      StackText& out) {
  Evaluator{ATitulo, rules, use}.Sequence(Compiled(layout), out);
}

QString ExpandLayout(const char* layout, const TcbTitulo& ATitulo, const BankRules& rules, LayoutUse use) {
  StackText out;
  ExpandLayoutInto(layout, ATitulo, rules, use, out);
  return out.ToString();
}

QDate SlipCurrentDate() {
  const std::lock_guard<std::mutex> lock(currentDateMutex);
  return currentDate.isValid() ? currentDate : QDate::currentDate();
}

void SetSlipCurrentDate(const QDate& data) {
  const std::lock_guard<std::mutex> lock(currentDateMutex);
  currentDate = data;
}

void AppendNumericField(QStringView valor, int largura, const char* nomeCampo, StackText& out) {
  const bool plain = valor.isEmpty() || (valor.front().unicode() > ' ' && valor.front().unicode() < 0x80 &&
                                         valor.back().unicode() > ' ' && valor.back().unicode() < 0x80);
  const QStringView v = plain ? valor : valor.trimmed();
  for (const QChar c : v)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      throw SlipError(
          QStringLiteral("O campo %1 (\"%2\") deve conter somente algarismos").arg(QLatin1String(nomeCampo), valor));
  const qsizetype cut = qMax<qsizetype>(0, v.size() - largura);
  for (qsizetype i = 0; i < cut; ++i)
    if (v.at(i) != QLatin1Char('0'))
      throw SlipError(
          QStringLiteral("O campo %1 (\"%2\") excede %3 dígitos").arg(QLatin1String(nomeCampo), valor).arg(largura));
  for (qsizetype i = v.size() - cut; i < largura; ++i) out.Append(u'0');
  out.Append(v.sliced(cut));
}
