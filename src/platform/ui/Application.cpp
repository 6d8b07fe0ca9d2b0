#include "Application.h"

#include "Dialogs.h"
#include "Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

void Abort() { throw EAbort(); }

Exception::Exception(const QString& message) : std::runtime_error(message.toStdString()) {}

QString ExceptionMessage(const std::exception& e) { return QString::fromUtf8(e.what()); }

namespace {
TApplication* g_application = nullptr;
}

TApplication& TApplication::instance() {
  if (!g_application) g_application = new TApplication();
  if (!g_application->attached_ && qApp) g_application->attach();
  return *g_application;
}

void TApplication::Release() {
  if (!g_application) return;
  g_application->FreeOwnedForms();
  delete g_application;  // its event filter leaves the application object with it
  g_application = nullptr;
}

TApplication& Application() { return TApplication::instance(); }

TApplication::TApplication() = default;

void TApplication::attach() {
  attached_ = true;
  qApp->installEventFilter(this);
  // Forms still owned when the application ends are freed first.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { FreeOwnedForms(); });
}

void TApplication::Own(TForm* form) {
  std::erase_if(owned_, [](const QPointer<TForm>& p) { return p.isNull(); });
  owned_.emplace_back(form);
}

QList<TForm*> TApplication::OwnedForms() const {
  QList<TForm*> r;
  for (const auto& p : owned_)
    if (p) r << p.data();
  return r;
}

void TApplication::FreeOwnedForms() {
  while (!owned_.empty()) {
    QPointer<TForm> f = owned_.back();
    owned_.pop_back();
    if (f) f->Free();
  }
}

void TApplication::HandleException(QObject* sender, const std::exception& e) {
  if (dynamic_cast<const EAbort*>(&e)) return;
  try {
    if (OnException)
      OnException(sender, e);
    else
      Dialogs().Message(ExceptionMessage(e), TMsgDlgType::mtError, mbOK);
  } catch (const std::exception& inner) {
    qWarning("exception inside the exception handler: %s (while handling: %s)", inner.what(), e.what());
  } catch (...) {
    qWarning("unknown exception inside the exception handler (while handling: %s)", e.what());
  }
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::QueueModalAction(ModalAction action) { modalActions_.push_back(std::move(action)); }
void TApplication::ClearModalActions() { modalActions_.clear(); }
void TApplication::ClearModalRecord() {
  unexpectedModal_.clear();
  modalShown_.clear();
}

void TApplication::ModalStarted(TForm* form) {
  modalShown_ << form->objectName();
  if (!modalActions_.empty()) {
    ModalAction action = std::move(modalActions_.front());
    modalActions_.pop_front();
    Guarded(form, [&] { action(form); });
    return;
  }
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    unexpectedModal_ << form->objectName();
    form->SetModalResult(mrCancel);
  }
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || resending_ || !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  // A key ignored by a control travels up to its parents: preview it once, at its target.
  if (event == lastKeyEvent_ && lastKeyReceiver_) {
    auto* w = static_cast<QWidget*>(watched);
    auto* first = qobject_cast<QWidget*>(lastKeyReceiver_.data());
    if (first && first != w && w->isAncestorOf(first)) return false;
  }
  lastKeyEvent_ = event;
  lastKeyReceiver_ = watched;
  TForm* form = FormOf(watched);
  if (!form || !form->KeyPreview) return false;
  auto* ke = static_cast<QKeyEvent*>(event);
  QChar replacement;
  if (form->PreviewKey(watched, ke, &replacement)) return true;
  if (!replacement.isNull()) {
    // The handler changed the key: deliver the new one instead.
    QKeyEvent changed(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(replacement));
    resending_ = true;
    QCoreApplication::sendEvent(watched, &changed);
    resending_ = false;
    return true;
  }
  return false;
}

namespace {
QList<QPointer<QObject>> g_senders;
}  // namespace

const QList<QPointer<QObject>>& RunningHandlerSenders() { return g_senders; }

bool Guarded(QObject* sender, const std::function<void()>& fn) {
  g_senders.append(sender);
  struct Pop {
    ~Pop() { g_senders.removeLast(); }
  } pop;
  try {
    fn();
    return true;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Application().HandleException(sender, e);
  } catch (...) {
    Application().HandleException(sender, std::runtime_error("Unknown exception"));
  }
  return false;
}
