#include "U_ExportacaoNovaGIA0210.h"

#include "ExportadoresArquivo.h"

TF_ExportacaoNovaGIA0210* F_ExportacaoNovaGIA0210 = nullptr;

TF_ExportacaoNovaGIA0210::TF_ExportacaoNovaGIA0210(QWidget* owner) : TF_ExportacaoNovaGIA(owner) {
  setObjectName(QStringLiteral("F_ExportacaoNovaGIA0210"));
}

void TF_ExportacaoNovaGIA0210::PreparaOpcoes(retornos::OpcoesGIA& o) {
  o.layout0210 = true;
  o.idApuracao = v_id_apuracao;
}

namespace {
const exportadores::Registro registroGIA0210(QStringLiteral("GIA0210"), [](const exportadores::Pedido& p) {
  return retornos::ExecutaGIA<TF_ExportacaoNovaGIA0210>(
      p, F_ExportacaoNovaGIA0210, [&](TF_ExportacaoNovaGIA0210& f) { f.v_id_apuracao = p.idApuracao; });
});
}  // namespace
