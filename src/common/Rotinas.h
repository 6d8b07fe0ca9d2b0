#pragma once
// Text routines and the register line writer.

#include "Query.h"
#include "TextFile.h"

#include <QDateTime>
#include <QString>

// Writes the current row of Query as one line: the first NumeroCampos columns, or with 0 or less
// the columns before the one whose text is "#FIM#". Mode 1 starts the line with the separator
// (the form |REG|field|...|); values are trimmed when the separator is not blank and the mode is 1 or 9.
void GravaLinhaRegistro(db::TQuery& Query, int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo);

QString PreencheDireita(const QString& Texto, int Tamanho);
QString Espacos(int Quantidade);
QString Replica(QChar Caractere, int Quantidade);
QString TiraEspacos(const QString& Texto);
QString TiraEspacosEsquerda(const QString& Texto);
QString TiraEspacosDireita(const QString& Texto);
QDateTime PrimeiroDiaMes(const QDateTime& Data);
QDateTime UltimoDiaMes(const QDateTime& Data);
db::Variant Nvl(const db::Variant& Valor, const db::Variant& Padrao);

// Removes leading and trailing characters whose code is 32 or less.
QString TrimControl(const QString& s);
