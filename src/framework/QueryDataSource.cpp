#include "QueryDataSource.h"

using db::TDataSetState;
using db::TFieldType;
using db::TQueryEvent;
using db::Variant;
using db::VarType;

TQueryDataSource::TQueryDataSource(db::TQuery* query, QObject* parent) : DataSource(parent), query_(query) {
  observer_ = query_->AddObserver([this](db::TQuery& q, TQueryEvent e) {
    switch (e) {
      case TQueryEvent::Opened:
      case TQueryEvent::Closed:
      case TQueryEvent::Sorted:
      case TQueryEvent::Reverted:
      case TQueryEvent::Deleted:
        emit DataChanged();
        break;
      case TQueryEvent::Scrolled:
        emit RowChanged(q.RecNo() - 1);
        break;
      case TQueryEvent::FieldChanged:
        emit FieldChanged(-1);
        break;
      case TQueryEvent::Posted:
        emit DataChanged();
        emit StateChanged(State());
        break;
      case TQueryEvent::StateChanged:
        emit StateChanged(State());
        emit FieldChanged(-1);
        break;
      case TQueryEvent::Destroying:
        query_ = nullptr;
        break;  // the adapter outlives its query
    }
  });
}

TQueryDataSource::~TQueryDataSource() {
  if (query_) query_->RemoveObserver(observer_);
}

bool TQueryDataSource::Active() const { return query_ && query_->Active(); }
int TQueryDataSource::FieldCount() const { return Active() ? query_->FieldCount() : 0; }
QString TQueryDataSource::FieldName(int field) const {
  return field >= 0 && field < FieldCount() ? query_->Fields(field).FieldName : QString();
}

FieldKind TQueryDataSource::Kind(int field) const {
  if (field < 0 || field >= FieldCount()) return FieldKind::Text;
  switch (query_->Fields(field).DataType) {
    case TFieldType::ftInteger:
      return FieldKind::Integer;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
      return FieldKind::Float;
    case TFieldType::ftDateTime:
      return FieldKind::DateTime;
    case TFieldType::ftBoolean:
      return FieldKind::Boolean;
    case TFieldType::ftBlob:
      return FieldKind::Blob;
    default:
      return FieldKind::Text;
  }
}

int TQueryDataSource::RecordCount() const { return Active() ? query_->RecordCount() : 0; }

int TQueryDataSource::RecNo() const {
  if (!Active()) return -1;
  if (query_->State() == TDataSetState::dsInsert) return query_->RecNo() > 0 ? query_->RecNo() - 1 : 0;
  return query_->RecNo() - 1;
}

bool TQueryDataSource::MoveTo(int row) {
  if (!Active() || row < 0 || row >= RecordCount()) return false;
  if (row == RecNo() && query_->State() == TDataSetState::dsBrowse) return true;
  query_->SetRecNo(row + 1);
  return true;
}

QVariant TQueryDataSource::toQVariant(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
      return {};
    case VarType::Bool:
      return v.toBool();
    case VarType::Int:
    case VarType::Int64:
      return QVariant::fromValue<qlonglong>(v.toLongLong());
    case VarType::Double:
    case VarType::Currency:
      return v.toDouble();
    case VarType::Date:
      return v.toDateTime();
    case VarType::Blob:
      return v.toBytes();
    default:
      return v.toString();
  }
}

Variant TQueryDataSource::toVariant(const QVariant& v, TFieldType type) {
  if (!v.isValid() || v.isNull()) return Variant::null();
  const bool text = v.typeId() == QMetaType::QString;
  if (text && v.toString().trimmed().isEmpty() && type != TFieldType::ftString) return Variant::null();
  switch (type) {
    case TFieldType::ftInteger:
      return text ? Variant(Variant(v.toString()).toLongLong()) : Variant(v.toLongLong());
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
      if (text) return Variant(db::Decimal::parse(v.toString(), true));
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Variant(db::Decimal::fromDouble(v.toDouble()));
      return Variant(db::Decimal(v.toLongLong()));
    case TFieldType::ftDateTime:
      if (v.typeId() == QMetaType::QDate) return Variant(v.toDate());
      if (text) return Variant(Variant(v.toString()).toDateTime());
      return Variant(v.toDateTime());
    case TFieldType::ftBoolean:
      return Variant(v.toBool());
    case TFieldType::ftBlob:
      return Variant::blob(v.toByteArray());
    default:
      if (text && v.toString().isEmpty()) return Variant::null();  // an empty text is Null, as in Oracle
      return Variant(v.toString());
  }
}

QVariant TQueryDataSource::ValueAt(int row, int field) const {
  if (!Active()) return {};
  return toQVariant(query_->RowValue(row, field));
}

DataState TQueryDataSource::State() const {
  if (!query_) return DataState::Inactive;
  switch (query_->State()) {
    case TDataSetState::dsInactive:
      return DataState::Inactive;
    case TDataSetState::dsEdit:
      return DataState::Edit;
    case TDataSetState::dsInsert:
      return DataState::Insert;
    default:
      return DataState::Browse;
  }
}

bool TQueryDataSource::Edit() {
  if (!Active()) return false;
  query_->Edit();
  return true;
}

void TQueryDataSource::SetValue(int field, const QVariant& value) {
  if (!Active()) return;
  if (query_->State() == TDataSetState::dsBrowse) query_->Edit();
  query_->Fields(field).SetValue(toVariant(value, query_->Fields(field).DataType));
}

bool TQueryDataSource::SortBy(int field, Qt::SortOrder order) {
  if (!Active()) return false;
  query_->SortRows(field, order == Qt::AscendingOrder);
  return true;
}
