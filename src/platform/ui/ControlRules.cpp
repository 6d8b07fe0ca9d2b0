#include "ControlRules.h"

#include "DBGrid.h"
#include "DataControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>

static const char* kRuleProperty = "lockRule";

void SetLockRule(QWidget* control, LockRule rule) {
  const char* v = rule == LockRule::ReadOnly ? "readonly" : rule == LockRule::Enabled ? "enabled" : "untouched";
  control->setProperty(kRuleProperty, QString::fromLatin1(v));
}

LockRule LockRuleOf(const QWidget* w) {
  const QVariant p = w->property(kRuleProperty);
  if (p.isValid()) {
    const QString s = p.toString();
    if (s == QLatin1String("readonly")) return LockRule::ReadOnly;
    if (s == QLatin1String("enabled")) return LockRule::Enabled;
    return LockRule::Untouched;
  }
  const char* cls = w->metaObject()->className();
  // plain edit and data edit (exactly these classes; other edits are disabled instead)
  if (qstrcmp(cls, "QLineEdit") == 0 || qstrcmp(cls, "TDBEdit") == 0) return LockRule::ReadOnly;
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
      qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
    return LockRule::Enabled;
  if (qobject_cast<const TDBRadioGroup*>(w) || qobject_cast<const TDBLookupComboBox*>(w) ||
      qobject_cast<const TDBGrid*>(w))
    return LockRule::Enabled;
  // a lone radio button is not in the list; check boxes and buttons are
  if (qobject_cast<const QRadioButton*>(w)) return LockRule::Untouched;
  if (qobject_cast<const QAbstractButton*>(w)) return LockRule::Enabled;
  return LockRule::Untouched;
}

void ApplyLock(QWidget* w, bool enable) {
  switch (LockRuleOf(w)) {
    case LockRule::ReadOnly:
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!enable);
      w->setEnabled(true);
      break;
    case LockRule::Enabled:
      w->setEnabled(enable);
      break;
    case LockRule::Untouched:
      break;
  }
}

bool IsControlContainer(const QWidget* w) {
  return !(qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const TDBRadioGroup*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractButton*>(w));
}

void SetControlsEnabled(QWidget* container, bool enable) {
  const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : children) {
    if (w->isWindow()) continue;
    if (IsControlContainer(w)) SetControlsEnabled(w, enable);
    ApplyLock(w, enable);
  }
}
