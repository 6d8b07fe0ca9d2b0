#include "Form.h"

#include "DBGrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

TForm* FormOf(const QObject* control) {
  // A widget belongs to its own window only: a message box or popup over a form is not
  // part of it.
  if (control && control->isWidgetType()) return qobject_cast<TForm*>(static_cast<const QWidget*>(control)->window());
  for (const QObject* o = control; o; o = o->parent())
    if (auto* f = qobject_cast<const TForm*>(o)) return const_cast<TForm*>(f);
  return nullptr;
}

void SetTabShown(QTabWidget* tabs, int index, bool shown) {
  if (!tabs || index < 0 || index >= tabs->count()) return;
  tabs->setTabVisible(index, shown);
  tabs->tabBar()->setTabEnabled(index, shown);  // the tab only: its page keeps its own state
}

void SetTabShown(QTabWidget* tabs, QWidget* page, bool shown) {
  SetTabShown(tabs, tabs ? tabs->indexOf(page) : -1, shown);
}

TForm::TForm(QWidget* owner) : QDialog(owner) {
  Application();  // the key filter must be in place
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // An owner that goes frees its forms: their OnDestroy runs while they are whole.
  if (owner)
    connect(
        owner, &QObject::destroyed, this, [this] { fireDestroy(); }, Qt::DirectConnection);
}

TForm::~TForm() = default;

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::fireDestroy() {
  if (destroyFired_) return;
  destroyFired_ = true;
  if (OnDestroy) Guarded(this, [&] { OnDestroy(this); });
}

void TForm::Free() {
  fireDestroy();
  delete this;
}

void TForm::Release() {
  fireDestroy();
  deleteLater();
}

int TForm::ShowModal() {
  modalResult_ = mrNone;
  inModal_ = true;
  modalStartQueued_ = false;
  QPointer<TForm> self(this);
  exec();
  if (!self) return mrCancel;
  inModal_ = false;
  return modalResult_;
}

void TForm::Show() {
  show();
  raise();
}

void TForm::Close() { done(mrCancel); }

void TForm::SetModalResult(int result) {
  if (result == mrNone) {
    modalResult_ = mrNone;
    return;
  }
  if (isVisible())
    done(result);
  else
    modalResult_ = result;
}

void TForm::done(int r) {
  if (inDone_) return;
  inDone_ = true;
  bool canClose = true;
  bool ok = true;
  if (OnCloseQuery) ok = Guarded(this, [&] { OnCloseQuery(this, canClose); });
  TCloseAction action = caHide;
  if (ok && canClose && OnClose) ok = Guarded(this, [&] { OnClose(this, action); });
  if (!ok || !canClose || action == caNone) {
    modalResult_ = mrNone;
    inDone_ = false;
    return;
  }
  modalResult_ = r;
  QDialog::done(r);
  inDone_ = false;
  if (action == caFree) Release();
}

void TForm::accept() { done(mrOk); }
void TForm::reject() { done(mrCancel); }

void TForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  if (OnShow) Guarded(this, [&] { OnShow(this); });
  if (!fitted_) {
    fitted_ = true;
    FitToContents();
  }
  if (inModal_ && !modalStartQueued_) {
    // Queued after OnShow: a modal form opened by OnShow takes its own turn first.
    modalStartQueued_ = true;
    activateWindow();
    announceModal(0);
  }
}

void TForm::FitToContents() {
  if (!layout() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  layout()->activate();
  QSize need = sizeHint().expandedTo(minimumSizeHint());
  // a grid or a text area takes the room the form was laid out with
  for (const QAbstractScrollArea* a : findChildren<QAbstractScrollArea*>())
    if (a->window() == this && a->isVisibleTo(this)) {
      need = need.expandedTo(size());
      break;
    }
  if (const QScreen* s = screen())
    need = need.boundedTo(s->availableGeometry().size() - (frameGeometry().size() - size()));
  if (need == size()) return;
  resize(need);
  if (!testAttribute(Qt::WA_Moved)) adjustPosition(parentWidget());
}

void TForm::announceModal(int attempt) {
  // The modal form is announced once it is the active window (its OnActivate has run and its
  // shortcuts work), or after a short wait on a platform that does not activate it.
  QTimer::singleShot(attempt == 0 ? 0 : 5, this, [this, attempt] {
    if (!inModal_ || !isVisible()) return;
    if (!isActiveWindow() && attempt < 40) {
      announceModal(attempt + 1);
      return;
    }
    Application().ModalStarted(this);
  });
}

void TForm::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && OnActivate) Guarded(this, [&] { OnActivate(this); });
}

