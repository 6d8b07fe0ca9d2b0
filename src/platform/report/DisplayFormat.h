#pragma once
// Display formats of report texts, in the old notation: numbers as "#,##0.00" (thousands
// mark, decimals, literal text around, ";" sections for negative and zero values), dates as
// "dd/mm/yyyy hh:nn:ss".

#include <QDateTime>
#include <QString>

struct NumberFormatSettings {
  QChar DecimalSeparator = u',';
  QChar ThousandSeparator = u'.';
};

QString FormatFloat(const QString& mask, double value, const NumberFormatSettings& s = {});
QString FormatDateTime(const QString& mask, const QDateTime& value);
