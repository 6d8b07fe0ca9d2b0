#include "Query.h"

#include "SqlParams.h"

#include <libpq-fe.h>

#include <QDate>

namespace db {

namespace {

// Type OIDs of the server (pg_type), as fields map them.
TFieldType fieldTypeOf(Oid oid) {
    switch (oid) {
    case 16: return TFieldType::ftBoolean;
    case 20: case 21: case 23: case 26: return TFieldType::ftInteger;
    case 700: case 701: return TFieldType::ftFloat;
    case 1700: return TFieldType::ftBCD;
    case 1082: case 1114: case 1184: return TFieldType::ftDateTime;
    case 17: return TFieldType::ftBlob;
    default: return TFieldType::ftString;
    }
}

Variant valueOf(const char* text, int len, TFieldType type, bool isNull) {
    if (isNull) return Variant::null();
    QString s = QString::fromUtf8(text, len);
    switch (type) {
    case TFieldType::ftBoolean: return Variant(s == QLatin1String("t"));
    case TFieldType::ftInteger: {
        long long v = s.toLongLong();
        return v == static_cast<int>(v) ? Variant(static_cast<int>(v)) : Variant(v);
    }
    case TFieldType::ftFloat: return Variant(s.toDouble());
    case TFieldType::ftBCD: return Variant(Decimal::parse(s));
    case TFieldType::ftDateTime: {
        QString t = s.left(19);
        QDateTime dt = QDateTime::fromString(t, t.size() > 10 ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
        return Variant(dt);
    }
    case TFieldType::ftBlob: {
        size_t n = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
        QByteArray b(reinterpret_cast<const char*>(raw), qsizetype(n));
        PQfreemem(raw);
        return Variant::blob(b);
    }
    default: return Variant(s);
    }
}

QString fieldText(const Variant& v) { return v.toString(QChar(',')); }

}  // namespace

void TStrings::SetText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines_ = t.split('\n');
    if (!t.isEmpty() && t.endsWith('\n')) lines_.removeLast();
    if (t.isEmpty()) lines_.clear();
    if (OnChange) OnChange();
}
void TStrings::Add(const QString& line) {
    lines_ << line;
    if (OnChange) OnChange();
}
void TStrings::Clear() {
    lines_.clear();
    if (OnChange) OnChange();
}

// ---- TField

Variant TField::Value() const { return owner_->fieldValue(index_); }
Variant TField::OldValue() const { return owner_->fieldOldValue(index_); }
void TField::SetValue(const Variant& v) { owner_->setFieldValue(index_, v); }
bool TField::Modified() const { return owner_->fieldModified(index_); }
QString TField::AsString() const { return fieldText(Value()); }
double TField::AsFloat() const { return Value().toDouble(); }
long long TField::AsInteger() const { return Value().isNull() ? 0 : Value().toLongLong(); }
Decimal TField::AsDecimal() const { return Value().toDecimal(); }
QDateTime TField::AsDateTime() const { return Value().toDateTime(); }
bool TField::AsBoolean() const { return Value().toBool(); }
QByteArray TField::AsBytes() const { return Value().toBytes(); }

// ---- TQuery

TQuery::TQuery(const QString& databaseName) : DatabaseName(databaseName) {
    SQL.OnChange = [this] { sqlChanged(); };
}

TQuery::TQuery(TDatabase* database) : DatabaseName(database ? database->DatabaseName : QString()), database_(database) {
    SQL.OnChange = [this] { sqlChanged(); };
    if (database_) database_->registerQuery(this);
}

TQuery::~TQuery() {
    if (database_) database_->unregisterQuery(this);
}

TDatabase* TQuery::Database() const {
    if (database_) return database_;
    if (detached_) throw EDatabaseError(QStringLiteral("Database of query %1 was freed").arg(Name));
    TDatabase* d = TDatabase::find(DatabaseName);
    if (!d) throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(DatabaseName));
    const_cast<TQuery*>(this)->database_ = d;
    d->registerQuery(const_cast<TQuery*>(this));
    return d;
}

