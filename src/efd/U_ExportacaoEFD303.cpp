#include "U_ExportacaoEFD303.h"

TF_ExportacaoEFD303* F_ExportacaoEFD303 = nullptr;

namespace {
static exportadores::Registro r014("014", ExportadorDoForm(F_ExportacaoEFD303));
}  // namespace

TF_ExportacaoEFD303::TF_ExportacaoEFD303(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD312(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("014"), QStringLiteral("F_ExportacaoEFD303"), QStringLiteral("3.0.3"));
  cargaSomenteLeitura_ = true;
}
