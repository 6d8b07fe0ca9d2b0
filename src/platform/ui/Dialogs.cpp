/*
 * Runs message boxes, text prompts, file dialogs and the print dialog through one DialogService,
 * which either opens the Qt dialog or, in scripted mode, takes the next queued answer. The free
 * functions and the Execute methods are thin callers of it. Each dialog fills a ShownDialog and
 * logs it in shown_, so the log can be read back in both modes. The answers form a single queue
 * shared by all kinds of dialog, so they have to be queued in the order in which the dialogs come
 * up.
 */
#include "Dialogs.h"

#include "Form.h"
#include "Translations.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {
// Fixes the order in which Message adds buttons and records their captions. The first button
// present also becomes the default one, so mbYesNo defaults to Yes.
const TMsgDlgBtn kButtonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                   mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};
}

int ModalResultOf(TMsgDlgBtn b) {
  switch (b) {
    case mbYes:
      return mrYes;
    case mbNo:
      return mrNo;
    case mbOK:
      return mrOk;
    case mbCancel:
      return mrCancel;
    case mbAbort:
      return mrAbort;
    case mbRetry:
      return mrRetry;
    case mbIgnore:
      return mrIgnore;
    case mbAll:
      return mrAll;
    case mbNoToAll:
      return mrNoToAll;
    case mbYesToAll:
      return mrYesToAll;
    case mbClose:
      return mrClose;
    // Help has no modal result of its own and shares mrNone with the fallback below.
    case mbHelp:
      return mrNone;
  }
  return mrNone;
}

DialogService& DialogService::instance() {
  static DialogService service;
  return service;
}

DialogService& Dialogs() { return DialogService::instance(); }

DialogService::DialogService() {
  // Read once, when the service is first used. The platform name is known only after the
  // application object exists, so an earlier first call would leave scripted mode off even on the
  // offscreen platform.
  scripted_ = QGuiApplication::platformName() == QLatin1String("offscreen");
  // mtCustom has a null title on purpose: Message then records an empty title and the real box
  // shows the application name.
  typeTitles_ = {{int(TMsgDlgType::mtWarning), "Warning"},
                 {int(TMsgDlgType::mtError), "Error"},
                 {int(TMsgDlgType::mtInformation), "Information"},
                 {int(TMsgDlgType::mtConfirmation), "Confirm"},
                 {int(TMsgDlgType::mtCustom), QString()}};
  // Last resort of the caption lookup in Message, after the form's table and Qt's own translation.
  // An ampersand marks the shortcut letter.
  buttonCaptions_ = {{mbYes, "&Yes"},
                     {mbNo, "&No"},
                     {mbOK, "OK"},
                     {mbCancel, "Cancel"},
                     {mbAbort, "&Abort"},
                     {mbRetry, "&Retry"},
                     {mbIgnore, "&Ignore"},
                     {mbAll, "&All"},
                     {mbNoToAll, "N&o to All"},
                     {mbYesToAll, "Yes to &All"},
                     {mbHelp, "&Help"},
                     {mbClose, "&Close"}};
}

void DialogService::QueueAnswer(int modalResult) { answers_.push_back({modalResult, {}, false}); }
void DialogService::QueueFile(const QString& path) {
  // An empty path becomes mrCancel, because fileDialog also reports a cancelled dialog as an empty
  // name.
  answers_.push_back({path.isEmpty() ? int(mrCancel) : int(mrOk), path, true});
}
void DialogService::QueueInput(const QString& text, bool ok) {
  // With ok false the text is queued but Input ignores it and leaves the caller's value alone.
  answers_.push_back({ok ? int(mrOk) : int(mrCancel), text, true});
}

QStringList DialogService::ShownTexts() const {
  QStringList r;
  for (const auto& d : shown_) r << d.text;
  return r;
}

void DialogService::Clear() {
  shown_.clear();
  answers_.clear();
}

