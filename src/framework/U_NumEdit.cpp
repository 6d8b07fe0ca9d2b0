#include "U_NumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

QChar TNumEdit::DecimalSeparator = QLatin1Char(',');
QChar TNumEdit::ThousandSeparator = QLatin1Char('.');

TNumEdit::TNumEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
  setObjectName(name);
  QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
  setText(FixedText(db::Decimal(0), FDecimals));
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (OnChange) Guarded(this, [&] { OnChange(this); });
  });
}

QString TNumEdit::FixedText(const db::Decimal& v, int decimals) {
  return v.rounded(decimals).toString(DecimalSeparator, decimals);
}

db::Decimal TNumEdit::TextToNumber(const QString& text) {
  QString s = QStringLiteral("0");
  bool separador = false;
  for (QChar c : text) {
    if (c.isDigit() && c.unicode() < 128)
      s += c;
    else if (c == DecimalSeparator && !separador) {
      s += QLatin1Char('.');
      separador = true;
    }
  }
  db::Decimal v = db::Decimal::parse(s);
  if (s != QLatin1String("0") && text.startsWith(QLatin1Char('-'))) v = -v;
  return v;
}

db::Decimal TNumEdit::DecimalValue() const { return TextToNumber(text()); }
double TNumEdit::Value() const { return DecimalValue().toDouble(); }

void TNumEdit::SetValue(const db::Decimal& v) {
  setText(FixedText(v, FDecimals));
  if (hasFocus()) selectAll();
  update();
}

void TNumEdit::SetValue(double v) { SetValue(db::Decimal::fromDouble(v, 18)); }

void TNumEdit::rewrite() { SetValue(DecimalValue()); }

void TNumEdit::SetDecimals(int d) {
  FDecimals = std::clamp(d, 0, 18);
  rewrite();
}

void TNumEdit::SetAlignment(Qt::Alignment a) {
  if (a == FAlignment) return;
  FAlignment = a;
  QLineEdit::setAlignment(a | Qt::AlignVCenter);
  if (hasFocus()) selectAll();
}

void TNumEdit::SetShowSeparator(bool s) {
  if (s == FShowSeparator) return;
  FShowSeparator = s;
  update();
}

QString TNumEdit::DisplayText() const {
  const QString fixo = FixedText(DecimalValue(), FDecimals);
  if (!FShowSeparator) return fixo;
  // Thousands separators in the integer part.
  const bool negativo = fixo.startsWith(QLatin1Char('-'));
  QString inteiro = fixo.mid(negativo ? 1 : 0);
  QString decimais;
  const int sep = inteiro.indexOf(DecimalSeparator);
  if (sep >= 0) {
    decimais = inteiro.mid(sep);
    inteiro = inteiro.left(sep);
  }
  for (int i = int(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(i, ThousandSeparator);
  return (negativo ? QStringLiteral("-") : QString()) + inteiro + decimais;
}

bool TNumEdit::InRange() const {
  if (MinValue == 0 && MaxValue == 0) return true;
  const double v = Value();
  return MinValue <= v && v <= MaxValue;
}

void TNumEdit::beep() {
  ++beeps_;
  QApplication::beep();
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
  if (!refocusing_) setText(FixedText(DecimalValue(), FDecimals));
  QLineEdit::focusInEvent(e);
  if (!refocusing_ && OnEnter) Guarded(this, [&] { OnEnter(this); });
  refocusing_ = false;
  // After the base, which may place the caret by the mouse.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) selectAll();
  });
  selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
  if (!InRange() && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
    if (OnOutOfRange)
      Guarded(this, [&] { OnOutOfRange(this); });
    else
      beep();
    QLineEdit::focusOutEvent(e);
    // The focus does not leave.
    refocusing_ = true;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return;
  }
  QLineEdit::focusOutEvent(e);
  update();
  if (OnExit) Guarded(this, [&] { OnExit(this); });
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
  const bool tinha = hasFocus();
  QLineEdit::mousePressEvent(e);
  if (!tinha) selectAll();
}

void TNumEdit::paintEvent(QPaintEvent* e) {
  if (hasFocus()) {
    QLineEdit::paintEvent(e);
    return;
  }
  QPainter p(this);
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(2, 0, -2, 0);
  p.setPen(isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text));
  p.drawText(r, int(FAlignment | Qt::AlignVCenter), DisplayText());
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
  // Keys that type nothing (arrows, Delete, Home, Enter, Tab) go on as they are.
  const bool copia = e->matches(QKeySequence::Copy), cola = e->matches(QKeySequence::Paste),
             corta = e->matches(QKeySequence::Cut);
  QChar key;
  if (copia)
    key = QChar(3);
  else if (cola)
    key = QChar(22);
  else if (corta)
    key = QChar(24);
  else if (e->key() == Qt::Key_Backspace)
    key = QChar(8);
  else if (!e->text().isEmpty() && e->text().at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier))
    key = e->text().at(0);
  if (key.isNull()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (OnKeyPress) Guarded(this, [&] { OnKeyPress(this, key); });
  keyPress(key);
  if (key.isNull()) {
    e->accept();
    return;
  }
  if (key.unicode() < 32 || (!e->text().isEmpty() && key == e->text().at(0))) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // The key became another character (the separator).
  QKeyEvent outra(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
  QLineEdit::keyPressEvent(&outra);
}

void TNumEdit::keyPress(QChar& key) {
  if (key.isNull()) return;
  const QChar sep = DecimalSeparator;
  const QChar ctrlC(3), backspace(8), ctrlV(22), ctrlX(24);

  // 1. filter
  if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = sep;
  bool permitido = key == ctrlC || key == backspace || key == ctrlV || key == ctrlX || key == sep ||
                   key == QLatin1Char('-') || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
  if (permitido && Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-'))
    permitido = false;  // nothing goes in front of the minus sign
  if (key == sep && FDecimals == 0) permitido = false;
  if (!permitido) {
    beep();
    key = QChar();
    return;
  }

  const QString t = text();
  const bool tudoSelecionado = selectedText().size() == t.size() && !t.isEmpty();

  // 2. minus sign
  if (key == QLatin1Char('-')) {
    if (tudoSelecionado) return;  // the minus replaces the text
    const int pos = cursorPosition();
    const db::Decimal v = DecimalValue();
    QString novo = t;
    if (v > db::Decimal(0))
      novo = QLatin1Char('-') + t;
    else if (v < db::Decimal(0))
      novo = t.mid(1);
    setText(novo);
    setCursorPosition(std::max(0, pos + int(novo.size() - t.size())));
    key = QChar();
    return;
  }

  // 3. separator
  if (key == sep) {
    const int existente = t.indexOf(sep);
    if (existente >= 0 && !tudoSelecionado) {
      deselect();
      setCursorPosition(existente + 1);
      key = QChar();
      return;
    }
    const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!tudoSelecionado && pos + FDecimals < t.size()) {
      setText(t.left(pos + FDecimals));
      setCursorPosition(pos);
    }
    return;
  }

  // 4. decimal limit, for digits typed after the separator
  if (key == backspace || !key.isDigit()) return;
  const int p = t.indexOf(sep);
  if (p >= 0 && cursorPosition() > p && !hasSelectedText() && t.size() - (p + 1) >= FDecimals) {
    if (cursorPosition() < t.size()) {
      const int pos = cursorPosition();
      setText(t.left(t.size() - 1));
      setCursorPosition(pos);
    } else {
      beep();
      key = QChar();
    }
  }
}
