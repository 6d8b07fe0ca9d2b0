/*
 * Provides field lookup, text formatting, summaries and value comparison for a DataSource, and a
 * source that keeps its rows in memory. There recNo_ is the current row, -1 when there is none,
 * and changes go to buffer_, a copy of that row which reads see until Post() puts it into rows_ or
 * Cancel() drops it. Edit() or Insert() opens the buffer and SetValue() fills it; moving or
 * sorting posts it first. Rows and position are updated before DataChanged and RowChanged go out,
 * because connected controls read the source from within those signals.
 */
#include "DataSource.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <numeric>
#include <utility>

// Ignores case; of two fields with the same name the first is found.
int DataSource::FieldIndex(const QString& name) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (FieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant DataSource::Value(const QString& name) const {
  int f = FieldIndex(name);
  return f < 0 ? QVariant() : Value(f);
}

QString DataSource::TextAt(int row, int field) const {
  const QVariant v = ValueAt(row, field);
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QDate:
      return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      // A time of exactly midnight is taken as a plain date and shown without the time.
      if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
      return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as "0,3".
      QString s = QString::number(v.toDouble(), 'g', 15);
      return s.replace(u'.', u',');
    }
    default:
      return v.toString();
  }
}

// Both ends of the range are included and clipped to the existing rows: -3 to 100 over 5 rows
// reads 0 to 4. Null values are left out, so 4, null and 10 give a count of 2 and an average of 7.
double Summarize(const DataSource& data, int field, Summary kind, int first, int last,
                 const std::function<bool(int row)>& skip) {
  double sum = 0, mn = 0, mx = 0;
  int count = 0;
  const int rows = data.RecordCount();
  for (int r = std::max(first, 0); r <= last && r < rows; ++r) {
    if (skip && skip(r)) continue;
    // Counting without a field counts rows, whatever they hold.
    if (kind == Summary::Count && field < 0) {
      ++count;
      continue;
    }
    const QVariant v = field < 0 ? QVariant() : data.ValueAt(r, field);
    if (!v.isValid() || v.isNull()) continue;
    const double d =
        v.typeId() == QMetaType::QString ? QString(v.toString()).replace(u',', u'.').toDouble() : v.toDouble();
    // The first counted value seeds both limits; starting from 0 would make the minimum of 4 and
    // 10 come out as 0.
    mn = count == 0 ? d : std::min(mn, d);
    mx = count == 0 ? d : std::max(mx, d);
    sum += d;
    ++count;
  }
  switch (kind) {
    case Summary::Sum:
      return sum;
    case Summary::Count:
      return count;
    case Summary::Min:
      return mn;
    case Summary::Max:
      return mx;
    case Summary::Average:
      return count ? sum / count : 0;
  }
  return 0;
}

