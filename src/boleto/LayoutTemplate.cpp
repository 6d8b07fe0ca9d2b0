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
    {"Corr", "BancoCorrespondente",
     [](const TcbTitulo& t) { return t.Cedente.ContaBancaria.BancoCorrespondente; }},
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
    int from = 0; // 1-based substring, 0: whole field
    int to = 0;
    // 0 as stored, 'Z' zero-filled, 'W' zero-filled to at least width, 'L', 'R', 'P' (left, zeros)
    char align = 0;
    int width = 0;
    // Function
    QString function;
    int base = 9;
    std::vector<Node> children;
};

[[noreturn]] void BadLayout(const char* layout, const char* why)
{
    throw std::logic_error(std::string("bad slip layout \"") + layout + "\": " + why);
}

class Parser {
public:
    explicit Parser(const char* layout) : m_layout(layout), m_text(QString::fromUtf8(layout)) {}

    std::vector<Node> Parse()
    {
        std::vector<Node> nodes = Sequence();
        if (m_pos != m_text.size())
            BadLayout(m_layout, "unbalanced braces");
        return nodes;
    }

private:
    std::vector<Node> Sequence()
    {
        std::vector<Node> nodes;
        while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('}')) {
            if (m_text.at(m_pos) == QLatin1Char('{')) {
                ++m_pos;
                nodes.push_back(Token());
                Expect('}');
            } else {
                if (nodes.empty() || nodes.back().kind != Node::Literal)
                    nodes.push_back(Node{});
                nodes.back().literal += m_text.at(m_pos++);
            }
        }
        return nodes;
    }

    Node Token()
    {
        Node node;
        const QString name = Identifier();
        static const QStringList functions{QStringLiteral("M10"),  QStringLiteral("M11"),
                                           QStringLiteral("S11"),  QStringLiteral("BRAD"),
                                           QStringLiteral("P10C"), QStringLiteral("SICOOB"),
                                           QStringLiteral("ASBACE")};
        if (functions.contains(name)) {
            node.kind = Node::Function;
            node.function = name;
            if (Accept('/'))
                node.base = Number();
            Expect(':');
            node.children = Sequence();
            return node;
        }
        if (name == QLatin1String("DV")) { node.kind = Node::SlipDigit; return node; }
        if (name == QLatin1String("DVP")) { node.kind = Node::ShownDigit; return node; }
        if (name == QLatin1String("OWN")) { node.kind = Node::OwnDigit; return node; }
        if (name == QLatin1String("YY")) { node.kind = Node::Year; return node; }
        if (name == QLatin1String("VENC")) { node.kind = Node::DueDate; return node; }

        node.kind = Node::Field;
        for (int i = 0; i < int(std::size(kFields)); ++i)
            if (name == QLatin1String(kFields[i].name))
                node.field = i;
        if (node.field < 0)
            BadLayout(m_layout, "unknown field");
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
                if (Accept(a))
                    node.align = a;
            node.width = Number();
        }
        return node;
    }

    QString Identifier()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos).isLetterOrNumber())
            ++m_pos;
        if (m_pos == start)
            BadLayout(m_layout, "name expected");
        return m_text.mid(start, m_pos - start);
    }

    int Number()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos).isDigit())
            ++m_pos;
        if (m_pos == start)
            BadLayout(m_layout, "number expected");
        return m_text.mid(start, m_pos - start).toInt();
    }

    bool Accept(char c)
    {
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(c)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void Expect(char c)
    {
        if (!Accept(c))
            BadLayout(m_layout, "unexpected character");
    }

    const char* m_layout;
    QString m_text;
    qsizetype m_pos = 0;
};

const std::vector<Node>& Compiled(const char* layout)
{
    static std::mutex mutex;
    static std::unordered_map<const char*, std::vector<Node>> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(layout);
    if (it == cache.end())
        it = cache.emplace(layout, Parser(layout).Parse()).first;
    return it->second;
}

QString BradescoDigit(const QString& digitos)
{
    const int r = DigitoModulo11(digitos, 7, true).toInt();
    if (r == 1)
        return QStringLiteral("P");
    return r == 0 ? QStringLiteral("0") : QString::number(11 - r);
}

void CheckNossoNumero(const TcbTitulo& t)
{
    const QString nn = t.NossoNumero.trimmed();
    const bool digits = !nn.isEmpty() && std::all_of(nn.cbegin(), nn.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits)
        throw SlipError(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(t.NossoNumero));
}

