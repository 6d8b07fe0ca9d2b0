#include "U_ExportacaoEFD221.h"

TF_ExportacaoEFD221* F_ExportacaoEFD221 = nullptr;

namespace {
static exportadores::Registro r012("012", ExportadorDoForm(F_ExportacaoEFD221));
}  // namespace

TF_ExportacaoEFD221::TF_ExportacaoEFD221(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD219(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("012"), QStringLiteral("F_ExportacaoEFD221"), QStringLiteral("2.0.21"));
}
