#include "Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <memory>

bool UseQtTranslations(int language) {
  // one translator at a time; it leaves the application when it goes (a library unloaded)
  static std::unique_ptr<QTranslator> installed;
  installed.reset();
  const char* file = language == lgPortuguese ? "qtbase_pt_BR" : language == lgSpanish ? "qtbase_es" : nullptr;
  if (!file || !QCoreApplication::instance()) return !file;
  auto t = std::make_unique<QTranslator>();
  if (!t->load(QString::fromLatin1(file), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(t.get());
  installed = std::move(t);
  return true;
}

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher& LanguageDispatcher::Default() {
  static LanguageDispatcher d;  // goes with the code that holds it, when a library is unloaded
  return d;
}

void LanguageDispatcher::SetActiveLanguage(int language) {
  if (language < lgPortuguese || language > lgEnglish) language = lgPortuguese;
  active_ = language;
  tables_.removeAll(nullptr);
  const auto tables = tables_;
  for (const auto& t : tables)
    if (t) t->Apply(active_);
  emit LanguageChanged(active_);
}

void LanguageDispatcher::Register(FormTranslations* table) {
  tables_.removeAll(nullptr);
  if (!tables_.contains(table)) tables_ << table;
}

void LanguageDispatcher::Unregister(FormTranslations* table) { tables_.removeAll(table); }

FormTranslations::FormTranslations(QWidget* form, LanguageDispatcher* dispatcher, const QString& name)
    : QObject(form), form_(form), dispatcher_(dispatcher ? dispatcher : &LanguageDispatcher::Default()) {
  setObjectName(name);
  dispatcher_->Register(this);
}

FormTranslations::~FormTranslations() {
  if (dispatcher_) dispatcher_->Unregister(this);
}

void FormTranslations::Add(const QString& component, Property property, const QString& pt, const QString& es,
                           const QString& en) {
  entries_[{component, int(property)}] = Texts{{pt, es, en}};
  // A form created while another language is active shows it at once.
  if (Language() != lgPortuguese) Apply(Language());
}

void FormTranslations::AddString(const QString& id, const QString& pt, const QString& es, const QString& en) {
  strings_[id] = Texts{{pt, es, en}};
}

int FormTranslations::Language() const { return dispatcher_ ? dispatcher_->ActiveLanguage() : int(lgPortuguese); }

template <class Key>
QString FormTranslations::Pick(const QMap<Key, Texts>& table, Key key) const {
  const auto it = table.find(key);
  if (it == table.end()) return {};
  const QString& t = it->text[Language() - 1];
  return t.isEmpty() ? it->text[0] : t;
}

QString FormTranslations::GetText(const QString& id) const { return Pick(strings_, id); }

void FormTranslations::AddDialogTitle(int type, const QString& pt, const QString& es, const QString& en) {
  dialogTitles_[type] = Texts{{pt, es, en}};
}

void FormTranslations::AddDialogButton(unsigned button, const QString& pt, const QString& es, const QString& en) {
  dialogButtons_[button] = Texts{{pt, es, en}};
}

QString FormTranslations::DialogTitle(int type) const {
  const QString t = Pick(dialogTitles_, type);
  return t.isEmpty() ? QString() : t;
}

QString FormTranslations::DialogButton(unsigned button) const {
  const QString t = Pick(dialogButtons_, button);
  return t.isEmpty() ? QString() : t;
}

void FormTranslations::Apply(int language) {
  if (!form_) return;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    const QString& text = it->text[language - 1];
    if (text.isEmpty()) continue;
    const QString& name = it.key().first;
    QObject* target = name.isEmpty() || name == form_->objectName() ? static_cast<QObject*>(form_.data())
                                                                    : form_->findChild<QObject*>(name);
    if (!target) continue;
    if (it.key().second == Caption)
      SetCaptionOf(target, text);
    else
      SetHintOf(target, text);
  }
}

// The tab widget whose page w is, or nullptr.
static QTabWidget* tabsOf(const QObject* c) {
  auto* w = qobject_cast<const QWidget*>(c);
  if (!w || !qobject_cast<QStackedWidget*>(w->parentWidget())) return nullptr;
  return qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
}

QString CaptionOf(const QObject* c) {
  if (QTabWidget* tabs = tabsOf(c)) return tabs->tabText(tabs->indexOf(static_cast<const QWidget*>(c)));
  if (auto* b = qobject_cast<const QAbstractButton*>(c)) return b->text();
  if (auto* a = qobject_cast<const QAction*>(c)) return a->text();
  if (auto* l = qobject_cast<const QLabel*>(c)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(c)) return g->title();
  if (auto* m = qobject_cast<const QMenu*>(c)) return m->title();
  if (auto* w = qobject_cast<const QWidget*>(c); w && w->isWindow()) return w->windowTitle();
  return {};
}

void SetCaptionOf(QObject* c, const QString& text) {
  if (QTabWidget* tabs = tabsOf(c))
    tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(c)), text);
  else if (auto* b = qobject_cast<QAbstractButton*>(c))
    b->setText(text);
  else if (auto* a = qobject_cast<QAction*>(c))
    a->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(c))
    l->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(c))
    g->setTitle(text);
  else if (auto* m = qobject_cast<QMenu*>(c))
    m->setTitle(text);
  else if (auto* w = qobject_cast<QWidget*>(c); w && w->isWindow())
    w->setWindowTitle(text);
}

void SetHintOf(QObject* c, const QString& text) {
  if (auto* a = qobject_cast<QAction*>(c))
    a->setToolTip(text);
  else if (auto* w = qobject_cast<QWidget*>(c))
    w->setToolTip(text);
}
