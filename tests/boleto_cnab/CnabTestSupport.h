#pragma once

// What the file tests share: a small fixed collection, golden files, return files built from
// remittance records through the layouts' field tables.

#include "Golden.h"
#include "CnabLayouts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Readable QString values in test messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The fixed date and time of every file the tests write.
QDateTime FixedFileTime();

// Title number n (0, 1, 2...) of bank `banco`: issuer, payer, account, amounts and dates, all
// fixed; n varies the numbers, names and amounts.
std::unique_ptr<TcbTitulo> TituloExemplo(const QString& banco, int n);

// A collection of `quantos` titles of the bank, with the fixed file date.
void PreencherCobranca(TcbCobranca& cobranca, const QString& banco, int quantos);

// Compares the bytes with tests/boleto_cnab/golden/<name> (Golden.h).
inline void ExpectGolden(const QString& name, const QByteArray& actual) {
  golden::Expect(QStringLiteral("boleto_cnab"), name, actual);
}

// The text of a written record's field.
QString FieldText(const cnab::RecordLayout& layout, const QString& line, const char* name);

// A return record of `layout`: every field named in `values` takes that text; every other
// field takes the field of the same name from the first source record that has one; the rest
// are zeros (numbers, dates) or blanks. `fixed` puts texts at 1-based positions last.
struct SourceRecord {
  const cnab::RecordLayout* layout;
  QString line;
};
QString MakeReturnRecord(const cnab::ReadLayout& layout, const std::vector<SourceRecord>& sources,
                         const std::map<std::string, QString>& values = {},
                         const std::vector<std::pair<int, QString>>& fixed = {});

// The message of the SlipError the action throws, or "(no error)".
QString ErrorOf(const std::function<void()>& action);

// Sets the locale and the stand-in banks every test here expects.
void PrepareCnabTest();
