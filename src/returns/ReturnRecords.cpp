#include "ReturnRecords.h"

#include "Query.h"

namespace retornos {

namespace {
QString L(const char* s) { return QString::fromLatin1(s); }

// Text of a value: numbers in their general form, dates as the module shows them.
QString Texto(const db::Variant& v) {
  if (v.isNull()) return QString();
  if (v.isNumeric()) return v.toDecimal().toString(QLatin1Char('.')).section(QLatin1Char('.'), 0, 0);
  return v.toString();
}

QString SemQuebras(QString s) {
  for (QChar& c : s)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
  return s;
}
}  // namespace

ErroRegistro::ErroRegistro(const QString& message) : std::runtime_error(message.toStdString()) {}

Field Lit(const char* name, int start, int length, const char* text) {
  return Field{name, start, length, Picture::Literal, ' ', text, nullptr};
}
Field Brancos(int start, int length) { return Lit("BRANCOS", start, length, ""); }
Field Zeros(int start, int length) { return Field{"ZEROS", start, length, Picture::Literal, '0', "", nullptr}; }
Field Txt(const char* column, int start, int length) {
  return Field{column, start, length, Picture::Text, ' ', nullptr, column};
}
Field Num(const char* column, int start, int length, char padding) {
  return Field{column, start, length, Picture::Number, padding, nullptr, column};
}
Field Val(const char* column, int start, int length, const char* decimals) {
  return Field{column, start, length, Picture::Amount, '0', decimals, column};
}
Field Cod(const char* column, int start, int length, char padding) {
  return Field{column, start, length, Picture::Code, padding, nullptr, column};
}
Field Ins(const char* column, int start, int length) {
  return Field{column, start, length, Picture::Registration, ' ', nullptr, column};
}
Field Dat(const char* column, int start, int length, const char* pattern, char padding) {
  return Field{column, start, length, Picture::Date, padding, pattern, column};
}

Linha& Linha::Com(const QString& name, const db::Variant& value) {
  extras_.insert(name.toUpper(), value);
  return *this;
}

db::Variant Linha::Valor(const char* column) const {
  const QString name = L(column);
  const auto it = extras_.constFind(name);
  if (it != extras_.constEnd()) return it.value();
  if (query_)
    if (db::TField* f = const_cast<db::TQuery*>(query_)->FindField(name)) return f->Value();
  throw ErroRegistro(QStringLiteral("A consulta não traz a coluna %1").arg(name));
}

void Vincula(db::TQuery& query, const QList<Parametro>& parametros) {
  for (const Parametro& p : parametros) {
    db::TParam* param = query.FindParam(p.nome);
    if (!param) continue;
    switch (p.valor.type()) {
      case db::VarType::Int:
      case db::VarType::Int64:
        param->SetAsInteger(p.valor.toLongLong());
        break;
      case db::VarType::Date:
        param->SetAsDateTime(p.valor.toDateTime());
        break;
      case db::VarType::Currency:
        param->SetAsDecimal(p.valor.toDecimal());
        break;
      case db::VarType::Null:
      case db::VarType::Empty:
        param->Clear();
        param->DataType = db::TFieldType::ftString;
        break;
      default:
        param->SetAsString(p.valor.toString());
    }
  }
}

void Abre(db::TQuery& query, const QList<Parametro>& parametros) {
  query.Close();
  Vincula(query, parametros);
  query.Open();
}

QString FormataCampo(const Record& record, const Field& f, const db::Variant& value) {
  const QChar pad = QLatin1Char(f.padding);
  switch (f.picture) {
    case Picture::Literal:
      return fixedwidth::Justified(QString::fromUtf8(f.literal), f.length, true, pad);
    case Picture::Text:
      return fixedwidth::Justified(SemQuebras(Texto(value)), f.length, true, pad);
    case Picture::Number:
      return fixedwidth::Justified(SemQuebras(Texto(value)).trimmed(), f.length, false, pad);
    case Picture::Code:
    case Picture::Registration: {
      const QString text = SemQuebras(Texto(value)).trimmed();
      if (text.size() > f.length)
        throw ErroRegistro(QStringLiteral("O valor %1 não cabe no campo %2 do registro %3 (%4 posições)")
                               .arg(text, L(f.name), L(record.name))
                               .arg(f.length));
      return fixedwidth::Justified(text, f.length, f.picture == Picture::Registration, pad);
    }
    case Picture::Date: {
      const QDateTime dt = value.isNull() ? QDateTime() : value.toDateTime();
      if (!dt.isValid()) return QString(f.length, pad);
      return fixedwidth::Justified(dt.toString(L(f.literal)), f.length, true, pad);
    }
    case Picture::Amount:
    case Picture::UnsignedAmount: {
      const int decimals = QString::fromLatin1(f.literal).toInt();
      const db::Decimal d = value.isNull() ? db::Decimal() : value.toDecimal();
      const db::Decimal r = d.rounded(decimals);
      if (r.isNegative() && f.picture == Picture::UnsignedAmount)
        throw ErroRegistro(
            QStringLiteral("O valor negativo %1 não tem lugar no campo %2 do registro %3, que não leva sinal")
                .arg(d.toString(QLatin1Char(',')), L(f.name), L(record.name)));
      QString digits = (r.isNegative() ? -r : r).toString(QLatin1Char('.'), decimals);
      digits.remove(QLatin1Char('.'));
      const int room = r.isNegative() ? f.length - 1 : f.length;
      if (digits.size() > room)
        throw ErroRegistro(QStringLiteral("O valor %1 não cabe no campo %2 do registro %3 (%4 posições)")
                               .arg(d.toString(QLatin1Char(',')), L(f.name), L(record.name))
                               .arg(f.length));
      digits = digits.rightJustified(room, QLatin1Char('0'));
      return r.isNegative() ? QLatin1Char('-') + digits : digits;
    }
  }
  return QString();
}

QString Escreve(const Record& record, const Linha& linha) {
  return fixedwidth::WriteRecord<ErroRegistro>(record, [&](const Field& f) {
    return FormataCampo(record, f, f.picture == Picture::Literal ? db::Variant() : linha.Valor(f.source));
  });
}

}  // namespace retornos
