#include "ScreenCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

namespace screens {
namespace {

QString Name(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  QString n = QString::fromLatin1(w->metaObject()->className());
  if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
    n += QStringLiteral("\"%1\"").arg(b->text());
  if (auto* g = qobject_cast<const QGroupBox*>(w); g && !g->title().isEmpty())
    n += QStringLiteral("\"%1\"").arg(g->title());
  if (auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) n += QStringLiteral("\"%1\"").arg(l->text());
  return n;
}

QString Path(const QWidget* w) {
  QStringList parts;
  for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
    if (p == w || !p->objectName().isEmpty() || p->isWindow()) parts.prepend(Name(p));
  return parts.join(QLatin1Char('/'));
}

QString Size(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The minimum a layout gives a widget: its minimum size where one is set, else its minimum
// size hint (its size hint where its policy does not let it shrink).
QSize Minimum(const QWidget* w) {
  const QSize hint = w->sizeHint(), minHint = w->minimumSizeHint(), set = w->minimumSize();
  const QSizePolicy p = w->sizePolicy();
  QSize s(0, 0);
  if (p.horizontalPolicy() != QSizePolicy::Ignored)
    s.setWidth((p.horizontalPolicy() & QSizePolicy::ShrinkFlag) ? minHint.width()
                                                                : qMax(hint.width(), minHint.width()));
  if (p.verticalPolicy() != QSizePolicy::Ignored)
    s.setHeight((p.verticalPolicy() & QSizePolicy::ShrinkFlag) ? minHint.height()
                                                               : qMax(hint.height(), minHint.height()));
  if (set.width() > 0) s.setWidth(set.width());
  if (set.height() > 0) s.setHeight(set.height());
  return s.boundedTo(w->maximumSize());
}

int TextWidth(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) w = qMax(w, fm.horizontalAdvance(line));
  return w;
}

// A button's caption without its mnemonic marks ("&&" is a shown "&").
QString Caption(const QString& text) {
  QString s;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    s += text[i];
  }
  return s;
}

// Room for text in a line edit's field.
int EditRoom(const QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  if (e->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
  QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  r = r.marginsRemoved(e->textMargins());
  for (const QAction* a : e->actions())  // clear buttons and other actions take room too
    if (a->isVisible() && !a->icon().isNull()) r.setWidth(r.width() - r.height());
  return r.width() - 2 * 2;  // the edit's own margin on each side
}

// Tool bars: Qt's own, and the rows of buttons named as the forms name their tool bars.
bool InToolBar(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QToolBar*>(p) || p->objectName().startsWith(QLatin1String("ToolBar"))) return true;
  return false;
}

// Where a label draws its text, in its parent's coordinates.
QRect LabelText(const QLabel* l) {
  const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  QSize text = l->sizeHint() - QSize(2 * l->margin() + l->frameWidth() * 2, 2 * l->margin() + l->frameWidth() * 2);
  if (l->indent() > 0) text.rwidth() -= l->indent();
  const QRect r = QStyle::alignedRect(l->layoutDirection(), l->alignment(), text.boundedTo(room.size()), room);
  return r.translated(l->pos());
}

void TextFaults(QWidget* w, QStringList& out) {
  const QString where = Path(w);
  auto wider = [&](int need, int room, const QString& text) {
    if (need > room) out << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where, text).arg(need).arg(room);
  };
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty() || l->pixmap().toImage().width() > 0) return;
    if (l->wordWrap()) {
      if (l->height() < l->heightForWidth(l->width()))
        out << QStringLiteral("%1: wrapped text needs %2 px of height, has %3")
                   .arg(where)
                   .arg(l->heightForWidth(l->width()))
                   .arg(l->height());
      return;
    }
    const QSize hint = l->sizeHint();
    if (l->width() < hint.width() || l->height() < hint.height())
      out << QStringLiteral("%1: text needs %2, has %3").arg(where, Size(hint), Size(l->size()));
    return;
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    if (b->text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    const QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    int need = TextWidth(b->fontMetrics(), Caption(b->text()));
    if (!b->icon().isNull()) need += b->iconSize().width() + 4;
    wider(need, r.width(), b->text());
    return;
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    if (b->text().isEmpty()) return;
    if (b->width() < b->sizeHint().width())
      out << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                 .arg(where, b->text())
                 .arg(b->sizeHint().width())
                 .arg(b->width());
    return;
  }
  if (auto* b = qobject_cast<QToolButton*>(w)) {
    // an icon-only button with no icon shows its caption
    if (b->text().isEmpty() || (b->toolButtonStyle() == Qt::ToolButtonIconOnly && !b->icon().isNull())) return;
    if (b->autoRaise() && !InToolBar(b) && Caption(b->text()).size() > 3)
      out << QStringLiteral("%1: the command \"%2\" is flat outside a tool bar: it looks like a label")
                 .arg(where, b->text());
    if (b->width() < b->sizeHint().width())
      out << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                 .arg(where, b->text())
                 .arg(b->sizeHint().width())
                 .arg(b->width());
    return;
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    const QString text = e->displayText();
    if (!text.isEmpty()) wider(e->fontMetrics().horizontalAdvance(text), EditRoom(e), text);
    return;
  }
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
    if (auto* e = s->findChild<QLineEdit*>(); e && !e->displayText().isEmpty())
      wider(e->fontMetrics().horizontalAdvance(e->displayText()), EditRoom(e), e->displayText());
    return;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->isEditable() && c->lineEdit()) {
      const QString text = c->lineEdit()->displayText();
      if (!text.isEmpty()) wider(c->fontMetrics().horizontalAdvance(text), EditRoom(c->lineEdit()), text);
      return;
    }
    if (c->currentText().isEmpty()) return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    wider(c->fontMetrics().horizontalAdvance(c->currentText()), r.width(), c->currentText());
    return;
  }
  if (auto* t = qobject_cast<QTableView*>(w)) {
    QHeaderView* h = t->horizontalHeader();
    if (!h || !h->isVisible() || !t->model()) return;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i)) continue;
      const QString text = t->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      QFont f = h->font();
      const QVariant fv = t->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
      if (fv.isValid()) f = qvariant_cast<QFont>(fv);
      int need = TextWidth(QFontMetrics(f), text) + 2 * margin;
      if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
        need += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margin;
      if (h->sectionSize(i) < need)
        out << QStringLiteral("%1: column title \"%2\" needs %3 px, has %4")
                   .arg(where, text)
                   .arg(need)
                   .arg(h->sectionSize(i));
    }
    // the cells: a text wider than its column is cut, unless the column has reached the
    // grids' cap of 45 average characters (the rows read so far, at most 200)
    const int cap = 45 * t->fontMetrics().averageCharWidth();
    const int rows = std::min(t->model()->rowCount(), 200);
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i) || h->sectionSize(i) >= cap) continue;
      for (int r = 0; r < rows; ++r) {
        const QString text = t->model()->data(t->model()->index(r, i), Qt::DisplayRole).toString();
        const int need = t->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (!text.isEmpty() && need > h->sectionSize(i)) {
          out << QStringLiteral("%1: the cell \"%2\" of column \"%3\" needs %4 px, has %5")
                     .arg(where, text, t->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString())
                     .arg(need)
                     .arg(h->sectionSize(i));
          break;
        }
      }
    }
  }
}

