#include "Form.h"
#include "U_NumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class NumEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TForm(nullptr);
    auto* l = new QVBoxLayout(form);
    edit = new TNumEdit(form, "E_Valor");
    other = new QLineEdit(form);
    l->addWidget(edit);
    l->addWidget(other);
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
  }
  void TearDown() override { delete form; }
  TForm* form = nullptr;
  TNumEdit* edit = nullptr;
  QLineEdit* other = nullptr;
};

struct KeyCase {
  const char* what;
  int decimals;
  const char* text;
  int caret;         // -1: the whole text selected
  const char* keys;  // '<' is Backspace
  const char* expected;
  int expectedCaret;
  int beeps;
};

TEST_F(NumEditTest, KeyCases) {
  const KeyCase cases[] = {
      {"full decimals, caret at the end", 2, "12,50", 5, "7", "12,50", 5, 1},
      {"full decimals, caret inside", 2, "12,50", 4, "7", "12,57", 5, 0},
      {"backspace inside full decimals", 2, "12,50", 4, "<", "12,0", 3, 0},
      {"minus on a positive value", 2, "15", 1, "-", "-15", 2, 0},
      {"minus on a negative value", 2, "-15", 2, "-", "15", 1, 0},
      {"minus on zero", 2, "0", 1, "-", "0", 1, 0},
      {"minus replaces a selected text", 2, "15", -1, "-3", "-3", 2, 0},
      {"point becomes the separator", 2, "1234", 4, ".", "1234,", 5, 0},
      {"separator again jumps behind it", 2, "12,5", 1, ".", "12,5", 3, 0},
      {"separator cuts to the decimals", 2, "12345", 1, ",", "1,23", 2, 0},
      {"no separator without decimals", 0, "12", 2, ",.", "12", 2, 2},
      {"letters are refused", 2, "12", 2, "a ", "12", 2, 2},
      {"nothing in front of the minus", 2, "-15", 0, "3", "-15", 0, 1},
      {"digits before the separator", 2, "1,25", 1, "9", "19,25", 2, 0},
  };
  for (const KeyCase& c : cases) {
    edit->SetDecimals(c.decimals);
    edit->setText(c.text);
    if (c.caret < 0)
      edit->selectAll();
    else
      edit->setCursorPosition(c.caret);
    const int before = edit->Beeps();
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '<')
        QTest::keyClick(edit, Qt::Key_Backspace);
      else
        QTest::keyClick(edit, *k);
    }
    EXPECT_EQ(edit->text().toStdString(), c.expected) << c.what;
    EXPECT_EQ(edit->cursorPosition(), c.expectedCaret) << c.what;
    EXPECT_EQ(edit->Beeps() - before, c.beeps) << c.what;
  }
}

TEST_F(NumEditTest, RangeRefusalKeepsTheFocus) {
  int foraDeFaixa = 0, saidas = 0;
  edit->OnOutOfRange = [&](QObject*) { ++foraDeFaixa; };
  edit->OnExit = [&](QObject*) { ++saidas; };
  edit->MinValue = 1;
  edit->MaxValue = 100;
  edit->SetValue(150.0);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), "150,00");
  EXPECT_EQ(foraDeFaixa, 1);
  EXPECT_EQ(saidas, 0);
  edit->SetValue(100.0);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(saidas, 1);

  // both bounds apply once either is set: 1..0 refuses everything, beeping without a handler
  edit->OnOutOfRange = nullptr;
  edit->MaxValue = 0;
  edit->setFocus();
  const int before = edit->Beeps();
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->Beeps() - before, 1);
  edit->MinValue = 0;  // no range
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(NumEditTest, FormattedWithoutFocusPlainWithIt) {
  edit->setText("1234567,5");
  other->setFocus();
  EXPECT_EQ(edit->DisplayText(), "1.234.567,50");
  edit->SetShowSeparator(false);
  EXPECT_EQ(edit->DisplayText(), "1234567,50");
  edit->SetShowSeparator(true);
  edit->setFocus();
  EXPECT_EQ(edit->text(), "1234567,50");  // entering rewrites the text plainly
  EXPECT_EQ(edit->selectedText(), "1234567,50");
  edit->setText("-1.234,567");
  EXPECT_EQ(edit->DecimalValue().toString('.'), "-1234.567");
  EXPECT_EQ(edit->DisplayText(), "-1.234,57");
  edit->setText("abc");
  EXPECT_EQ(edit->Value(), 0);
  edit->setText("-");
  EXPECT_EQ(edit->Value(), 0);
  edit->SetDecimals(0);
  edit->SetValue(2.5);
  EXPECT_EQ(edit->text(), "3");
}

}  // namespace
