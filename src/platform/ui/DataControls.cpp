/*
 * Ties Qt input widgets to one field of a DataSource's current row, in both directions. Each
 * control holds a FieldLink: signals of the source make it call the control's load(), and its
 * Write() puts the row in edit and stores the user's value. Edits and memos only mark themselves
 * modified while the user types and write in UpdateRecord() when the focus leaves; check boxes,
 * radio groups and combos write at once on a click or choice, and load again when the write is
 * refused. The link's busy flag keeps a control from reloading in the middle of its own edit or
 * write.
 */
#include "DataControls.h"

#include "PlatformTexts.h"

#include <QButtonGroup>
#include <QDate>
#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

// ---- FieldLink

FieldLink::FieldLink(QObject* control, std::function<void()> load) : control_(control), load_(std::move(load)) {}

// The connected lambdas capture this link. The control's QObject base would drop them too, but it
// is destroyed after the control's members, so they are cut here.
FieldLink::~FieldLink() {
  for (auto& c : connections_) QObject::disconnect(c);
}

void FieldLink::SetDataSource(DataSource* source) {
  source_ = source;
  connectSource();
  load_();
}

void FieldLink::SetDataField(const QString& field) {
  field_ = field;
  load_();
}

// Old connections go first: otherwise the control would still follow its former source, and
// setting the same source twice would load twice for each signal.
void FieldLink::connectSource() {
  for (auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
  if (!source_) return;
  auto reload = [this] {
    // Edit() and SetValue() can emit while they run. Without this check the first typed character
    // would start the edit, and the resulting StateChanged would load the old text over it.
    if (!busy_) load_();
  };
  connections_ << QObject::connect(source_, &DataSource::DataChanged, control_, reload)
               << QObject::connect(source_, &DataSource::RowChanged, control_, reload)
               << QObject::connect(source_, &DataSource::StateChanged, control_, reload)
               << QObject::connect(source_, &DataSource::FieldChanged, control_, [this, reload](int f) {
                    // A negative index reloads whatever the linked field is; otherwise only a
                    // change of the own field does.
                    if (f < 0 || f == Field()) reload();
                  });
}

// Looked up by name on each call, so the link stays right when the source's field list changes; -1
// without a source or a matching field.
int FieldLink::Field() const { return source_ ? source_->FieldIndex(field_) : -1; }

QVariant FieldLink::Value() const {
  const int f = Field();
  return f < 0 ? QVariant() : source_->Value(f);
}

QString FieldLink::Text() const {
  const int f = Field();
  return f < 0 ? QString() : source_->Text(f);
}

bool FieldLink::CanEdit() const {
  return source_ && Field() >= 0 && source_->Active() && !source_->ReadOnly() && source_->RecNo() >= 0;
}

bool FieldLink::BeginEdit() {
  if (!CanEdit()) return false;
  // A row already in edit or insert needs nothing more, so only the first change calls Edit().
  if (source_->State() != DataState::Browse) return true;
  busy_ = true;
  const bool ok = source_->Edit();
  busy_ = false;
  return ok;
}

// The flag belongs to this link alone, so other controls showing the same field still reload from
// the change signalled here.
bool FieldLink::Write(const QVariant& value) {
  if (!BeginEdit()) return false;
  busy_ = true;
  source_->SetValue(Field(), value);
  busy_ = false;
  return true;
}

// ---- TDBEdit

TDBEdit::TDBEdit(QWidget* parent, const QString& name) : QLineEdit(parent), link_(this, [this] { load(); }) {
  setObjectName(name);
  // textEdited comes from typing only, not from setText(), so load() needs no guard against
  // marking the edit as modified.
  connect(this, &QLineEdit::textEdited, this, [this] {
    if (!link_.Linked()) return;
    if (!link_.BeginEdit()) {
      load();  // the data cannot change: the typed text goes
      return;
    }
    modified_ = true;
    if (OnChange) Guarded(this, [&] { OnChange(this); });
  });
}

void TDBEdit::load() {
  setText(link_.Text());
  modified_ = false;
  fit(text());
}

void TDBEdit::fit(const QString& sample) {
  // Reloads that show the same text ask for no new layout.
  if (sample == fit_) return;
  fit_ = sample;
  updateGeometry();
}

// Widens the base size to hold fit_ and leaves the height alone. A text 50 pixels wide with no
// text margins asks for 50 + 4 + 1 = 55, to which the style adds its frame; the result is never
// narrower than base.
QSize TDBEdit::fitted(QSize base) const {
  if (fit_.isEmpty()) return base;
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QMargins m = textMargins();
  // the text, the edit's own margin of 2 on each side and a cursor's width
  const QSize text(fontMetrics().horizontalAdvance(fit_) + 2 * 2 + m.left() + m.right() + 1, base.height());
  const int w = style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, this).width();
  return {std::max(base.width(), w), base.height()};
}

QSize TDBEdit::sizeHint() const { return fitted(QLineEdit::sizeHint()); }
QSize TDBEdit::minimumSizeHint() const { return fitted(QLineEdit::minimumSizeHint()); }