// The controls a widget shows of its own: its pieces (edit fields, scroll bars, headers) are
// its own business.
QList<QWidget*> Children(QWidget* w) {
  if (auto* t = qobject_cast<QTabWidget*>(w))
    return t->currentWidget() ? QList<QWidget*>{t->currentWidget()} : QList<QWidget*>{};
  if (auto* s = qobject_cast<QStackedWidget*>(w))
    return s->currentWidget() ? QList<QWidget*>{s->currentWidget()} : QList<QWidget*>{};
  if (auto* a = qobject_cast<QScrollArea*>(w)) return a->widget() ? QList<QWidget*>{a->widget()} : QList<QWidget*>{};
  if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
      qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w) ||
      qobject_cast<QTabBar*>(w))
    return {};
  QList<QWidget*> r;
  for (QObject* o : w->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c && !c->isWindow() && c->isVisible() && !qobject_cast<QSizeGrip*>(c)) r << c;
  }
  return r;
}

// A label's text with no room between it and a control beside it on its row.
void Crowded(const QList<QWidget*>& kids, QStringList& out) {
  const int room = 3;
  for (QWidget* k : kids) {
    auto* l = qobject_cast<QLabel*>(k);
    if (!l || l->text().trimmed().isEmpty() || l->wordWrap()) continue;
    const QRect t = LabelText(l);
    for (QWidget* o : kids) {
      if (o == k) continue;
      const QRect g = o->geometry();
      if (g.bottom() < t.top() || g.top() > t.bottom()) continue;  // not on its row
      const int gap = g.left() >= t.left() ? g.left() - t.right() - 1 : t.left() - g.right() - 1;
      if (gap < room && !g.intersects(l->geometry()))
        out << QStringLiteral("%1 runs into %2 (%3 px apart)").arg(Path(l), Path(o)).arg(gap);
    }
  }
}

