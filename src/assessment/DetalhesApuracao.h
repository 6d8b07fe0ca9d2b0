#pragma once
// The "Detalhes" labels beside the summary lines: one table, one handler.

#include "Form.h"
#include "Query.h"

#include <QLabel>
#include <functional>

// A label that runs its click handler through the form guard.
class QGridLayout;

class TLabelDetalhe : public QLabel {
 public:
  TLabelDetalhe(QWidget* parent, const QString& name);
  TNotifyEvent OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

enum class ResumoDetalhe { IcmsIpi, ST, DIFAL, FCP };

struct RotuloDetalhe {
  const char* nome;      // the label's name; its handler is the name followed by "Click"
  const char* tipo;      // the list's "Tipo"
  const char* detalhe;   // the list's "Detalhe"
  ResumoDetalhe resumo;  // the totals the id comes from and that are read again
  const char* campo;     // the summary column the label sits beside
};

// The labels of the detail screen, in screen order.
const std::vector<RotuloDetalhe>& RotulosDetalheApuracao();
// The labels of the partial form (the extra-assessment ICMS line is "Label4" there; no FCP).
const std::vector<RotuloDetalhe>& RotulosDetalheParcial();

// The own ICMS and IPI result grid of the detail and partial forms: the lines in column 0,
// each tax's values with its "Detalhes" right beside them (ICMS in columns 1 and 2, IPI in 4
// and 5, column 3 a gap), the headings "ICMS" and "IPI" over their values.
enum ColunaResultado { kValorIcms = 1, kDetalheIcms = 2, kValorIpi = 4, kDetalheIpi = 5, kColunasResultado = 6 };
void CabecalhoResultado(QGridLayout* grade, QWidget* painel);
// A "Detalhes" of that grid on the line of its value, telling which list it opens.
TLabelDetalhe* DetalheResultado(QGridLayout* grade, QWidget* painel, const RotuloDetalhe& rotulo, int linha);

// What a screen gives a drill-down: how to save its row, the id of each summary, and how to
// read a summary again.
struct AlvoDetalhe {
  int empresa = 0;
  int parcial = 0;
  std::function<void()> gravaLinha;           // saves the assessment row when in edit and edits it again
  std::function<int(ResumoDetalhe)> id;       // the id passed to the list
  std::function<void(ResumoDetalhe)> reabre;  // close and reopen (and edit a per-state row)
};

// One drill-down: save (ICMS, IPI and ST), show the item list modally, read the totals again.
void AbreDetalhe(const RotuloDetalhe& rotulo, const AlvoDetalhe& alvo);
