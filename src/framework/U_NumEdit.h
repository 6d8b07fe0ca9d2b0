#pragma once
// Edit of one number with a fixed count of decimals: plain while focused, formatted with
// thousands separators otherwise; filters the keys, handles the minus sign and the decimal
// separator itself, limits the decimals and checks a range when the focus leaves.

#include "Application.h"
#include "Variant.h"

#include <QLineEdit>

class TNumEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TNumEdit(QWidget* parent = nullptr, const QString& name = {});

  // The process's number format (Brazilian by default).
  static QChar DecimalSeparator;
  static QChar ThousandSeparator;

  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment a);
  int Decimals() const { return FDecimals; }
  void SetDecimals(int d);
  bool ShowSeparator() const { return FShowSeparator; }
  void SetShowSeparator(bool s);
  // Both 0: no range check.
  double MaxValue = 0;
  double MinValue = 0;

  // The number held by the text.
  double Value() const;
  db::Decimal DecimalValue() const;
  void SetValue(double v);
  void SetValue(const db::Decimal& v);

  // Called instead of a beep when the range check fails.
  TNotifyEvent OnOutOfRange;
  TNotifyEvent OnEnter, OnExit, OnChange;
  std::function<void(QObject* Sender, QChar& Key)> OnKeyPress;

  // The text painted while the control has no focus.
  QString DisplayText() const;
  // Whether the value passes the range check.
  bool InRange() const;
  // Beeps given so far (refused keys, failed range checks without a handler).
  int Beeps() const { return beeps_; }

  // The text of a value in plain fixed notation with the given decimals.
  static QString FixedText(const db::Decimal& v, int decimals);
  // The number of a typed text: its digits and first separator; a leading "-" negates.
  static db::Decimal TextToNumber(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void keyPress(QChar& key);
  void beep();
  void rewrite();
  Qt::Alignment FAlignment = Qt::AlignRight;
  int FDecimals = 2;
  bool FShowSeparator = true;
  int beeps_ = 0;
  bool refocusing_ = false;
};
