#include "Rotinas.h"

QString TrimControl(const QString& s) {
    int b = 0, e = int(s.size());
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

void GravaLinhaRegistro(db::TQuery& Query, int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo) {
    const bool trim = !TrimControl(Separador).isEmpty() && (Modo == 1 || Modo == 9);
    auto text = [&](int i) {
        QString t = Query.Fields(i).AsString();
        return trim ? TrimControl(t) : t;
    };
    if (Modo == 1) Arquivo.Write(Separador);
    if (NumeroCampos > 0) {
        for (int i = 0; i < NumeroCampos; ++i) {
            Arquivo.Write(text(i));
            if (!(Modo == 0 && i == NumeroCampos - 1)) Arquivo.Write(Separador);
        }
    } else {
        for (int i = 0;; ++i) {
            if (Query.Fields(i).AsString() == QLatin1String("#FIM#")) break;
            Arquivo.Write(text(i));
            Arquivo.Write(Separador);
        }
    }
    Arquivo.WriteLn();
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