struct Evaluator {
    const TcbTitulo& slip;
    const BankRules& rules;
    LayoutUse use;

    QString Sequence(const std::vector<Node>& nodes) const
    {
        QString out;
        for (const Node& node : nodes)
            out += Evaluate(node);
        return out;
    }

    QString Evaluate(const Node& node) const
    {
        switch (node.kind) {
        case Node::Literal:
            return node.literal;
        case Node::SlipDigit:
            return slip.CalcularDigitoNossoNumero();
        case Node::ShownDigit:
            return slip.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1
                       ? QLatin1Char('-') + slip.CalcularDigitoNossoNumero()
                       : QString();
        case Node::OwnDigit:
            return rules.CalcularDigitoNossoNumero(slip);
        case Node::Year:
            return QString::number(SlipCurrentDate().year() % 100).rightJustified(2, QLatin1Char('0'));
        case Node::DueDate:
            if (!slip.DataVencimento.isValid()) {
                if (use == LayoutUse::Digits)
                    throw SlipError(QStringLiteral("Data de vencimento em branco"));
                return QStringLiteral("000000");
            }
            return slip.DataVencimento.toString(QStringLiteral("yyMMdd"));
        case Node::Function: {
            const QString inner = Sequence(node.children);
            if (node.function == QLatin1String("M10"))
                return DigitoModulo10(inner);
            if (node.function == QLatin1String("M11"))
                return DigitoModulo11(inner, node.base, false);
            if (node.function == QLatin1String("S11"))
                return DigitoModulo11Safra(inner, node.base, false);
            if (node.function == QLatin1String("P10C"))
                return QString::number((10 - DigitoModulo10Pesos(inner).toInt()) % 10);
            if (node.function == QLatin1String("SICOOB"))
                return CalcularDigitoSicoob(inner, QString(), QString());
            if (node.function == QLatin1String("ASBACE"))
                return DuploDigitoAsbace(inner);
            return BradescoDigit(inner);
        }
        case Node::Field:
            break;
        }
        const FieldInfo& info = kFields[node.field];
        if (use == LayoutUse::Digits && qstrcmp(info.name, "NN") == 0)
            CheckNossoNumero(slip);
        QString value = info.read(slip);
        if (node.trim)
            value = value.trimmed();
        if (node.noLeadingZeros)
            value = RemoverZerosEsquerda(value);
        if (node.drop > 0)
            value.chop(node.drop);
        if (node.from > 0)
            value = value.mid(node.from - 1, node.to - node.from + 1);
        switch (node.align) {
        case 'Z':
        case 'W': {
            const int width = node.align == 'W' ? qMax(node.width, int(value.size())) : node.width;
            return use == LayoutUse::Digits ? NumericField(value, width, QLatin1String(info.property))
                                            : FormatarCampo(value, width);
        }
        case 'L':
            return FormatarCampo(value, node.width, true, QLatin1Char(' '));
        case 'R':
            return FormatarCampo(value, node.width, false, QLatin1Char(' '));
        case 'P':
            if (use == LayoutUse::Digits)
                NumericField(value, node.width, QLatin1String(info.property));
            return FormatarCampo(value, node.width, true, QLatin1Char('0'));
        default:
            return value;
        }
    }
};

} // namespace

QString ExpandLayout(const char* layout, const TcbTitulo& ATitulo, const BankRules& rules,
                     LayoutUse use)
{
    return Evaluator{ATitulo, rules, use}.Sequence(Compiled(layout));
}

QDate SlipCurrentDate()
{
    const std::lock_guard<std::mutex> lock(currentDateMutex);
    return currentDate.isValid() ? currentDate : QDate::currentDate();
}

void SetSlipCurrentDate(const QDate& data)
{
    const std::lock_guard<std::mutex> lock(currentDateMutex);
    currentDate = data;
}

QString NumericField(const QString& valor, int largura, const QString& nomeCampo)
{
    const QString v = valor.trimmed();
    for (const QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw SlipError(QStringLiteral("O campo %1 (\"%2\") deve conter somente algarismos")
                                .arg(nomeCampo, valor));
    const QString cut = v.left(qMax<qsizetype>(0, v.size() - largura));
    if (std::any_of(cut.cbegin(), cut.cend(), [](QChar c) { return c != QLatin1Char('0'); }))
        throw SlipError(QStringLiteral("O campo %1 (\"%2\") excede %3 dígitos")
                            .arg(nomeCampo, valor)
                            .arg(largura));
    return FormatarCampo(v, largura);
}
