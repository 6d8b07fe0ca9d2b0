#pragma once
// Text routines and the register line writer.

#include "Query.h"
#include "TextFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// Writes the current row of Query as one line: the first NumeroCampos columns, or with 0 or less
// the columns before the one whose text is "#FIM#". Mode 1 starts the line with the separator
// (the form |REG|field|...|); values are trimmed when the separator is not blank and the mode is 1 or 9.
void GravaLinhaRegistro(db::TQuery& Query, int NumeroCampos, const QString& Separador, TextFile& Arquivo, int Modo);
// A field of a statutory file's line: its size in characters and, for a number, its decimals
// (less than 0: none given).
struct CampoLinha {
  int tamanho = -1;
  int decimais = -1;
};
// The line of a statutory file ("|" first, mode 1): the first Campos.size() columns, each text
// cleaned of CR, LF and "|" (one blank each) and cut to its size; a number of a field with
// decimals is written with exactly that many, with a decimal comma.
void GravaLinhaRegistro(db::TQuery& Query, const std::vector<CampoLinha>& Campos, TextFile& Arquivo);
// A line made of the given texts in the same form.
void GravaLinhaCampos(const QStringList& Campos, TextFile& Arquivo);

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