void TQuery::sqlChanged() {
    Close();
    ParsedSql p = parseSqlParams(SQL.Text());
    parsedSql_ = p.sql;
    std::vector<TParam> fresh;
    for (const QString& n : p.names) {
        TParam np;
        np.Name = n;
        np.Value = Variant::null();
        for (const TParam& old : params_)  // values of parameters that keep their name survive
            if (old.Name.compare(n, Qt::CaseInsensitive) == 0) { np = old; np.Name = n; break; }
        fresh.push_back(np);
    }
    params_ = std::move(fresh);
}

TParam* TQuery::FindParam(const QString& name) {
    for (TParam& p : params_)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

TParam& TQuery::ParamByName(const QString& name) {
    if (TParam* p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("%1: Parameter '%2' not found").arg(Name, name));
}

void TQuery::bindAndRun(Result& result) {
    SqlValues values;
    values.reserve(params_.size());
    for (const TParam& p : params_) values.push_back(p.Value.toSqlText());
    result = Database()->execute(parsedSql_, values);
    rowsAffected_ = result.rowsAffected();
}

void TQuery::loadResult(const Result& r) {
    fields_.clear();
    rows_.clear();
    PGresult* res = r.get();
    const int nf = r.columns(), nr = r.rows();
    std::vector<TFieldType> types(size_t(std::max(nf, 0)));
    for (int c = 0; c < nf; ++c) {
        types[size_t(c)] = fieldTypeOf(PQftype(res, c));
        fields_.push_back(std::make_unique<TField>(this, c, QString::fromUtf8(PQfname(res, c)).toUpper(), types[size_t(c)]));
        fields_.back()->ServerName = QString::fromUtf8(PQfname(res, c));
    }
    rows_.resize(size_t(nr));
    for (int i = 0; i < nr; ++i) {
        Row& row = rows_[size_t(i)];
        row.values.reserve(size_t(nf));
        for (int c = 0; c < nf; ++c)
            row.values.push_back(valueOf(PQgetvalue(res, i, c), PQgetlength(res, i, c), types[size_t(c)], PQgetisnull(res, i, c)));
        row.original = row.values;
        row.changed.assign(size_t(nf), false);
    }
}

void TQuery::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    Result r;
    bindAndRun(r);
    loadResult(r);
    state_ = TDataSetState::dsBrowse;
    cur_ = -1;
    First();
    notify(TQueryEvent::Opened);
    if (AfterOpen) AfterOpen(*this);
}

void TQuery::Close() {
    if (!Active()) return;
    fields_.clear();
    rows_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
    state_ = TDataSetState::dsInactive;
    notify(TQueryEvent::Closed);
    if (AfterClose) AfterClose(*this);
}

void TQuery::ExecSQL() {
    Close();
    Result r;
    bindAndRun(r);
}

void TQuery::Refresh() {
    int rec = RecNo();
    Close();
    Open();
    if (rec > 0) SetRecNo(std::min(rec, RecordCount()));
}

int TQuery::visibleCount() const {
    int n = 0;
    for (const Row& r : rows_) n += r.status != RowStatus::Deleted;
    return n;
}

int TQuery::nextVisible(int from, int step) const {
    for (int i = from; i >= 0 && i < int(rows_.size()); i += step)
        if (rows_[size_t(i)].status != RowStatus::Deleted) return i;
    return -1;
}

void TQuery::scrolled() {
    if (AfterScroll) AfterScroll(*this);
    notify(TQueryEvent::Scrolled);
}

void TQuery::notify(TQueryEvent e) {
    for (auto& o : std::vector(observers_)) o.second(*this, e);
}

int TQuery::AddObserver(std::function<void(TQuery&, TQueryEvent)> observer) {
    observers_.emplace_back(++nextObserver_, std::move(observer));
    return nextObserver_;
}

