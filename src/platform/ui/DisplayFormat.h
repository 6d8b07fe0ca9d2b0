#pragma once
// Display formats of grid cells and report texts, in the old notation: numbers as "#,##0.00" (thousands
// mark, decimals, literal text around, ";" sections for negative and zero values), dates as
// "dd/mm/yyyy hh:nn:ss".

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "DataSource.h"

struct NumberFormatSettings {
  QChar DecimalSeparator = u',';
  QChar ThousandSeparator = u'.';
};

QString FormatFloat(const QString& mask, double value, const NumberFormatSettings& s = {});
QString FormatDateTime(const QString& mask, const QDateTime& value);

// A field value shown with a display format: numbers through FormatFloat, dates through
// FormatDateTime (date-times with their time when the mask is empty), text as it is (a text
// of a numeric field is read as a number first).
QString FormatValue(const QVariant& value, const QString& format, FieldKind kind, const NumberFormatSettings& s = {});
