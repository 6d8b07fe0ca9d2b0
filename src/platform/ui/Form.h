#pragma once
// Form base over QDialog with the old form events, modal results and Enter-as-Tab,
// and the buttons and menu items whose click handlers can be read and replaced.

#include "Application.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>

class QTabWidget;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(QObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(QObject* Sender, bool& CanClose)>;
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;

class TForm : public QDialog {
  Q_OBJECT
 public:
  // owner: the owning form (becomes the Qt parent) or nullptr; with ownedByApplication the
  // application owns the form.
  explicit TForm(QWidget* owner = nullptr);
  ~TForm() override;

  // Creates a form, runs its OnCreate and returns it. An owner of nullptr means the
  // application owns it.
  template <class F, class... A>
  static F* Create(QWidget* owner, A&&... args) {
    F* f = new F(owner, std::forward<A>(args)...);
    if (!owner) Application().Own(f);
    f->DoCreate();
    return f;
  }
  void DoCreate();

  // Shows the form modally; returns the modal result.
  int ShowModal();
  void Show();
  // Closes: a modal form ends with mrCancel unless a modal result is already set.
  void Close();
  // Frees the form now / after the current event.
  void Free();
  void Release();

  // The size the contents need (their size hint; at least the size given where a grid or a
  // text area would take the room), within the screen. A form takes it when it is first shown,
  // after its OnShow, unless it is maximised.
  void FitToContents();

  int ModalResult() const { return modalResult_; }
  // A result other than mrNone ends the modal show (through OnCloseQuery and OnClose).
  void SetModalResult(int result);
  bool InModalLoop() const { return inModal_; }

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& c) { setWindowTitle(c); }

  QWidget* ActiveControl() const;
  void SetActiveControl(QWidget* control);
  // Takes the focus from the active control, so its exit handling runs (a typed value posts).
  void ClearActiveControl();
  // Moves the focus to the next (or previous) control in tab order.
  void SelectNext(QWidget* current, bool forward = true);

  // Enter as Tab, for OnKeyPress handlers: in a data grid the selected column moves to the
  // next one (after the last the first) and the key stays; in a memo (when memoKeepsEnter)
  // the key stays a line break; elsewhere the key is dropped and the focus moves on.
  void EnterMovesFocus(QChar& Key, bool memoKeepsEnter = true);

  bool KeyPreview = false;
  TNotifyEvent OnCreate, OnShow, OnActivate, OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyDown;

  // Runs the form's key preview for a key typed in one of its controls; returns true when
  // the key was consumed. Used by the application's key filter.
  bool PreviewKey(QObject* control, class QKeyEvent* event, QChar* replacement);

 public slots:
  void done(int r) override;
  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void fireDestroy();
  void announceModal(int attempt);
  int modalResult_ = mrNone;
  bool inModal_ = false;
  bool inDone_ = false;
  bool destroyFired_ = false;
  bool modalStartQueued_ = false;
  bool fitted_ = false;
};

// The form a control belongs to (the TForm that is its window, or nullptr).
TForm* FormOf(const QObject* control);

// Shows or hides a tab of a page control. A hidden tab is disabled too, so that neither the
// mouse wheel over the tab bar, nor the keyboard, nor its mnemonic reaches its page.
void SetTabShown(QTabWidget* tabs, QWidget* page, bool shown);
void SetTabShown(QTabWidget* tabs, int index, bool shown);

// A tool-bar button whose click handler is a replaceable property; Click runs it.
// It takes no focus, so a click leaves the active control alone.
class TSpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TSpeedButton(QWidget* parent, const QString& name = {}, const QString& caption = {},
                        const QString& hint = {});
  TNotifyEvent OnClick;
  void Click();
};

// A push button with the same replaceable click handler (takes the focus, not a default button).
class TButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TButton(QWidget* parent, const QString& name = {}, const QString& caption = {});
  TNotifyEvent OnClick;
  void Click();
};

// A menu item (an action of its form, so its shortcut works anywhere in the form).
class TMenuItem : public QAction {
  Q_OBJECT
 public:
  TMenuItem(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortcut = {});
  TNotifyEvent OnClick;
  void Click();
};
