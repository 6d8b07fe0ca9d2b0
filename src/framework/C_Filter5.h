#pragma once
// A bare OK/Cancel dialog with Enter as Tab.

#include "Form.h"

// Takes the focus from the active control (a field being typed is posted), then ends the
// form's modal show with the result.
void FechaComResultado(TForm& Form, int Resultado);

class TFilter5 : public TForm {
  Q_OBJECT
 public:
  explicit TFilter5(QWidget* owner = nullptr);

  QWidget* ToolBar1;
  TSpeedButton* SpeedButton2;  // &OK
  TSpeedButton* SpeedButton1;  // &Cancela

  void FormKeyPress(QObject* Sender, QChar& Key);
  void SpeedButton2Click(QObject* Sender);
  void SpeedButton1Click(QObject* Sender);
};
