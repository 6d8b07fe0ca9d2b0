#pragma once
// Screen languages: a dispatcher holds the active language (1 Portuguese, 2 Spanish,
// 3 English); each form has a translation table of its components' captions and hints and of
// its message strings, keyed by component name. Switching the dispatcher retranslates every
// registered form.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

enum TLanguage : int { lgPortuguese = 1, lgSpanish = 2, lgEnglish = 3 };

class FormTranslations;

class LanguageDispatcher : public QObject {
  Q_OBJECT
 public:
  explicit LanguageDispatcher(QObject* parent = nullptr);
  // The dispatcher that tables use when given none.
  static LanguageDispatcher& Default();

  int ActiveLanguage() const { return active_; }
  // Languages outside 1..3 fall back to Portuguese.
  void SetActiveLanguage(int language);
  void Register(FormTranslations* table);
  void Unregister(FormTranslations* table);

 signals:
  void LanguageChanged(int language);

 private:
  int active_ = lgPortuguese;
  QList<QPointer<FormTranslations>> tables_;
};

// Texts of one form. Entries added by a base form are kept by its descendants, which add
// their own to the same table.
class FormTranslations : public QObject {
  Q_OBJECT
 public:
  enum Property { Caption, Hint };
  // form: the form whose components are translated (also the table's parent).
  explicit FormTranslations(QWidget* form, LanguageDispatcher* dispatcher = nullptr, const QString& name = {});
  ~FormTranslations() override;

  // A component's caption or hint. component is the objectName; the form's own name (or an
  // empty name) is the form itself. An empty text for a language means "no translation".
  void Add(const QString& component, Property property, const QString& portuguese, const QString& spanish,
           const QString& english);
  void AddCaption(const QString& component, const QString& pt, const QString& es, const QString& en) {
    Add(component, Caption, pt, es, en);
  }
  void AddHint(const QString& component, const QString& pt, const QString& es, const QString& en) {
    Add(component, Hint, pt, es, en);
  }
  // A message string (IDS_0, ...).
  void AddString(const QString& id, const QString& pt, const QString& es, const QString& en);
  // The string in the active language (Portuguese when it has no translation).
  QString GetText(const QString& id) const;

  // Captions of the message boxes shown while the form is at work: titles by message kind and
  // button captions (keyed by the dialog service's kinds and buttons), per language. A
  // language without its own text takes the Portuguese one; null when the form gives none.
  void AddDialogTitle(int type, const QString& pt, const QString& es, const QString& en);
  void AddDialogButton(unsigned button, const QString& pt, const QString& es, const QString& en);
  QString DialogTitle(int type) const;
  QString DialogButton(unsigned button) const;

  int Language() const;
  // Puts the texts of a language into the form's components.
  void Apply(int language);

 private:
  struct Texts {
    QString text[3];
  };
  QPointer<QWidget> form_;
  QPointer<LanguageDispatcher> dispatcher_;
  QMap<QPair<QString, int>, Texts> entries_;
  QMap<QString, Texts> strings_;
  QMap<int, Texts> dialogTitles_;
  QMap<unsigned, Texts> dialogButtons_;
  template <class Key>
  QString Pick(const QMap<Key, Texts>& table, Key key) const;
};

// Qt's own texts (the standard buttons of message boxes and dialogs) in a language: Qt's
// translations qtbase_pt_BR or qtbase_es from its translations folder; English takes Qt's own
// texts. Returns false when the language's translation is not installed.
bool UseQtTranslations(int language);

// Caption and hint of any component kind (button, label, action, group box, menu, tab page,
// window).
QString CaptionOf(const QObject* component);
void SetCaptionOf(QObject* component, const QString& text);
void SetHintOf(QObject* component, const QString& text);