void TQuery::RemoveObserver(int id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

int TQuery::rowIndex(int visibleRow) const {
    int n = -1;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)].status != RowStatus::Deleted && ++n == visibleRow) return i;
    return -1;
}

Variant TQuery::RowValue(int row, int field) const {
    int i = rowIndex(row);
    if (field < 0 || field >= FieldCount()) return Variant::null();
    if ((state_ == TDataSetState::dsEdit && i == cur_) ||
        (state_ == TDataSetState::dsInsert && row == RecNo() - 1))
        return editBuffer_.values[size_t(field)];
    if (i < 0) return Variant::null();
    return rows_[size_t(i)].values[size_t(field)];
}

void TQuery::SortRows(int field, bool ascending) {
    CheckBrowseMode();
    if (field < 0 || field >= FieldCount()) return;
    const Row* current = cur_ >= 0 ? &rows_[size_t(cur_)] : nullptr;
    std::vector<size_t> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto key = [&](size_t i) -> const Variant& { return rows_[i].values[size_t(field)]; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Variant &x = key(a), &y = key(b);
        int c;
        if (x.isNull() || y.isNull()) c = int(!x.isNull()) - int(!y.isNull());
        else if (x.isNumeric() && y.isNumeric()) c = x.toDecimal().compare(y.toDecimal());
        else if (x.type() == VarType::Date && y.type() == VarType::Date) c = x.toDateTime() < y.toDateTime() ? -1 : (y.toDateTime() < x.toDateTime() ? 1 : 0);
        else c = QString::compare(x.toString(), y.toString());
        return ascending ? c < 0 : c > 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    int newCur = -1;
    for (size_t i : order) {
        if (current == &rows_[i]) newCur = int(sorted.size());
        sorted.push_back(std::move(rows_[i]));
    }
    rows_ = std::move(sorted);
    cur_ = newCur;
    notify(TQueryEvent::Sorted);
}

void TQuery::First() {
    CheckBrowseMode();
    cur_ = nextVisible(0, 1);
    bof_ = true;
    eof_ = cur_ < 0;
    scrolled();
}

void TQuery::Last() {
    CheckBrowseMode();
    cur_ = nextVisible(int(rows_.size()) - 1, -1);
    eof_ = true;
    bof_ = cur_ < 0;
    scrolled();
}

void TQuery::Next() {
    CheckBrowseMode();
    int n = cur_ < 0 ? -1 : nextVisible(cur_ + 1, 1);
    bof_ = false;
    if (n < 0) { eof_ = true; return; }
    cur_ = n;
    eof_ = false;
    scrolled();
}

void TQuery::Prior() {
    CheckBrowseMode();
    int n = cur_ < 0 ? -1 : nextVisible(cur_ - 1, -1);
    eof_ = false;
    if (n < 0) { bof_ = true; return; }
    cur_ = n;
    bof_ = false;
    scrolled();
}

int TQuery::RecNo() const {
    if (cur_ < 0) return 0;
    int n = 0;
    for (int i = 0; i <= cur_; ++i) n += rows_[size_t(i)].status != RowStatus::Deleted;
    return n;
}

void TQuery::SetRecNo(int recNo) {
    CheckBrowseMode();
    int n = 0;
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (rows_[size_t(i)].status == RowStatus::Deleted) continue;
        if (++n == recNo) {
            cur_ = i;
            eof_ = bof_ = false;
            scrolled();
            return;
        }
    }
}