void Walk(QWidget* w, QStringList& out) {
  const bool content = w->parentWidget() && qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget()) &&
                       static_cast<QScrollArea*>(w->parentWidget()->parentWidget())->widget() == w;
  if (!w->isWindow() && !content) {  // what a scroll area holds has the size its owner gives it
    const QSize min = Minimum(w);
    if (w->width() < min.width() || w->height() < min.height())
      out << QStringLiteral("%1: %2, smaller than its minimum %3").arg(Path(w), Size(w->size()), Size(min));
  }
  TextFaults(w, out);
  const QList<QWidget*> kids = Children(w);
  const bool scrolled = qobject_cast<QScrollArea*>(w) != nullptr;
  const bool paged = qobject_cast<QTabWidget*>(w) || qobject_cast<QStackedWidget*>(w);
  for (int i = 0; i < kids.size(); ++i) {
    QWidget* a = kids[i];
    if (!scrolled && !paged && !w->rect().contains(a->geometry()))
      out << QStringLiteral("%1: runs out of its parent (%2 at %3,%4 in %5)")
                 .arg(Path(a), Size(a->size()))
                 .arg(a->x())
                 .arg(a->y())
                 .arg(Size(w->size()));
    for (int j = i + 1; j < kids.size() && !paged; ++j)
      if (a->geometry().intersects(kids[j]->geometry()))
        out << QStringLiteral("%1 overlaps %2").arg(Path(a), Path(kids[j]));
    Walk(a, out);
  }
  if (!paged) Crowded(kids, out);
}

// Brings a tab widget to front through the pages that hold it; false when one of them is a
// hidden or disabled tab.
bool ToFront(QTabWidget* t, QWidget* window) {
  bool reachable = true;
  for (QWidget* p = t; p && p != window; p = p->parentWidget()) {
    QWidget* page = p;
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* outer = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!outer) continue;
    const int at = outer->indexOf(page);
    if (at < 0 || !outer->isTabVisible(at) || !outer->isTabEnabled(at))
      reachable = false;
    else
      outer->setCurrentIndex(at);
  }
  return reachable;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

QStringList HiddenTabsReached(QWidget* window) {
  QStringList out;
  for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
    if (t->window() != window) continue;
    bool hidden = false;
    for (int i = 0; i < t->count(); ++i) hidden = hidden || !t->isTabVisible(i);
    if (!hidden) continue;
    QList<QPair<QTabWidget*, int>> before;
    for (QWidget* p = t; p && p != window; p = p->parentWidget())
      if (auto* o = qobject_cast<QTabWidget*>(p)) before << qMakePair(o, o->currentIndex());
    if (!ToFront(t, window)) continue;  // a user cannot reach the tab widget itself
    Settle();
    QTabBar* bar = t->tabBar();
    const auto tell = [&](const QString& how, int from) {
      const int at = t->currentIndex();
      if (at >= 0 && !t->isTabVisible(at))
        out << QStringLiteral("%1: the hidden tab \"%2\" is reached from \"%3\" by %4")
                   .arg(Path(t), Caption(t->tabText(at)).trimmed(), Caption(t->tabText(from)).trimmed(), how);
    };
    for (int from = 0; from < t->count(); ++from) {
      if (!t->isTabVisible(from) || !t->isTabEnabled(from)) continue;
      for (int step : {120, -120}) {
        t->setCurrentIndex(from);
        for (int n = 0; n < t->count(); ++n) {
          const QPointF at = bar->rect().center();
          QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
          QCoreApplication::sendEvent(bar, &wheel);
          tell(QStringLiteral("the mouse wheel"), from);
        }
      }
      const struct {
        QWidget* to;
        int key;
        Qt::KeyboardModifiers mods;
        const char* how;
      } keys[] = {{bar, Qt::Key_Right, Qt::NoModifier, "the Right key"},
                  {bar, Qt::Key_Left, Qt::NoModifier, "the Left key"},
                  {t, Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
                  {t, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"}};
      for (const auto& k : keys) {
        t->setCurrentIndex(from);
        for (int n = 0; n < t->count(); ++n) {
          QKeyEvent press(QEvent::KeyPress, k.key, k.mods);
          QCoreApplication::sendEvent(k.to, &press);
          tell(QString::fromLatin1(k.how), from);
        }
      }
    }
    for (const auto& b : before) b.first->setCurrentIndex(b.second);
  }
  Settle();
  return out;
}

QStringList MarginFaults(QWidget* window) {
  QStringList out;
  // the smaller of the style's margins: those of a layout inside the window (a form's client
  // area), not those of the window's own layout
  QStyle* st = window->style();
  const int left = st->pixelMetric(QStyle::PM_LayoutLeftMargin), top = st->pixelMetric(QStyle::PM_LayoutTopMargin),
            right = st->pixelMetric(QStyle::PM_LayoutRightMargin),
            bottom = st->pixelMetric(QStyle::PM_LayoutBottomMargin);
  const QRect room = window->rect().adjusted(left, top, -right, -bottom);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window) || w->size().isEmpty()) continue;
    if (QRect(w->mapTo(window, QPoint(0, 0)), w->size()).contains(window->rect())) continue;  // a background
    // the tool bar runs from edge to edge by design, and so does a page's own frame
    bool bar = false;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
      if (qobject_cast<const QToolBar*>(p) || p->objectName().startsWith(QLatin1String("ToolBar")) ||
          p->objectName() == QLatin1String("Panel_ToolBar") || qobject_cast<const QSizeGrip*>(p) ||
          qobject_cast<const QStackedWidget*>(p->parentWidget()))
        bar = true;
    if (bar) continue;
    // controls: what a user reads or works, and the frames drawn around them
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w) ||
                         qobject_cast<QAbstractScrollArea*>(w);
    if (!control) continue;
    bool inner = false;  // a part of another control (a grid's scroll bar, a combo box's edit)
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
      if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
          qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
        inner = true;
    if (inner) continue;
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    QStringList edges;
    if (r.left() < room.left()) edges << QStringLiteral("left %1").arg(r.left());
    if (r.top() < room.top()) edges << QStringLiteral("top %1").arg(r.top());
    if (r.right() > room.right()) edges << QStringLiteral("right %1").arg(window->width() - 1 - r.right());
    if (r.bottom() > room.bottom()) edges << QStringLiteral("bottom %1").arg(window->height() - 1 - r.bottom());
    if (!edges.isEmpty())
      out << QStringLiteral("%1: %2 px from the window's edge, the style's margin is %3")
                 .arg(Path(w), edges.join(QStringLiteral(", ")))
                 .arg(left);
  }
  return out;
}