// Only the sign of the result has meaning. Nulls come before all values and equal each other;
// numbers compare as numbers and dates as dates. Other pairs compare as text with case, so the
// strings "10" and "9" sort in that order.
int CompareValues(const QVariant& a, const QVariant& b) {
  const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  const int ta = a.typeId();
  auto numeric = [](int t) {
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt ||
           t == QMetaType::ULongLong || t == QMetaType::Float;
  };
  if (numeric(ta) && numeric(b.typeId())) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if ((ta == QMetaType::QDate || ta == QMetaType::QDateTime) &&
      (b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime)) {
    // as wall-clock readings: database values carry no time zone, dates of controls do
    auto wall = [](const QVariant& v) {
      if (v.typeId() == QMetaType::QDate) return std::pair(v.toDate(), QTime(0, 0));
      const QDateTime d = v.toDateTime();
      return std::pair(d.date(), d.time());
    };
    const auto x = wall(a), y = wall(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

// ---- MemoryDataSource

MemoryDataSource::MemoryDataSource(const QVector<Field>& fields, const QVector<QVector<QVariant>>& rows,
                                   QObject* parent)
    : DataSource(parent) {
  SetData(fields, rows);
}

void MemoryDataSource::SetData(const QVector<Field>& fields, const QVector<QVector<QVariant>>& rows) {
  fields_ = fields;
  rows_ = rows;
  // Short rows are padded with invalid values and long ones cut, so ValueAt() can index a row
  // after checking the field against fields_ alone.
  for (auto& r : rows_) r.resize(fields_.size());
  active_ = true;
  state_ = DataState::Browse;
  recNo_ = rows_.isEmpty() ? -1 : 0;
  emit DataChanged();
  emit RowChanged(recNo_);
}

void MemoryDataSource::AppendRow(const QVector<QVariant>& row) {
  rows_.append(row);
  rows_.last().resize(fields_.size());
  // The current row moves only when there was none; an open edit goes on, as its row number is
  // unchanged.
  if (recNo_ < 0) recNo_ = 0;
  emit DataChanged();
}

void MemoryDataSource::Close() {
  active_ = false;
  rows_.clear();
  recNo_ = -1;
  emit DataChanged();
  emit StateChanged(DataState::Inactive);
}

QString MemoryDataSource::DisplayLabel(int field) const {
  const Field& f = fields_.at(field);
  return f.label.isEmpty() ? f.name : f.label;
}

void MemoryDataSource::setState(DataState s) {
  if (state_ == s) return;
  state_ = s;
  emit StateChanged(s);
}

bool MemoryDataSource::MoveTo(int row) {
  if (!active_ || row < 0 || row >= rows_.size()) return false;
  // Done before the comparison below, so moving to the row already current also posts a pending
  // edit. Posting does not reorder rows, so the target index stays good.
  if (state_ != DataState::Browse) Post();
  if (row == recNo_) return true;
  recNo_ = row;
  emit RowChanged(row);
  return true;
}

QVariant MemoryDataSource::ValueAt(int row, int field) const {
  if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size()) return {};
  // rows_ keeps the old values of the current row until Post(), so readers get the pending ones
  // from the buffer.
  if (row == recNo_ && state_ != DataState::Browse) return buffer_.value(field);
  return rows_[row][field];
}

bool MemoryDataSource::Edit() {
  if (!active_ || readOnly_ || recNo_ < 0) return false;
  // A second call during an edit succeeds but does not copy the row again, which would lose the
  // values already set.
  if (state_ == DataState::Browse) {
    buffer_ = rows_[recNo_];
    setState(DataState::Edit);
  }
  return true;
}

// The empty row joins rows_ at the end at once, so RecordCount() readers see it before it is
// posted; Cancel() takes it out again.
void MemoryDataSource::Insert() {
  if (state_ != DataState::Browse) Post();
  rows_.append(QVector<QVariant>(fields_.size()));
  recNo_ = int(rows_.size()) - 1;
  buffer_ = rows_.last();
  emit DataChanged();
  emit RowChanged(recNo_);
  setState(DataState::Insert);
}

// Turns typed text into the field's kind: "3,5" becomes 3.5 for a Float field. Blank text becomes
// null except in a Text field, and values that are not strings pass unchanged.
static QVariant convertTo(FieldKind kind, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() != QMetaType::QString) return v;
  const QString s = v.toString().trimmed();
  if (s.isEmpty() && kind != FieldKind::Text) return {};
  switch (kind) {
    case FieldKind::Integer:
      return s.toLongLong();
    case FieldKind::Float:
      return QString(s).replace(u',', u'.').toDouble();
    case FieldKind::Date:
      return QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    case FieldKind::DateTime:
      return QDateTime(QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    default:
      return v;
  }
}

void MemoryDataSource::SetValue(int field, const QVariant& value) {
  if (field < 0 || field >= fields_.size()) return;
  // Setting a value opens the edit by itself; when Edit() refuses, the value is dropped and no
  // signal is sent.
  if (state_ == DataState::Browse && !Edit()) return;
  buffer_[field] = convertTo(fields_[field].kind, value);
  emit FieldChanged(field);
}

void MemoryDataSource::Post() {
  if (state_ == DataState::Browse) return;
  rows_[recNo_] = buffer_;
  setState(DataState::Browse);
  emit DataChanged();
}

void MemoryDataSource::Cancel() {
  if (state_ == DataState::Browse) return;
  // An edit needs no undoing, since rows_ was never touched. An inserted row is removed:
  // cancelling the fifth row at index 4 leaves index 3 current, and cancelling the only row leaves
  // -1.
  if (state_ == DataState::Insert) {
    rows_.removeAt(recNo_);
    recNo_ = std::min<int>(recNo_, int(rows_.size()) - 1);
  }
  setState(DataState::Browse);
  emit DataChanged();
  emit RowChanged(recNo_);
}

void MemoryDataSource::Delete() {
  if (state_ == DataState::Insert) {
    Cancel();
    return;
  }
  // The buffer is dropped rather than posted, as its row is about to go.
  if (state_ == DataState::Edit) setState(DataState::Browse);
  if (recNo_ < 0) return;
  rows_.removeAt(recNo_);
  // The following row moves up into the same index. Deleting index 1 of 5 stays at 1, deleting
  // index 4 goes to 3, and deleting the only row gives -1.
  recNo_ = std::min<int>(recNo_, int(rows_.size()) - 1);
  emit DataChanged();
  emit RowChanged(recNo_);
}

bool MemoryDataSource::SortBy(int field, Qt::SortOrder order) {
  if (field < 0 || field >= fields_.size()) return false;
  // The buffer belongs to a row number, so it has to be written back before sorting gives that
  // number to another row.
  if (state_ != DataState::Browse) Post();
  // Equal rows keep their order, so sorting by name and then by city leaves names in order within
  // each city. Descending tests c > 0 rather than reversing the result, which keeps this true
  // there as well.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const auto& a, const auto& b) {
    const int c = CompareValues(a[field], b[field]);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  recNo_ = rows_.isEmpty() ? -1 : 0;
  emit DataChanged();
  emit RowChanged(recNo_);
  return true;
}
