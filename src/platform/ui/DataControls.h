#pragma once
// Data-aware controls: each shows one field of the current row of a DataSource and writes
// what the user types back into it (the row goes into edit on the first change).

#include "Application.h"
#include "DataSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

class QButtonGroup;

// The tie between a control and one field.
class FieldLink {
 public:
  FieldLink(QObject* control, std::function<void()> load);
  ~FieldLink();
  void SetDataSource(DataSource* source);
  DataSource* Source() const { return source_; }
  void SetDataField(const QString& field);
  QString DataField() const { return field_; }
  int Field() const;
  QVariant Value() const;
  QString Text() const;
  // Puts the row in edit; false when the source cannot edit.
  bool BeginEdit();
  // Stores a value into the field (edit first); false when it cannot.
  bool Write(const QVariant& value);
  bool Busy() const { return busy_; }
  bool CanEdit() const;
  // Tied to a source and one of its fields.
  bool Linked() const { return source_ && Field() >= 0; }

 private:
  void connectSource();
  QObject* control_;
  std::function<void()> load_;
  QPointer<DataSource> source_;
  QString field_;
  QList<QMetaObject::Connection> connections_;
  bool busy_ = false;
};

#define TAVRE_DATA_LINK_API                                      \
  void SetDataSource(DataSource* s) { link_.SetDataSource(s); }  \
  DataSource* GetDataSource() const { return link_.Source(); }   \
  void SetDataField(const QString& f) { link_.SetDataField(f); } \
  QString DataField() const { return link_.DataField(); }

class TDBEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDBEdit(QWidget* parent, const QString& name = {});
  TAVRE_DATA_LINK_API
  // Writes a pending typed text into the field. A value the field refuses raises; on leaving
  // the control the error goes to the handler and the focus stays.
  virtual void UpdateRecord();
  TNotifyEvent OnEnter, OnExit, OnChange;
  // Wide enough for the text the field shows (set when the field's value is loaded).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  virtual void load();
  // The edit asks its layout for room to show sample whole.
  void fit(const QString& sample);
  FieldLink link_;
  bool modified_ = false;

 private:
  QSize fitted(QSize base) const;
  QString fit_;
};

class TDBMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TDBMemo(QWidget* parent, const QString& name = {});
  TAVRE_DATA_LINK_API
  void UpdateRecord();
  TNotifyEvent OnExit, OnChange;

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void load();
  FieldLink link_;
  bool modified_ = false;
  bool loading_ = false;
};

// A date typed as dd/mm/yyyy; an empty text stores NULL.
class TDBDateEdit : public TDBEdit {
  Q_OBJECT
 public:
  explicit TDBDateEdit(QWidget* parent, const QString& name = {});
  // Raises an Exception for a text that is not a date.
  void UpdateRecord() override;
  QDate Date() const;

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void load() override;
};

// Checked when the field's text is ValueChecked (several values may be given separated by
// ";"; the first is the one stored).
class TDBCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit TDBCheckBox(QWidget* parent, const QString& name = {}, const QString& caption = {});
  TAVRE_DATA_LINK_API
  QString ValueChecked = QStringLiteral("True");
  QString ValueUnchecked = QStringLiteral("False");
  void SetValues(const QString& checked, const QString& unchecked);
  bool ReadOnly = false;
  TNotifyEvent OnClick;

 private:
  void load();
  FieldLink link_;
};

// Radio buttons for Items; the field stores the matching entry of Values (or of Items when
// Values is empty).
class TDBRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TDBRadioGroup(QWidget* parent, const QString& name = {}, const QString& caption = {});
  TAVRE_DATA_LINK_API
  void SetItems(const QStringList& items, const QStringList& values = {});
  QStringList Items() const { return items_; }
  QStringList Values() const { return values_; }
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Button(int index) const;
  bool ReadOnly = false;
  TNotifyEvent OnClick;

 private:
  void load();
  void userPicked(int index);
  FieldLink link_;
  QStringList items_, values_;
  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
};

// A combo box showing Items and storing the matching entry of Values (Items themselves when
// Values is empty). Editable combos store the typed text when it matches no item.
class TDBComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TDBComboBox(QWidget* parent, const QString& name = {});
  TAVRE_DATA_LINK_API
  void SetItems(const QStringList& items, const QStringList& values = {});
  QStringList Items() const;
  QStringList Values() const { return values_.isEmpty() ? Items() : values_; }
  // The stored value of the current item (or the typed text).
  QString StoredValue() const;
  bool ReadOnly = false;
  TNotifyEvent OnChange;

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void load();
  FieldLink link_;
  QStringList values_;
};

// A combo box listing ListField of the rows of ListSource and storing their KeyField.
class TDBLookupComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TDBLookupComboBox(QWidget* parent, const QString& name = {});
  TAVRE_DATA_LINK_API
  void SetListSource(DataSource* list, const QString& keyField, const QString& listField);
  DataSource* ListSource() const { return list_; }
  QString KeyField() const { return keyField_; }
  QString ListField() const { return listField_; }
  QVariant KeyValue() const;
  bool ReadOnly = false;
  TNotifyEvent OnChange;

 private:
  void load();
  void fill();
  FieldLink link_;
  QPointer<DataSource> list_;
  QString keyField_, listField_;
  QList<QMetaObject::Connection> listConnections_;
  bool filling_ = false;
};