void TForm::keyPressEvent(QKeyEvent* e) {
  // Enter and Esc do nothing unless the form's handlers or shortcuts say so
  // (no default button, no close on Esc).
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      e->accept();
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

static QChar keyChar(const QKeyEvent* ke) {
  switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(u'\r');
    case Qt::Key_Escape:
      return QChar(0x1B);
    case Qt::Key_Backspace:
      return QChar(0x08);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return {};
    default:
      return ke->text().isEmpty() ? QChar() : ke->text().at(0);
  }
}

bool TForm::PreviewKey(QObject* control, QKeyEvent* ke, QChar* replacement) {
  if (OnKeyDown) {
    int key = ke->key();
    Guarded(control, [&] { OnKeyDown(control, key, ke->modifiers()); });
    if (key == 0) return true;
  }
  QChar ch = keyChar(ke);
  if (ch.isNull() || !OnKeyPress) return false;
  QChar key = ch;
  Guarded(control, [&] { OnKeyPress(control, key); });
  if (key.isNull()) return true;
  if (key != ch) *replacement = key;
  return false;
}

QWidget* TForm::ActiveControl() const { return focusWidget(); }

void TForm::SetActiveControl(QWidget* control) {
  if (control) control->setFocus(Qt::OtherFocusReason);
}

void TForm::ClearActiveControl() {
  QWidget* w = focusWidget();
  if (!w || w == this) return;
  const bool had = w->hasFocus();
  w->clearFocus();
  if (!had) {
    // The window is not active: the control still has to see that it lost the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(w, &out);
  }
}

void TForm::SelectNext(QWidget* current, bool forward) {
  if (current && current != focusWidget()) current->setFocus(Qt::TabFocusReason);
  QWidget* before = focusWidget();
  focusNextPrevChild(forward);
  QWidget* after = focusWidget();
  if (before && after != before && !before->hasFocus() && !isActiveWindow()) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(before, &out);
  }
}

void TForm::EnterMovesFocus(QChar& Key, bool memoKeepsEnter) {
  if (Key != QChar(u'\r')) return;
  QWidget* active = ActiveControl();
  if (!active || active == this) return;
  for (QWidget* w = active; w && w != this; w = w->parentWidget()) {
    if (auto* grid = qobject_cast<TDBGrid*>(w)) {
      grid->SelectNextColumn();
      return;
    }
    if (memoKeepsEnter && (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))) return;
  }
  Key = QChar();
  SelectNext(active, true);
}

// ---- buttons and menu items

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
    : QToolButton(parent) {
  setObjectName(name);
  setText(caption);
  setToolTip(hint);
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(true);
  connect(this, &QToolButton::clicked, this, [this] {
    if (OnClick) Guarded(this, [&] { OnClick(this); });
  });
}

void TSpeedButton::Click() {
  if (OnClick) OnClick(this);
}

TButton::TButton(QWidget* parent, const QString& name, const QString& caption) : QPushButton(parent) {
  setObjectName(name);
  setText(caption);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) Guarded(this, [&] { OnClick(this); });
  });
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

TMenuItem::TMenuItem(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortcut)
    : QAction(caption, parent) {
  setObjectName(name);
  if (!shortcut.isEmpty()) {
    setShortcut(shortcut);
    setShortcutContext(Qt::WindowShortcut);
  }
  if (auto* w = qobject_cast<QWidget*>(parent)) w->addAction(this);
  connect(this, &QAction::triggered, this, [this] {
    if (OnClick) Guarded(this, [&] { OnClick(this); });
  });
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}
