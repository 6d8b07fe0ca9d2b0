#pragma once
// One service for message boxes, questions and file dialogs. Tests script it: they queue
// the answers and read back every dialog shown (kind, title, text, buttons, file options).

#include "Application.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>

class QWidget;
class QPrinter;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbAll = 1u << 7,
  mbNoToAll = 1u << 8,
  mbYesToAll = 1u << 9,
  mbHelp = 1u << 10,
  mbClose = 1u << 11
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Modal result of a button (mbYes -> mrYes, ...).
int ModalResultOf(TMsgDlgBtn button);

// One dialog as it was shown.
struct ShownDialog {
  enum Kind { Message, Input, OpenFile, SaveFile, Print };
  Kind kind = Message;
  TMsgDlgType type = TMsgDlgType::mtCustom;
  QString title;
  QString text;  // message, or the input prompt
  TMsgDlgButtons buttons = 0;
  QStringList captions;  // messages: the captions of the buttons, in their order
  QString filter;        // file dialogs: the filter as given ("Desc|*.ext|...")
  QString defaultExt;
  QString fileName;  // file dialogs: the initial name
  QString initialDir;
  int result = mrNone;  // the answer given
  QString answerText;   // file name or input text answered
};

class DialogService {
 public:
  static DialogService& instance();

  // Scripted mode answers from the queue and never opens a window. It is on by default on
  // the offscreen platform.
  void SetScripted(bool on) { scripted_ = on; }
  bool Scripted() const { return scripted_; }

  // Answers for the next dialogs, in order: a modal result for messages and print dialogs,
  // a file name for file dialogs (empty = cancelled), a text for inputs (ok false = cancelled).
  void QueueAnswer(int modalResult);
  void QueueFile(const QString& path);
  void QueueInput(const QString& text, bool ok = true);
  int PendingAnswers() const { return int(answers_.size()); }

  const QList<ShownDialog>& Shown() const { return shown_; }
  QStringList ShownTexts() const;
  void Clear();

  // Titles of the message kinds and button captions (the class library's English by default).
  // A message shown while a form is at work (its handler runs, or it is the modal or active
  // window) takes the captions the form's translation table gives, where it gives them.
  void SetTypeTitle(TMsgDlgType type, const QString& title);
  QString TypeTitle(TMsgDlgType type) const;
  void SetButtonCaption(TMsgDlgBtn button, const QString& caption);
  QString ButtonCaption(TMsgDlgBtn button) const;

  // The dialogs. Message: returns the modal result of the chosen button. An unanswered
  // question with several buttons in scripted mode raises an Exception.
  int Message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, const QString& title = {});
  bool Input(const QString& title, const QString& prompt, QString& value);
  // Returns the chosen full file name, empty when cancelled. A name without an extension gets
  // defaultExt (when given).
  QString OpenFile(const QString& title, const QString& filter, const QString& defaultExt, const QString& fileName,
                   const QString& initialDir);
  QString SaveFile(const QString& title, const QString& filter, const QString& defaultExt, const QString& fileName,
                   const QString& initialDir);
  bool PrintSetup(QPrinter& printer, const QString& title = {});

 private:
  DialogService();
  struct Answer {
    int result = mrNone;
    QString text;
    bool isText = false;
  };
  Answer take(const ShownDialog& d, bool needsAnswer);
  QString fileDialog(ShownDialog d, bool save);
  bool scripted_ = false;
  std::deque<Answer> answers_;
  QList<ShownDialog> shown_;
  QMap<int, QString> typeTitles_;
  QMap<unsigned, QString> buttonCaptions_;
};

DialogService& Dialogs();

int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// A message box with its own title.
int MessageBox(const QString& Text, const QString& Caption, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
void ShowMessage(const QString& Msg);
bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value);

// File dialogs with the old properties. Filter is "Description|*.ext|Description|*.ext".
class TOpenDialog {
 public:
  QString Title, Filter, DefaultExt, FileName, InitialDir;
  virtual ~TOpenDialog() = default;
  virtual bool Execute();
};
class TSaveDialog : public TOpenDialog {
 public:
  bool Execute() override;
};

// "Desc|*.a|Desc2|*.b" to the Qt filter form "Desc (*.a);;Desc2 (*.b)".
QString QtFileFilter(const QString& filter);
