#pragma once
// Application object: owns the forms created through it, holds the exception handler,
// runs every event handler through one guard and lets tests reach modal forms.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

class QWidget;
class QEvent;
class TForm;

// Modal results, numbered as the old class library numbered them.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
  mrClose = 11
};

// The silent abort: ends a handler without any message.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] void Abort();

// A plain failure with a message (the message is UTF-8).
class Exception : public std::runtime_error {
 public:
  explicit Exception(const QString& message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// Text of any exception (UTF-8 what()).
QString ExceptionMessage(const std::exception& e);

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TExceptionEvent = std::function<void(QObject* Sender, const std::exception& E)>;

class TApplication : public QObject {
  Q_OBJECT
 public:
  static TApplication& instance();
  // Frees the owned forms and the object itself: for code that is about to be unloaded
  // (nothing of it may stay hooked into the process's application object).
  static void Release();

  // Forms owned by the application: freed by FreeOwnedForms (last created first) or at exit.
  void Own(TForm* form);
  void FreeOwnedForms();
  QList<TForm*> OwnedForms() const;

  // The exception handler (TF_Erro.Translate after DBSync). Without one the message is shown
  // through the dialog service as an error.
  void SetOnException(TExceptionEvent handler) { OnException = std::move(handler); }
  bool HasExceptionHandler() const { return bool(OnException); }
  void HandleException(QObject* sender, const std::exception& e);

  void ProcessMessages();

  // Modal forms started while a test drives the application. Each modal show takes the next
  // queued action (run once the form's modal loop is running); the action acts on the form
  // and closes it. With no action queued on the offscreen platform the form is closed with
  // mrCancel and its name is recorded in UnexpectedModalForms().
  using ModalAction = std::function<void(TForm* form)>;
  void QueueModalAction(ModalAction action);
  void ClearModalActions();
  int PendingModalActions() const { return int(modalActions_.size()); }
  QStringList UnexpectedModalForms() const { return unexpectedModal_; }
  QStringList ModalFormsShown() const { return modalShown_; }
  void ClearModalRecord();

  // Called by TForm::ShowModal once its loop starts.
  void ModalStarted(TForm* form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TApplication();
  void attach();
  bool attached_ = false;
  TExceptionEvent OnException;
  std::vector<QPointer<TForm>> owned_;
  std::deque<ModalAction> modalActions_;
  QStringList unexpectedModal_;
  QStringList modalShown_;
  const QEvent* lastKeyEvent_ = nullptr;
  QPointer<QObject> lastKeyReceiver_;
  bool resending_ = false;
};

TApplication& Application();

// Runs fn as an event handler: EAbort ends it silently, any other exception goes to the
// application's exception handler. Nothing escapes. Returns true when fn ran to its end.
bool Guarded(QObject* sender, const std::function<void()>& fn);
// The senders of the handlers running now, the innermost last.
const QList<QPointer<QObject>>& RunningHandlerSenders();

// Connects a signal to a handler of the form TNotifyEvent style, through the guard.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection Wire(Sender* sender, Signal signal, QObject* context, Handler handler) {
  return QObject::connect(sender, signal, context,
                          [sender, handler] { Guarded(sender, [&] { handler(static_cast<QObject*>(sender)); }); });
}
