#pragma once

// Field tables of the state returns' fixed-width records (GIA, Sintegra). A field reads its
// value from a column of the current row of a record query (or from a value the exporter adds,
// such as a counter) and the writer formats it: texts cut and padded, numbers zero-filled,
// amounts from exact decimals in cents, dates by their pattern. Every record then has its
// layout's length, whatever the values.

#include "FixedWidth.h"
#include "Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <stdexcept>

namespace db {
class TQuery;
}

namespace retornos {

enum class Picture {
  Literal,         // the literal text, padded on the right
  Text,            // left-aligned, cut to the width; CR, LF and tabs become blanks
  Number,          // right-aligned digits: a number's integer part or a text as it stands; a longer
                   // value keeps its last characters (note numbers); padding on the left
  Amount,          // exact decimal times 10^decimals (literal: "2" or "3"), half away from zero,
                   // zero-filled; a negative amount is "-" and the digits in the rest of the field;
                   // an amount that does not fit is an error naming record and field
  UnsignedAmount,  // the same in a field without room for a sign: a negative amount is an
                   // error naming record, field and amount
  Date,            // the date in the pattern of literal ("yyyyMMdd"); no date fills with the padding
  Code,            // registrations, tax numbers, codes: right-aligned, padding on the left; a value
                   // longer than the field is an error naming record and field, never cut
  Registration     // the same left-aligned, padding on the right (state registrations)
};

// The column a field reads (upper case); nullptr for a literal.
using Source = const char*;
using Field = fixedwidth::Field<Picture, Source>;
using Record = fixedwidth::RecordLayout<Field>;

// A record that cannot be written: names the record and the field.
class ErroRegistro : public std::runtime_error {
 public:
  explicit ErroRegistro(const QString& message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// Shorthands of the tables: the field's name is the column it reads.
Field Lit(const char* name, int start, int length, const char* text);
Field Brancos(int start, int length);
Field Zeros(int start, int length);
Field Txt(const char* column, int start, int length);
Field Num(const char* column, int start, int length, char padding = '0');
Field Val(const char* column, int start, int length, const char* decimals = "2");
Field Cod(const char* column, int start, int length, char padding = '0');
Field Ins(const char* column, int start, int length);
Field Dat(const char* column, int start, int length, const char* pattern = "yyyyMMdd", char padding = ' ');

// The values a record is written from: the current row of a query and the values the exporter
// adds (counters), which win over columns of the same name.
class Linha {
 public:
  Linha() = default;
  explicit Linha(const db::TQuery& query) : query_(&query) {}
  Linha& Com(const QString& name, const db::Variant& value);
  db::Variant Valor(const char* column) const;  // fails when the column is nowhere
 private:
  const db::TQuery* query_ = nullptr;
  QHash<QString, db::Variant> extras_;
};

// Formats one field's value (exposed for the tests).
QString FormataCampo(const Record& record, const Field& field, const db::Variant& value);

// Writes a record from a row; throws ErroRegistro.
QString Escreve(const Record& record, const Linha& linha);

// Parameters of a record query by name; a name the statement lacks is skipped.
struct Parametro {
  QString nome;
  db::Variant valor;
};
// Binds the parameters the query's SQL names.
void Vincula(db::TQuery& query, const QList<Parametro>& parametros);
// Closes the query, binds the parameters its SQL names and opens it.
void Abre(db::TQuery& query, const QList<Parametro>& parametros);

// The table's own check: fields in order and covering the record.
inline QString ConfereTabela(const Record& record) { return fixedwidth::CheckLayout(record); }

}  // namespace retornos
