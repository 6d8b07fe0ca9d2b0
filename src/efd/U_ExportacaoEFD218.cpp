#include "U_ExportacaoEFD218.h"

TF_ExportacaoEFD218* F_ExportacaoEFD218 = nullptr;

namespace {
static exportadores::Registro r010("010", ExportadorDoForm(F_ExportacaoEFD218));
}  // namespace

TF_ExportacaoEFD218::TF_ExportacaoEFD218(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD312(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("010"), QStringLiteral("F_ExportacaoEFD218"), QStringLiteral("2.0.18"));
  saidaDataBase_ = false;  // the inventory date has no exit handler
}