bool TQuery::Locate(const QString& fieldName, const Variant& value, bool caseInsensitive) {
    CheckBrowseMode();
    int idx = FieldByName(fieldName).Index();
    QString wanted = fieldText(value);
    for (int i = 0; i < int(rows_.size()); ++i) {
        const Row& r = rows_[size_t(i)];
        if (r.status == RowStatus::Deleted) continue;
        const Variant& v = r.values[size_t(idx)];
        bool match = value.isNull() ? v.isNull()
                                    : fieldText(v).compare(wanted, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        if (match && !(v.isNull() && !value.isNull())) {
            cur_ = i;
            eof_ = bof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
}

TField& TQuery::Fields(int i) {
    if (i < 0 || i >= FieldCount())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return *fields_[size_t(i)];
}

TField* TQuery::FindField(const QString& name) {
    for (auto& f : fields_)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

TField& TQuery::FieldByName(const QString& name) {
    if (TField* f = FindField(name)) return *f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name, name));
}

QStringList TQuery::FieldNames() const {
    QStringList l;
    for (const auto& f : fields_) l << f->FieldName;
    return l;
}

TQuery::Row& TQuery::currentRow() {
    if (cur_ < 0) throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(Name));
    return rows_[size_t(cur_)];
}

const TQuery::Row* TQuery::currentRowPtr() const {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return &editBuffer_;
    return cur_ < 0 ? nullptr : &rows_[size_t(cur_)];
}

Variant TQuery::fieldValue(int index) const {
    const Row* r = currentRowPtr();
    return r ? r->values.at(size_t(index)) : Variant::null();
}

const Variant& TQuery::CurrentValue(int index) const {
    static const Variant kNull = Variant::null();
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    const Row* r = currentRowPtr();
    return r ? r->values[size_t(index)] : kNull;
}

Variant TQuery::fieldOldValue(int index) const {
    const Row* r = currentRowPtr();
    return r ? r->original.at(size_t(index)) : Variant::null();
}

bool TQuery::fieldModified(int index) const {
    const Row* r = currentRowPtr();
    return r && r->changed.at(size_t(index));
}

void TQuery::setFieldValue(int index, const Variant& v) {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(Name));
    editBuffer_.values.at(size_t(index)) = v;
    editBuffer_.changed.at(size_t(index)) = true;
    notify(TQueryEvent::FieldChanged);
}

void TQuery::CheckBrowseMode() {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
}

void TQuery::Edit() {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
    if (!Active()) throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name));
    if (cur_ < 0) { Insert(); return; }
    if (BeforeEdit) BeforeEdit(*this);
    editBuffer_ = rows_[size_t(cur_)];
    editBuffer_.changed.assign(fields_.size(), false);
    state_ = TDataSetState::dsEdit;
    notify(TQueryEvent::StateChanged);
}

void TQuery::Insert() {
    CheckBrowseMode();
    if (!Active()) throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name));
    if (BeforeInsert) BeforeInsert(*this);
    editBuffer_ = Row();
    editBuffer_.values.assign(fields_.size(), Variant::null());
    editBuffer_.original = editBuffer_.values;
    editBuffer_.changed.assign(fields_.size(), false);
    editBuffer_.status = RowStatus::Inserted;
    insertAt_ = cur_ < 0 ? int(rows_.size()) : cur_;
    state_ = TDataSetState::dsInsert;
    if (OnNewRecord) OnNewRecord(*this);
    notify(TQueryEvent::StateChanged);
    if (AfterInsert) AfterInsert(*this);
}

void TQuery::Append() {
    Insert();
    insertAt_ = int(rows_.size());
}

void TQuery::Post() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    if (BeforePost) BeforePost(*this);
    const bool direct = !CachedUpdates && UpdateObject;
    if (state_ == TDataSetState::dsEdit) {
        Row& target = rows_[size_t(cur_)];
        Row merged = target;
        for (size_t i = 0; i < editBuffer_.changed.size(); ++i)
            if (editBuffer_.changed[i]) merged.changed[i] = true;
        merged.values = editBuffer_.values;
        if (merged.status == RowStatus::Unmodified) merged.status = RowStatus::Modified;
        if (direct) postDirect(merged);  // the row changes only when the database took it
        target = merged;
    } else {
        if (direct) postDirect(editBuffer_);
        rows_.insert(rows_.begin() + insertAt_, editBuffer_);
        cur_ = insertAt_;
    }
    if (direct) {
        Row& r = rows_[size_t(cur_)];
        r.status = RowStatus::Unmodified;
        r.original = r.values;
        r.changed.assign(fields_.size(), false);
    }
    state_ = TDataSetState::dsBrowse;
    eof_ = bof_ = false;
    notify(TQueryEvent::Posted);
    if (AfterPost) AfterPost(*this);
}