void TDBEdit::UpdateRecord() {
  // Passing through an edit without typing writes nothing, so it does not put the row in edit.
  if (!modified_) return;
  modified_ = false;
  link_.Write(text());
}

void TDBEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (OnEnter) Guarded(this, [&] { OnEnter(this); });
}

void TDBEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Opening a popup such as the context menu takes the focus only for a while; it does not count
  // as leaving.
  if (e->reason() == Qt::PopupFocusReason) return;
  if (!Guarded(this, [&] { UpdateRecord(); })) {
    setFocus(Qt::OtherFocusReason);  // the value stays to be mended
    return;
  }
  if (OnExit) Guarded(this, [&] { OnExit(this); });
}

// ---- TDBMemo

TDBMemo::TDBMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent), link_(this, [this] { load(); }) {
  setObjectName(name);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // Unlike textEdited, textChanged also fires for setPlainText(), so loading_ keeps a load from
    // looking like typing and starting an edit.
    if (link_.Busy() || loading_ || !link_.Linked()) return;
    if (!link_.BeginEdit()) {
      load();
      return;
    }
    modified_ = true;
    if (OnChange) Guarded(this, [&] { OnChange(this); });
  });
}

void TDBMemo::load() {
  loading_ = true;
  setPlainText(link_.Text());
  loading_ = false;
  modified_ = false;
}

void TDBMemo::UpdateRecord() {
  if (!modified_) return;
  modified_ = false;
  link_.Write(toPlainText());
}

void TDBMemo::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  if (e->reason() == Qt::PopupFocusReason) return;
  Guarded(this, [&] { UpdateRecord(); });
  if (OnExit) Guarded(this, [&] { OnExit(this); });
}

// ---- TDBDateEdit

TDBDateEdit::TDBDateEdit(QWidget* parent, const QString& name) : TDBEdit(parent, name) {
  setInputMask(QStringLiteral("99/99/9999;_"));
}

// With the input mask, the text of an empty edit still holds the slashes, so isEmpty() cannot
// tell; a text without any digit counts as blank.
static bool blankDate(const QString& s) {
  for (QChar c : s)
    if (c.isDigit()) return false;
  return true;
}

QDate TDBDateEdit::Date() const { return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy")); }

void TDBDateEdit::load() {
  const QVariant v = link_.Value();
  setText(v.isValid() && !v.isNull() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
  modified_ = false;
  fit(QStringLiteral("00/00/0000"));  // room for any date
}

void TDBDateEdit::UpdateRecord() {
  if (!modified_) return;
  if (blankDate(text())) {
    modified_ = false;
    link_.Write(QVariant());
    return;
  }
  const QDate d = Date();
  // Raised while modified_ is still set, so the text stays pending and the next UpdateRecord()
  // checks it again. 31/02/2024 ends here, as it fills the mask but is no date.
  if (!d.isValid()) throw Exception(platformTexts().InvalidDate.arg(text()));
  modified_ = false;
  const int f = link_.Field();
  // A DateTime field gets the date at midnight, so the stored value keeps the field's kind.
  const bool withTime = f >= 0 && link_.Source()->Kind(f) == FieldKind::DateTime;
  link_.Write(withTime ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(d));
}

void TDBDateEdit::focusInEvent(QFocusEvent* e) {
  TDBEdit::focusInEvent(e);
  // Typing starts at the first position of the mask.
  if (blankDate(text()))
    setCursorPosition(0);
  else
    selectAll();
}

// ---- TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent), link_(this, [this] { load(); }) {
  setObjectName(name);
  connect(this, &QCheckBox::clicked, this, [this](bool checked) {
    // Several texts may count as checked, but the first is stored: with "1;Y" a tick writes "1".
    const QString stored = (checked ? ValueChecked : ValueUnchecked).section(u';', 0, 0);
    if (ReadOnly || !link_.Write(stored)) {
      // The box has already toggled when clicked arrives, so a refused click is undone by loading
      // the field again.
      load();
      return;
    }
    if (OnClick) Guarded(this, [&] { OnClick(this); });
  });
}

void TDBCheckBox::SetValues(const QString& checked, const QString& unchecked) {
  ValueChecked = checked;
  ValueUnchecked = unchecked;
  load();
}

// Ticked when the trimmed text equals one of the ValueChecked entries, ignoring case.
// ValueUnchecked is not consulted: other texts, and an empty field, show as unticked unless
// ValueChecked has a matching entry.
void TDBCheckBox::load() {
  const QString t = link_.Text().trimmed();
  bool on = false;
  for (const QString& v : ValueChecked.split(u';'))
    if (t.compare(v, Qt::CaseInsensitive) == 0) on = true;
  setChecked(on);
}

// ---- TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(QWidget* parent, const QString& name, const QString& caption)
    : QGroupBox(caption, parent), link_(this, [this] { load(); }), group_(new QButtonGroup(this)) {
  setObjectName(name);
  new QVBoxLayout(this);
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { userPicked(id); });
}

