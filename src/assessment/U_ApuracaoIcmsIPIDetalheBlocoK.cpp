#include "U_ApuracaoIcmsIPIDetalheBlocoK.h"

#include <QHeaderView>
#include <QVBoxLayout>

TF_ApuracaoIcmsIPIDetalheBlocoK* F_ApuracaoIcmsIPIDetalheBlocoK = nullptr;

namespace {
// Register, its name, and whether "Completo", "Simplificado" and "Apenas registro de Saldos"
// write it (the two short extents write the opening, K010, K100, the balances and the closing).
struct RegistroBlocoK {
  const char* registro;
  const char* descricao;
  bool completo, reduzido;
};
const RegistroBlocoK kRegistros[] = {
    {"K001", "Abertura do Bloco K", true, true},
    {"K010", "Informação sobre o Tipo de Leiaute", true, true},
    {"K100", "Período de Apuração do ICMS/IPI", true, true},
    {"K200", "Estoque Escriturado", true, true},
    {"K220", "Outras Movimentações Internas entre Mercadorias", true, false},
    {"K230", "Itens Produzidos", true, false},
    {"K235", "Insumos Consumidos", true, false},
    {"K250", "Industrialização Efetuada por Terceiros - Itens Produzidos", true, false},
    {"K255", "Industrialização em Terceiros - Insumos Consumidos", true, false},
    {"K260", "Reprocessamento/Reparo de Produto/Insumo", true, false},
    {"K265", "Reprocessamento/Reparo - Mercadorias Consumidas e/ou Retornadas", true, false},
    {"K290", "Produção Conjunta - Ordem de Produção", true, false},
    {"K291", "Produção Conjunta - Itens Produzidos", true, false},
    {"K292", "Produção Conjunta - Insumos Consumidos", true, false},
    {"K300", "Produção Conjunta - Industrialização Efetuada por Terceiros", true, false},
    {"K301", "Produção Conjunta - Industrialização por Terceiros - Itens Produzidos", true, false},
    {"K302", "Produção Conjunta - Industrialização por Terceiros - Insumos Consumidos", true, false},
    {"K990", "Encerramento do Bloco K", true, true},
};
}  // namespace

TF_ApuracaoIcmsIPIDetalheBlocoK::TF_ApuracaoIcmsIPIDetalheBlocoK(QWidget* owner) : TFilter5(owner) {
  setObjectName(QStringLiteral("F_ApuracaoIcmsIPIDetalheBlocoK"));
  SetCaption(QStringLiteral("Detalhes Bloco K"));
  resize(720, 560);
  grdRegistros = new QTableWidget(int(std::size(kRegistros)), 5, this);
  grdRegistros->setObjectName(QStringLiteral("grdRegistros"));
  grdRegistros->setHorizontalHeaderLabels({QStringLiteral("Registro"), QStringLiteral("Descrição"),
                                           QStringLiteral("Completo"), QStringLiteral("Simplificado"),
                                           QStringLiteral("Apenas registro de Saldos")});
  grdRegistros->verticalHeader()->setVisible(false);
  grdRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
  int linha = 0;
  for (const RegistroBlocoK& r : kRegistros) {
    const QString marcas[] = {r.completo ? QStringLiteral("X") : QString(),
                              r.reduzido ? QStringLiteral("X") : QString(),
                              r.reduzido ? QStringLiteral("X") : QString()};
    grdRegistros->setItem(linha, 0, new QTableWidgetItem(QString::fromLatin1(r.registro)));
    grdRegistros->setItem(linha, 1, new QTableWidgetItem(QString::fromUtf8(r.descricao)));
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(marcas[c]);
      item->setTextAlignment(Qt::AlignCenter);
      grdRegistros->setItem(linha, 2 + c, item);
    }
    ++linha;
  }
  for (int c : {0, 2, 3, 4}) grdRegistros->resizeColumnToContents(c);  // titles whole
  grdRegistros->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  auto* raiz = static_cast<QVBoxLayout*>(layout());
  raiz->insertWidget(1, grdRegistros, 1);
}

TF_ApuracaoIcmsIPIDetalheBlocoK::~TF_ApuracaoIcmsIPIDetalheBlocoK() {
  if (F_ApuracaoIcmsIPIDetalheBlocoK == this) F_ApuracaoIcmsIPIDetalheBlocoK = nullptr;
}
