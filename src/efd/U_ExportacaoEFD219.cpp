#include "U_ExportacaoEFD219.h"

TF_ExportacaoEFD219* F_ExportacaoEFD219 = nullptr;

namespace {
static exportadores::Registro r011("011", ExportadorDoForm(F_ExportacaoEFD219));
}  // namespace

TF_ExportacaoEFD219::TF_ExportacaoEFD219(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD312(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("011"), QStringLiteral("F_ExportacaoEFD219"), QStringLiteral("2.0.19"));
}
