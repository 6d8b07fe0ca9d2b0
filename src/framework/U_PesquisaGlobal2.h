#pragma once
// Lookup dialog with "Contendo" first in its operator list and no automatic OK.

#include "U_PesquisaGlobal5.h"

class TF_PesquisaGlobal2 : public LookupDialog {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

  TSpeedButton* B_Pesquisa;

  // The value of column ResultField (from 1) of the row chosen; Null when cancelled.
  db::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

  void FormShow(QObject* Sender);
  void B_PesquisaClick(QObject* Sender);
  void DBGrid1TitleClick(TDBGrid* grid, int column);

 private:
  bool usaPesquisa_ = false;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
