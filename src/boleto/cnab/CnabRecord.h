#pragma once

// Fixed-width records of the remittance and return files, declared as field tables. One
// writer formats every record from its table and checks its length; one reader takes the
// fields of a record by the same kind of table, never reading past the end of a line.

#include "cbCobranca.h"
#include "FixedWidth.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <variant>
#include <vector>

namespace cnab {

// What a field holds and how it is written.
enum class Picture {
  Text,     // left-aligned, cut to the width (A n; with padding "0" the CEP8 form)
  Number,   // right-aligned, only the last characters kept (N n; with padding " " the UF2 form)
  Literal,  // the field's literal text, left-aligned
  Date6,    // ddmmyy; a date not set writes zeros
  Date8,    // ddmmyyyy; a date not set writes zeros
  Time6,    // hhmmss
  Amount    // whole cents, zero-filled; a negative amount or one too long for the field is refused
};

// The bank whose file is written or read.
struct BankProfile {
  QString codigo;       // "341"
  QString nome;         // display name in the messages, "Banco Itaú S.A."
  QString nomeArquivo;  // bank name written in the file header
};

// What the sources of a remittance record read.
struct WriteContext {
  const TcbCobranca& cobranca;
  const TcbTitulo& titulo;  // the first title for file headers and trailers
  const BankProfile& banco;
  int indice = 0;      // index of the title in the collection
  QString ocorrencia;  // the title's command, already translated
};

using FieldValue = std::variant<QString, QDate, QDateTime, Currency>;
using FieldSource = FieldValue (*)(const WriteContext&);

// A field: name, 1-based start, length, picture, padding, literal (Picture::Literal, also a
// blank or zero field: "") and source (every other picture).
using Field = fixedwidth::Field<Picture, FieldSource>;

// A record: its name, its length and its fields in order, covering every position once.
struct RecordLayout : fixedwidth::RecordLayout<Field> {
  using fixedwidth::RecordLayout<Field>::RecordLayout;
  const Field& FieldNamed(const char* fieldName) const { return fixedwidth::FieldNamed<SlipError>(*this, fieldName); }
};

// Shorthands of the tables.
Field Lit(const char* name, int start, int length, const char* text, char padding = ' ');
Field Blanks(int start, int length);
Field Zeros(int start, int length);
Field A(const char* name, int start, int length, FieldSource source);
Field N(const char* name, int start, int length, FieldSource source);
Field Of(const char* name, int start, int length, Picture picture, char padding, FieldSource source);

// Formats one record; throws SlipError when a value does not fit its field, and when the
// table or the result breaks the record's length (a fault of the table).
QString WriteRecord(const RecordLayout& layout, const WriteContext& context);

// Checks a table: fields in order, each starting where the previous ended, covering the
// record exactly. Empty text when sound, else what is wrong.
inline QString CheckLayout(const RecordLayout& layout) { return fixedwidth::CheckLayout(layout); }

// --- reading -------------------------------------------------------------------------------

using fixedwidth::Conversion;
using fixedwidth::ReadValue;
using fixedwidth::Slice;

struct ReadContext {
  TcbCobranca& cobranca;
  TcbTitulo& titulo;
  int linha = 0;  // 1-based line number, for the messages
};

using FieldTarget = void (*)(ReadContext&, const ReadValue&);
using ReadField = fixedwidth::ReadField<FieldTarget>;
using ReadLayout = fixedwidth::ReadLayout<FieldTarget>;

// Reads every field of the table from the line into the context. The line must have the
// record's length, but for blanks at its end (see fixedwidth::ReadRecord); a field that does
// not convert raises SlipError naming line and field.
inline void ReadRecord(const ReadLayout& layout, const QString& line, ReadContext& context) {
  fixedwidth::ReadRecord<SlipError>(layout, line, context, context.linha);
}

// Conversions used by the readers outside the tables.
inline ReadValue Convert(const ReadField& field, const QString& line, int linha) {
  return fixedwidth::Convert<SlipError>(field, line, linha);
}

// ddmmyy / ddmmyyyy of a date, "000000" when not set.
QString FormatDate(const QDate& date, int digits);

}  // namespace cnab