void DialogService::SetTypeTitle(TMsgDlgType type, const QString& title) { typeTitles_[int(type)] = title; }
QString DialogService::TypeTitle(TMsgDlgType type) const { return typeTitles_.value(int(type)); }
void DialogService::SetButtonCaption(TMsgDlgBtn button, const QString& caption) { buttonCaptions_[button] = caption; }
QString DialogService::ButtonCaption(TMsgDlgBtn button) const { return buttonCaptions_.value(button); }

// Hands out the oldest queued answer and removes it. With an empty queue a dialog that needs an
// answer throws, naming its title and text, so a test stops at the unexpected dialog instead of
// waiting for a user.
DialogService::Answer DialogService::take(const ShownDialog& d, bool needsAnswer) {
  if (!answers_.empty()) {
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  if (!needsAnswer) return {};
  throw Exception(QStringLiteral("No scripted answer for the dialog \"%1\": %2").arg(d.title, d.text));
}

namespace {
// Qt's own caption of a standard button in the language of its installed translation; null
// where none translates it.
QString QtCaption(TMsgDlgBtn b) {
  // The lookup goes by exact source text, ampersands included, so these strings have to match Qt's
  // and differ in places from the captions set in the constructor ("Abort" here, "&Abort" there).
  const char* source = nullptr;
  switch (b) {
    case mbYes:
      source = "&Yes";
      break;
    case mbNo:
      source = "&No";
      break;
    case mbOK:
      source = "OK";
      break;
    case mbCancel:
      source = "Cancel";
      break;
    case mbAbort:
      source = "Abort";
      break;
    case mbRetry:
      source = "Retry";
      break;
    case mbIgnore:
      source = "Ignore";
      break;
    case mbNoToAll:
      source = "N&o to All";
      break;
    case mbYesToAll:
      source = "Yes to &All";
      break;
    case mbHelp:
      source = "Help";
      break;
    case mbClose:
      source = "Close";
      break;
    case mbAll:
      return {};
  }
  const QString t = QCoreApplication::translate("QPlatformTheme", source);
  // translate returns the source text itself when it finds no translation. Turning that into null
  // sends Message on to ButtonCaption, so an untranslated Abort button shows "&Abort".
  return t == QLatin1String(source) ? QString() : t;
}

// The translation table of the form a message arises in.
const FormTranslations* CaptionTable() {
  QWidget* form = nullptr;
  // Walks the running handlers' senders from the last to the first and stops at the first one that
  // belongs to a form. Only when none does are the modal widget and then the active window used.
  const QList<QPointer<QObject>>& senders = RunningHandlerSenders();
  for (auto it = senders.crbegin(); !form && it != senders.crend(); ++it) form = FormOf(it->data());
  if (!form) form = QApplication::activeModalWidget();
  if (!form) form = QApplication::activeWindow();
  // Only a table that is a direct child of the form counts, so one belonging to a nested widget is
  // not picked up. Null means the form has no table, and the callers check for it.
  return form ? form->findChild<FormTranslations*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
}  // namespace

int DialogService::Message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, const QString& title) {
  const FormTranslations* table = CaptionTable();
  // Picks a caption by precedence: the form's table, Qt's translation, then ButtonCaption. The
  // test is for null, so an empty caption from the table is kept.
  const auto caption = [&](TMsgDlgBtn b) {
    const QString own = table ? table->DialogButton(b) : QString();
    if (!own.isNull()) return own;
    const QString qt = QtCaption(b);
    return qt.isNull() ? ButtonCaption(b) : qt;
  };
  ShownDialog d;
  d.kind = ShownDialog::Message;
  d.type = type;
  d.title = title;
  // A null title asks for a default, while an empty one was passed on purpose and stays.
  // MessageBox relies on this difference.
  if (d.title.isNull() && table) d.title = table->DialogTitle(int(type));
  if (d.title.isNull()) d.title = TypeTitle(type);
  d.text = text;
  d.buttons = buttons;
  for (TMsgDlgBtn b : kButtonOrder)
    if (buttons & b) d.captions << caption(b);
  if (d.captions.isEmpty()) d.captions << caption(mbOK);
  // single is meaningful only when count ends at 1; with more buttons it merely holds the last
  // one's result.
  int single = mrNone;
  int count = 0;
  for (TMsgDlgBtn b : kButtonOrder)
    if (buttons & b) {
      ++count;
      single = ModalResultOf(b);
    }
  if (scripted_) {
    // A box with one button needs no answer and takes none from the queue.
    shown_ << d;
    int result = single;
    // The dialog is already logged at this point, so it can still be read from the log when take
    // throws. The answer must be the result of an offered button: queuing mrCancel for an mbYesNo
    // question throws.
    if (count > 1) {
      result = take(d, true).result;
      bool offered = false;
      for (TMsgDlgBtn b : kButtonOrder)
        if ((buttons & b) && ModalResultOf(b) == result) offered = true;
      if (!offered)
        throw Exception(
            QStringLiteral("The scripted answer %1 is not a button of the dialog \"%2\"").arg(result).arg(text));
    }
    shown_.last().result = result;
    return result;
  }
  QMessageBox box(QApplication::activeWindow());
  // The application name goes to the window only; the logged title stays empty.
  box.setWindowTitle(d.title.isEmpty() ? QCoreApplication::applicationName() : d.title);
  box.setText(text);
  switch (type) {
    case TMsgDlgType::mtWarning:
      box.setIcon(QMessageBox::Warning);
      break;
    case TMsgDlgType::mtError:
      box.setIcon(QMessageBox::Critical);
      break;
    case TMsgDlgType::mtInformation:
      box.setIcon(QMessageBox::Information);
      break;
    case TMsgDlgType::mtConfirmation:
      box.setIcon(QMessageBox::Question);
      break;
    case TMsgDlgType::mtCustom:
      break;
  }
  // QMessageBox reports the clicked button as a pointer, so each added button is mapped to its
  // modal result.
  QMap<QAbstractButton*, int> results;
  for (TMsgDlgBtn b : kButtonOrder)
    if (buttons & b) {
      QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
      // QMessageBox ties Escape to a button when it is the only one with the reject role, so
      // Escape on a Yes/No question gives mrNo.
      if (b == mbNo || b == mbCancel || b == mbAbort || b == mbNoToAll) role = QMessageBox::RejectRole;
      QPushButton* pb = box.addButton(caption(b), role);
      results[pb] = ModalResultOf(b);
      if (!box.defaultButton()) box.setDefaultButton(pb);
    }
  if (results.isEmpty()) results[box.addButton(caption(mbOK), QMessageBox::AcceptRole)] = mrOk;
  box.exec();
  // The fallback applies when the box closes without one of the mapped buttons: a single-button
  // message still gives its own result, others give mrCancel.
  d.result = results.value(box.clickedButton(), count == 1 ? single : int(mrCancel));
  // Logged after exec, once the result is known, since other dialogs may be logged while the event
  // loop of this one runs.
  shown_ << d;
  return d.result;
}

// value is both the initial text and the output, and it changes only when the input is confirmed.
// After a cancel the log keeps the initial text as answerText.
bool DialogService::Input(const QString& title, const QString& prompt, QString& value) {
  ShownDialog d;
  d.kind = ShownDialog::Input;
  d.title = title;
  d.text = prompt;
  d.answerText = value;
  if (scripted_) {
    shown_ << d;
    Answer a = take(d, true);
    shown_.last().result = a.result;
    if (a.result != mrOk) return false;
    value = a.text;
    shown_.last().answerText = value;
    return true;
  }
  bool ok = false;
  QString v = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
  d.result = ok ? mrOk : mrCancel;
  if (ok) value = v;
  d.answerText = value;
  shown_ << d;
  return ok;
}

// Takes the parts in pairs and turns the semicolons between patterns into the spaces Qt expects:
// "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)". A last description without a
// pattern is dropped.
QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return out.join(QStringLiteral(";;"));
}