QStringList SizeFaults(QWidget* window) {
  QStringList out;
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return out;
  // a grid or a text area takes the room it is given; other contents need their size hint
  for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>())
    if (a->window() == window && a->isVisibleTo(window)) return out;
  const QSize need = window->sizeHint().expandedTo(window->minimumSizeHint());
  if (window->width() > need.width() + 40 || window->height() > need.height() + 40)
    out << QStringLiteral("%1: opens at %2, its contents need %3").arg(Name(window), Size(window->size()), Size(need));
  return out;
}

QString Platform() { return QGuiApplication::platformName(); }

QStringList LayoutFaults(QWidget* window) {
  QStringList out;
  if (QScreen* s = window->screen()) {
    const QRect room = s->availableGeometry();
    if (window->width() > room.width() || window->height() > room.height())
      out << QStringLiteral("%1: %2, larger than its screen %3")
                 .arg(Name(window), Size(window->size()), Size(room.size()));
  }
  Walk(window, out);
  return out;
}

QStringList LayoutFaultsOnEveryPage(QWidget* window, const std::function<void(const QString& page)>& shown) {
  QStringList out;
  QSet<QString> told;
  auto look = [&](const QString& page) {
    Settle();
    for (const QString& f : LayoutFaults(window))
      if (!told.contains(f)) {
        told.insert(f);
        out << (page.isEmpty() ? f : QStringLiteral("[%1] %2").arg(page, f));
      }
    if (shown) shown(page);
  };
  QList<QTabWidget*> tabs;
  for (QTabWidget* t : window->findChildren<QTabWidget*>())
    if (t->window() == window) tabs << t;  // not those of the window's own child windows
  QList<QPair<QTabWidget*, int>> before;
  for (QTabWidget* t : tabs) before << qMakePair(t, t->currentIndex());
  look(QString());
  for (QTabWidget* t : tabs) {
    for (int i = 0; i < t->count(); ++i) {
      if (!t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
      if (!ToFront(t, window)) break;
      t->setCurrentIndex(i);
      Settle();
      if (!t->isVisible()) break;
      look(QStringLiteral("%1 %2").arg(t->objectName().isEmpty() ? QStringLiteral("tabs") : t->objectName(),
                                       Caption(t->tabText(i)).trimmed()));
    }
  }
  for (const auto& b : before) b.first->setCurrentIndex(b.second);
  Settle();
  return out;
}

bool Keep(QWidget* window, const QString& name) {
  Settle();
  QString dir = QStringLiteral(TAVRE_SCREENS_DIR);
  QImage image;
  if (Platform() != QLatin1String("offscreen")) {
    dir += QLatin1Char('/') + Platform();
    if (QScreen* s = window->screen()) image = s->grabWindow(window->winId()).toImage();
  }
  if (image.isNull()) image = window->grab().toImage();
  if (image.isNull()) return false;
  QDir().mkpath(dir);
  return image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace screens
