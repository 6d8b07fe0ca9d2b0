#pragma once
// The first lookup dialog: the caller sets the query's SQL text, whose condition uses the
// parameter WordSearch, and the dialog binds it from the search text.

#include "U_PesquisaGlobal5.h"

#include <QLabel>

class TF_PesquisaGlobal : public LookupFrame {
  Q_OBJECT
 public:
  explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

  TSpeedButton* B_Pesquisa;
  QLabel* Label1;
  QRadioButton* RadioConteudo;
  QRadioButton* RadioIniciado;
  QRadioButton* RadioFinalizado;
  QLineEdit* Edit1;
  TMenuItem* Pesquisar2;

  int ResultField = 1;
  bool WordSearch = true;

  // Shows the dialog; on OK the value of column ResultField (from 1) of the chosen row, whose
  // columns GetResults then gives; Null when cancelled.
  db::Variant Open();
  db::Variant GetResults(int coluna) const;

  void FormShow(QObject* Sender);
  void B_PesquisaClick(QObject* Sender);
  // Title click: toggles the order of the clicked column through the SQL text.
  void OrdenaPorColuna(TDBGrid* grid, int column);

 private:
  void ligaParametro();
  std::vector<db::Variant> resultados_;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