// Adds the extension only to a name that has none: with "txt", "report" becomes "report.txt" but
// "report.csv" stays. An empty name stays empty, as it stands for a cancelled dialog.
static QString withDefaultExt(const QString& name, const QString& ext) {
  if (name.isEmpty() || ext.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
  return name + u'.' + ext;
}

// Shared by OpenFile and SaveFile. Both modes end in the same steps below, so a scripted name gets
// its extension and absolute path just like one picked by the user.
QString DialogService::fileDialog(ShownDialog d, bool save) {
  QString chosen;
  if (scripted_) {
    shown_ << d;
    Answer a = take(d, true);
    chosen = a.result == mrOk ? a.text : QString();
  } else {
    QFileDialog dlg(QApplication::activeWindow(), d.title, d.initialDir, QtFileFilter(d.filter));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt does not ask before an existing file is chosen, so a caller that wants this question has
    // to put it itself.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!d.fileName.isEmpty()) dlg.selectFile(d.fileName);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) chosen = dlg.selectedFiles().first();
    shown_ << d;
  }
  // A relative name is resolved against the current directory.
  if (!chosen.isEmpty()) chosen = QFileInfo(withDefaultExt(chosen, d.defaultExt)).absoluteFilePath();
  // Each branch has just appended its entry, so last() is this dialog.
  shown_.last().result = chosen.isEmpty() ? mrCancel : mrOk;
  shown_.last().answerText = chosen;
  return chosen;
}

static ShownDialog fileRequest(ShownDialog::Kind kind, const QString& title, const QString& filter,
                               const QString& defaultExt, const QString& fileName, const QString& initialDir) {
  ShownDialog d;
  d.kind = kind;
  d.title = title;
  d.filter = filter;
  d.defaultExt = defaultExt;
  d.fileName = fileName;
  d.initialDir = initialDir;
  return d;
}

QString DialogService::OpenFile(const QString& title, const QString& filter, const QString& defaultExt,
                                const QString& fileName, const QString& initialDir) {
  return fileDialog(fileRequest(ShownDialog::OpenFile, title, filter, defaultExt, fileName, initialDir), false);
}

QString DialogService::SaveFile(const QString& title, const QString& filter, const QString& defaultExt,
                                const QString& fileName, const QString& initialDir) {
  return fileDialog(fileRequest(ShownDialog::SaveFile, title, filter, defaultExt, fileName, initialDir), true);
}

bool DialogService::PrintSetup(QPrinter& printer, const QString& title) {
  ShownDialog d;
  d.kind = ShownDialog::Print;
  d.title = title;
  if (scripted_) {
    shown_ << d;
    Answer a = take(d, true);
    shown_.last().result = a.result;
    // Scripted mode leaves the printer untouched; only the real dialog can change its settings.
    return a.result == mrOk;
  }
  QPrintDialog dlg(&printer, QApplication::activeWindow());
  if (!title.isEmpty()) dlg.setWindowTitle(title);
  d.result = dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
  shown_ << d;
  return d.result == mrOk;
}

int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
  // The help context is accepted for the callers' sake and ignored. With no title given, Message
  // falls back to the one for the message type.
  return Dialogs().Message(Msg, DlgType, Buttons);
}

int MessageBox(const QString& Text, const QString& Caption, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  // A null caption is made empty so that Message does not replace it with the type's title.
  return Dialogs().Message(Text, DlgType, Buttons, Caption.isNull() ? QString("") : Caption);
}

void ShowMessage(const QString& Msg) {
  // With its single button this message takes no answer from the queue in scripted mode.
  Dialogs().Message(Msg, TMsgDlgType::mtCustom, mbOK, QCoreApplication::applicationName());
}

bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  return Dialogs().Input(Caption, Prompt, Value);
}

// FileName is replaced by the full path only on success. It is also the initial name, so the next
// Execute starts from the last choice, and a cancel keeps it.
bool TOpenDialog::Execute() {
  QString r = Dialogs().OpenFile(Title, Filter, DefaultExt, FileName, InitialDir);
  if (r.isEmpty()) return false;
  FileName = r;
  return true;
}

bool TSaveDialog::Execute() {
  QString r = Dialogs().SaveFile(Title, Filter, DefaultExt, FileName, InitialDir);
  if (r.isEmpty()) return false;
  FileName = r;
  return true;
}