void TQuery::Cancel() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    state_ = TDataSetState::dsBrowse;
    editBuffer_ = Row();
    notify(TQueryEvent::StateChanged);
    if (AfterCancel) AfterCancel(*this);
}

void TQuery::Delete() {
    if (state_ == TDataSetState::dsInsert) { Cancel(); return; }
    if (state_ == TDataSetState::dsEdit) Cancel();
    Row& row = currentRow();
    if (BeforeDelete) BeforeDelete(*this);
    if (!CachedUpdates && UpdateObject) {
        Row copy = row;
        copy.status = RowStatus::Deleted;
        postDirect(copy);
        rows_.erase(rows_.begin() + cur_);
    } else if (row.status == RowStatus::Inserted) {
        rows_.erase(rows_.begin() + cur_);
    } else {
        row.status = RowStatus::Deleted;
    }
    int n = nextVisible(cur_, 1);
    if (n < 0) n = nextVisible(std::min(cur_, int(rows_.size()) - 1), -1);
    cur_ = n;
    eof_ = bof_ = cur_ < 0;
    notify(TQueryEvent::Deleted);
    if (AfterDelete) AfterDelete(*this);
    scrolled();
}

bool TQuery::UpdatesPending() const {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return true;
    for (const Row& r : rows_)
        if (r.status != RowStatus::Unmodified) return true;
    return false;
}

void TQuery::applyRow(const Row& row, TUpdateSQL& upd) {
    const TStrings* sql = row.status == RowStatus::Modified ? &upd.ModifySQL
                          : row.status == RowStatus::Inserted ? &upd.InsertSQL
                                                              : &upd.DeleteSQL;
    if (sql->Count() == 0) return;
    ParsedSql p = parseSqlParams(sql->Text());
    SqlValues values;
    for (const QString& name : p.names) {
        bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        QString fname = old ? name.mid(4) : name;
        TField* f = FindField(fname);
        if (!f) throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name, fname), {}, sql->Text());
        const Variant& v = old ? row.original[size_t(f->Index())] : row.values[size_t(f->Index())];
        values.push_back(v.toSqlText());
    }
    Database()->execute(p.sql, values);
}

void TQuery::postDirect(const Row& row) { applyRow(row, *UpdateObject); }

void TQuery::ApplyUpdates() {
    CheckBrowseMode();
    if (!UpdateObject) throw EDatabaseError(QStringLiteral("%1: No update object").arg(Name));
    for (const Row& r : rows_)
        if (r.status != RowStatus::Unmodified) applyRow(r, *UpdateObject);
}

void TQuery::CommitUpdates() {
    for (int i = int(rows_.size()) - 1; i >= 0; --i) {
        Row& r = rows_[size_t(i)];
        if (r.status == RowStatus::Deleted) {
            rows_.erase(rows_.begin() + i);
            if (cur_ > i) --cur_;
            continue;
        }
        r.status = RowStatus::Unmodified;
        r.original = r.values;
        r.changed.assign(fields_.size(), false);
    }
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
}

void TQuery::CancelUpdates() {
    Cancel();
    for (int i = int(rows_.size()) - 1; i >= 0; --i) {
        Row& r = rows_[size_t(i)];
        if (r.status == RowStatus::Inserted) {
            rows_.erase(rows_.begin() + i);
            if (cur_ >= i && cur_ > 0) --cur_;
            continue;
        }
        r.values = r.original;
        r.status = RowStatus::Unmodified;
        r.changed.assign(fields_.size(), false);
    }
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    eof_ = bof_ = cur_ < 0;
}

}  // namespace db
