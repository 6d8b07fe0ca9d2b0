#include "Rotinas.h"

#include <functional>

QString TrimControl(const QString& s) {
    int b = 0, e = int(s.size());
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

namespace {
// One line: the separator first in mode 1, a separator after every text but the last in mode 0
// with a count; with a count of 0 or less the texts before the first "#FIM#".
template <class Cru, class Texto>
void escreveLinha(int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo, bool limpa,
                  const std::vector<CampoLinha>* campos, Cru cru, Texto texto, const std::function<bool(int)>& fim) {
    bool temTexto = false;
    for (QChar c : Separador) temTexto = temTexto || c.unicode() > 32;
    const bool trim = temTexto && (Modo == 1 || Modo == 9);
    const bool sepSimples = Separador.size() == 1 && Separador.at(0).unicode() < 0x80;
    const QByteArray sep = sepSimples ? QByteArray() : toWindows1252(Separador);
    auto separador = [&] {
        if (sepSimples) Arquivo.WriteByte(char(Separador.at(0).unicode()));
        else Arquivo.WriteBytes(sep);
    };
    const QChar sepChar = Separador.isEmpty() ? QChar('|') : Separador.at(0);
    auto campo = [&](int i) {
        const int max = campos && size_t(i) < campos->size() ? (*campos)[size_t(i)].tamanho : -1;
        if (cru(i, trim, limpa, sepChar, max)) return;
        texto(i, [&](const QString& t) { Arquivo.WriteField(t, trim, limpa, sepChar, max); });
    };
    if (Modo == 1) separador();
    if (NumeroCampos > 0) {
        for (int i = 0; i < NumeroCampos; ++i) {
            campo(i);
            if (!(Modo == 0 && i == NumeroCampos - 1)) separador();
        }
    } else {
        for (int i = 0; !fim(i); ++i) {
            campo(i);
            separador();
        }
    }
    Arquivo.NewLine();
}

// Writes column i straight from the server's text when that text already is the field's bytes:
// plain ASCII text, a whole number, or (decimais > 0) a decimal with no more places than the
// field's, written with them and a comma. False, writing nothing, when the value needs the
// general conversion.
bool escreveTextoServidor(db::TQuery& Query, int i, int decimais, TextFile& Arquivo, bool trim, bool limpa, QChar sep, int max) {
    const char* t = nullptr;
    int n = 0;
    if (sep.unicode() >= 0x80 || !Query.CurrentServerText(i, t, n)) return false;
    if (!t) return true;  // Null: an empty field
    const char separador = char(sep.unicode());
    const db::TFieldType tipo = Query.Fields(i).DataType;
    if (tipo == db::TFieldType::ftString) return Arquivo.WriteAsciiField(t, size_t(n), trim, limpa, separador, max);
    const bool inteiro = tipo == db::TFieldType::ftInteger;
    if (decimais <= 0) return inteiro && Arquivo.WriteAsciiField(t, size_t(n), trim, limpa, separador, max);
    if (!inteiro && tipo != db::TFieldType::ftBCD) return false;
    char buf[64];
    int k = 0, j = 0;
    if (j < n && t[j] == '-') buf[k++] = t[j++];
    const int inicio = j;
    while (j < n && t[j] >= '0' && t[j] <= '9' && k < 40) buf[k++] = t[j++];
    if (j == inicio) return false;
    buf[k++] = ',';
    int casas = 0;
    if (j < n && t[j] == '.')
        for (++j; j < n && t[j] >= '0' && t[j] <= '9' && casas < decimais; ++j, ++casas) buf[k++] = t[j];
    if (j != n || decimais > 16) return false;  // more places than the field's, or not a plain number
    for (; casas < decimais; ++casas) buf[k++] = '0';
    return Arquivo.WriteAsciiField(buf, size_t(k), trim, limpa, separador, max);
}

bool fimDaLinha(db::TQuery& Query, int i) {
    const db::Variant& v = Query.CurrentValue(i);
    return v.type() == db::VarType::String && v.toString() == QLatin1String("#FIM#");
}
}  // namespace

// Hands the text of a column to the sink, without a copy when the value is a text.
template <class Sink>
void textoColuna(const db::Variant& v, Sink sink) {
    if (const QString* s = v.stringRef()) sink(*s);
    else sink(v.toString(QChar(',')));
}

void GravaLinhaRegistro(db::TQuery& Query, int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo) {
    escreveLinha(NumeroCampos, Separador, Arquivo, Modo, false, nullptr,
                 [&](int i, bool trim, bool limpa, QChar sep, int max) {
                     return escreveTextoServidor(Query, i, -1, Arquivo, trim, limpa, sep, max);
                 },
                 [&](int i, auto sink) { textoColuna(Query.CurrentValue(i), sink); },
                 [&](int i) { return fimDaLinha(Query, i); });
}

void GravaLinhaRegistro(db::TQuery& Query, const std::vector<CampoLinha>& Campos, TextFile& Arquivo) {
    escreveLinha(int(Campos.size()), QStringLiteral("|"), Arquivo, 1, true, &Campos,
                 [&](int i, bool trim, bool limpa, QChar sep, int max) {
                     return escreveTextoServidor(Query, i, Campos[size_t(i)].decimais, Arquivo, trim, limpa, sep, max);
                 },
                 [&](int i, auto sink) {
                     const db::Variant& v = Query.CurrentValue(i);
                     const int dec = Campos[size_t(i)].decimais;
                     if (dec > 0 && (v.type() == db::VarType::Currency || v.type() == db::VarType::Int ||
                                     v.type() == db::VarType::Int64))
                         sink(v.toDecimal().toString(QChar(','), dec));
                     else
                         textoColuna(v, sink);
                 },
                 [&](int i) { return fimDaLinha(Query, i); });
}

void GravaLinhaCampos(const QStringList& Campos, TextFile& Arquivo) {
    escreveLinha(int(Campos.size()), QStringLiteral("|"), Arquivo, 1, true, nullptr,
                 [](int, bool, bool, QChar, int) { return false; }, [&](int i, auto sink) { sink(Campos[i]); },
                 [](int) { return true; });
}

QString TiraEspacosEsquerda(const QString& Texto) {
    int b = 0;
    while (b < Texto.size() && Texto[b] == ' ') ++b;
    return Texto.mid(b);
}

QString TiraEspacosDireita(const QString& Texto) {
    int e = int(Texto.size());
    while (e > 0 && Texto[e - 1] == ' ') --e;
    return Texto.left(e);
}

QString TiraEspacos(const QString& Texto) { return TiraEspacosEsquerda(TiraEspacosDireita(Texto)); }

QString Espacos(int Quantidade) { return Quantidade > 0 ? QString(Quantidade, ' ') : QString(); }

QString Replica(QChar Caractere, int Quantidade) { return Quantidade > 0 ? QString(Quantidade, Caractere) : QString(); }

QString PreencheDireita(const QString& Texto, int Tamanho) {
    QString t = TiraEspacos(Texto);
    return t + Espacos(Tamanho - int(t.size()));
}

QDateTime PrimeiroDiaMes(const QDateTime& Data) {
    return QDateTime(QDate(Data.date().year(), Data.date().month(), 1), QTime(0, 0));
}

QDateTime UltimoDiaMes(const QDateTime& Data) {
    QDate next = Data.date().addMonths(1);
    return QDateTime(QDate(next.year(), next.month(), 1).addDays(-1), QTime(0, 0));
}

db::Variant Nvl(const db::Variant& Valor, const db::Variant& Padrao) { return Valor.isNull() ? Padrao : Valor; }