// Deleting the buttons also takes them out of the layout and the group. Each new button gets its
// item index as group id, which is what lets ItemIndex() return checkedId() directly, -1 when none
// is checked.
void TDBRadioGroup::SetItems(const QStringList& items, const QStringList& values) {
  qDeleteAll(buttons_);
  buttons_.clear();
  items_ = items;
  values_ = values;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setObjectName(objectName() + QStringLiteral("_Item%1").arg(i));
    layout()->addWidget(b);
    group_->addButton(b, i);
    buttons_ << b;
  }
  load();
}

QRadioButton* TDBRadioGroup::Button(int index) const { return buttons_.value(index); }

int TDBRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TDBRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < buttons_.size()) {
    buttons_[index]->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all are cleared.
  group_->setExclusive(false);
  for (auto* b : buttons_) b->setChecked(false);
  group_->setExclusive(true);
}

void TDBRadioGroup::load() {
  const QString t = link_.Text();
  const QStringList& keys = values_.isEmpty() ? items_ : values_;
  // The match is exact, including case; a text that is not among the keys leaves no button
  // checked.
  SetItemIndex(link_.Field() < 0 ? -1 : int(keys.indexOf(t)));
}

void TDBRadioGroup::userPicked(int index) {
  const QStringList& keys = values_.isEmpty() ? items_ : values_;
  if (ReadOnly || !link_.Write(keys.value(index))) {
    load();
    return;
  }
  if (OnClick) Guarded(this, [&] { OnClick(this); });
}

// ---- TDBComboBox

TDBComboBox::TDBComboBox(QWidget* parent, const QString& name) : QComboBox(parent), link_(this, [this] { load(); }) {
  setObjectName(name);
  connect(this, &QComboBox::activated, this, [this](int) {
    if (ReadOnly || !link_.Write(StoredValue())) {
      load();
      return;
    }
    if (OnChange) Guarded(this, [&] { OnChange(this); });
  });
}

void TDBComboBox::SetItems(const QStringList& items, const QStringList& values) {
  clear();
  addItems(items);
  values_ = values;
  load();
}

QStringList TDBComboBox::Items() const {
  QStringList r;
  for (int i = 0; i < count(); ++i) r << itemText(i);
  return r;
}

QString TDBComboBox::StoredValue() const {
  const int i = currentIndex();
  // Text typed over an item does not move the current index, so the two are compared. With items
  // Low, High and values 1, 2, choosing High gives "2", while typing Mid gives "Mid".
  if (isEditable() && (i < 0 || currentText() != itemText(i))) return currentText();
  return Values().value(i);
}

void TDBComboBox::load() {
  const QString t = link_.Text();
  const int i = link_.Field() < 0 ? -1 : int(Values().indexOf(t));
  setCurrentIndex(i);
  // Must follow setCurrentIndex(), which empties the edit text when the index is -1.
  if (i < 0 && isEditable()) setEditText(t);
}

void TDBComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  if (!isEditable() || e->reason() == Qt::PopupFocusReason) return;
  // Typed text need not fire activated, so it is written on leaving. The comparison avoids putting
  // the row in edit when nothing changed.
  if (StoredValue() != link_.Text()) Guarded(this, [&] { link_.Write(StoredValue()); });
}

// ---- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent, const QString& name)
    : QComboBox(parent), link_(this, [this] { load(); }) {
  setObjectName(name);
  connect(this, &QComboBox::activated, this, [this](int) {
    if (ReadOnly || !link_.Write(KeyValue())) {
      load();
      return;
    }
    if (OnChange) Guarded(this, [&] { OnChange(this); });
  });
}

void TDBLookupComboBox::SetListSource(DataSource* list, const QString& keyField, const QString& listField) {
  for (auto& c : listConnections_) disconnect(c);
  listConnections_.clear();
  list_ = list;
  keyField_ = keyField;
  listField_ = listField;
  if (list_) listConnections_ << connect(list_, &DataSource::DataChanged, this, [this] { fill(); });
  fill();
}

QVariant TDBLookupComboBox::KeyValue() const { return currentData(); }

// Rebuilds the items with the list field as text and the key as item data. An empty combo selects
// the first item added to it by itself, so load() has to follow to select the entry of the field's
// key.
void TDBLookupComboBox::fill() {
  filling_ = true;
  clear();
  if (list_ && list_->Active()) {
    const int k = list_->FieldIndex(keyField_), l = list_->FieldIndex(listField_);
    if (k >= 0 && l >= 0)
      for (int r = 0; r < list_->RecordCount(); ++r) addItem(list_->TextAt(r, l), list_->ValueAt(r, k));
  }
  filling_ = false;
  load();
}

void TDBLookupComboBox::load() {
  if (filling_) return;
  const QVariant key = link_.Value();
  int found = -1;
  // CompareValues treats two nulls as equal, so without this test a null field would select a list
  // row whose key is null. The first match wins, and a key not in the list shows no selection.
  if (key.isValid() && !key.isNull())
    for (int i = 0; i < count(); ++i)
      if (CompareValues(itemData(i), key) == 0 || itemData(i).toString() == key.toString()) {
        found = i;
        break;
      }
  setCurrentIndex(found);
}
