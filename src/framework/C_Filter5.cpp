#include "C_Filter5.h"

#include "C_Print_Form5.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TFilter5::TFilter5(QWidget* owner) : TForm(owner) {
  setObjectName(QStringLiteral("Filter5"));
  SetCaption(QStringLiteral("Filter5"));
  KeyPreview = true;
  auto* raiz = new QVBoxLayout(this);
  ToolBar1 = CriaBarraFerramentas(this);
  SpeedButton2 = BotaoBarra(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
  SpeedButton1 = BotaoBarra(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
  static_cast<QHBoxLayout*>(ToolBar1->layout())->addStretch(1);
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

void FechaComResultado(TForm& Form, int Resultado) {
  Form.ClearActiveControl();
  Form.SetModalResult(Resultado);
}

void TFilter5::SpeedButton2Click(QObject*) { FechaComResultado(*this, mrOk); }
void TFilter5::SpeedButton1Click(QObject*) { FechaComResultado(*this, mrCancel); }
