#pragma once
// F3 in a control runs its lookup: clicks the lookup button when that button is enabled.

#include "Form.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <functional>

class TeclaPesquisa : public QObject {
 public:
  TeclaPesquisa(QWidget* controle, std::function<void()> pesquisa) : QObject(controle), pesquisa_(std::move(pesquisa)) {
    controle->installEventFilter(this);
  }
  TeclaPesquisa(QWidget* controle, TSpeedButton* botao)
      : TeclaPesquisa(controle, [b = QPointer<TSpeedButton>(botao)] {
          if (b && b->isEnabled()) b->click();  // through the form guard
        }) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F3)
      return QObject::eventFilter(o, e);
    pesquisa_();
    return true;
  }

 private:
  std::function<void()> pesquisa_;
};
