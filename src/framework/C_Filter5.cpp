#include "C_Filter5.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TFilter5::TFilter5(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("Filter5"));
  SetCaption(QStringLiteral("Filter5"));
  KeyPreview = true;
  auto* raiz = new QVBoxLayout(this);
  ToolBar1 = new QWidget(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  auto* barra = new QHBoxLayout(ToolBar1);
  barra->setContentsMargins(2, 2, 2, 2);
  SpeedButton2 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
  SpeedButton1 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
  for (TSpeedButton* b : {SpeedButton2, SpeedButton1}) {
    b->setFixedSize(65, 26);
    barra->addWidget(b);
  }
  barra->addStretch(1);
  raiz->addWidget(ToolBar1);
  raiz->addStretch(1);
  OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
  SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
  SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
}

// Enter moves on (in a grid to the next column); an error of the move is ignored.
void TFilter5::FormKeyPress(QObject*, QChar& Key) {
  if (!ActiveControl()) return;
  try {
    EnterMovesFocus(Key, false);
  } catch (const std::exception&) {
  }
}

void TFilter5::SpeedButton2Click(QObject*) {
  ClearActiveControl();
  SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
  ClearActiveControl();
  SetModalResult(mrCancel);
}
