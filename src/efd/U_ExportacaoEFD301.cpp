#include "U_ExportacaoEFD301.h"

TF_ExportacaoEFD301* F_ExportacaoEFD301 = nullptr;

namespace {
static exportadores::Registro r013("013", ExportadorDoForm(F_ExportacaoEFD301));
}  // namespace

TF_ExportacaoEFD301::TF_ExportacaoEFD301(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD303(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("013"), QStringLiteral("F_ExportacaoEFD301"), QStringLiteral("3.0.1"));
}
