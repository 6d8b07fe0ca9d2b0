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
template <class Texto>
void escreveLinha(int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo, bool limpa,
                  const std::vector<CampoLinha>* campos, Texto texto, const std::function<bool(int)>& fim) {
    const bool trim = !TrimControl(Separador).isEmpty() && (Modo == 1 || Modo == 9);
    const QByteArray sep = toWindows1252(Separador);
    const QChar sepChar = Separador.isEmpty() ? QChar('|') : Separador.at(0);
    auto campo = [&](int i) {
        const int max = campos && size_t(i) < campos->size() ? (*campos)[size_t(i)].tamanho : -1;
        Arquivo.WriteField(texto(i), trim, limpa, sepChar, max);
    };
    if (Modo == 1) Arquivo.WriteBytes(sep);
    if (NumeroCampos > 0) {
        for (int i = 0; i < NumeroCampos; ++i) {
            campo(i);
            if (!(Modo == 0 && i == NumeroCampos - 1)) Arquivo.WriteBytes(sep);
        }
    } else {
        for (int i = 0; !fim(i); ++i) {
            campo(i);
            Arquivo.WriteBytes(sep);
        }
    }
    Arquivo.NewLine();
}

bool fimDaLinha(db::TQuery& Query, int i) {
    const db::Variant& v = Query.CurrentValue(i);
    return v.type() == db::VarType::String && v.toString() == QLatin1String("#FIM#");
}
}  // namespace

void GravaLinhaRegistro(db::TQuery& Query, int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo) {
    escreveLinha(NumeroCampos, Separador, Arquivo, Modo, false, nullptr,
                 [&](int i) { return Query.CurrentValue(i).toString(QChar(',')); },
                 [&](int i) { return fimDaLinha(Query, i); });
}

void GravaLinhaRegistro(db::TQuery& Query, const std::vector<CampoLinha>& Campos, TextFile& Arquivo) {
    escreveLinha(int(Campos.size()), QStringLiteral("|"), Arquivo, 1, true, &Campos,
                 [&](int i) {
                     const db::Variant& v = Query.CurrentValue(i);
                     const int dec = Campos[size_t(i)].decimais;
                     if (dec > 0 && (v.type() == db::VarType::Currency || v.type() == db::VarType::Int ||
                                     v.type() == db::VarType::Int64))
                         return v.toDecimal().toString(QChar(','), dec);
                     return v.toString(QChar(','));
                 },
                 [&](int i) { return fimDaLinha(Query, i); });
}

void GravaLinhaCampos(const QStringList& Campos, TextFile& Arquivo) {
    escreveLinha(int(Campos.size()), QStringLiteral("|"), Arquivo, 1, true, nullptr,
                 [&](int i) -> const QString& { return Campos[i]; }, [](int) { return true; });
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
