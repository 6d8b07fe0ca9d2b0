#include "U_ExportacaoEFD312.h"

#include "ExportadoresArquivo.h"
#include "U_NORVA.h"

TF_ExportacaoEFD312* F_ExportacaoEFD312 = nullptr;
TF_ExportacaoEFD308* F_ExportacaoEFD308 = nullptr;
TF_ExportacaoEFD306* F_ExportacaoEFD306 = nullptr;

namespace {
static exportadores::Registro r017("017", ExportadorDoForm(F_ExportacaoEFD312));
static exportadores::Registro r016("016", ExportadorDoForm(F_ExportacaoEFD308));
static exportadores::Registro r015("015", ExportadorDoForm(F_ExportacaoEFD306));
}  // namespace

TF_ExportacaoEFD312::TF_ExportacaoEFD312(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD316(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("017"), QStringLiteral("F_ExportacaoEFD312"), QStringLiteral("3.1.2"));
}

void TF_ExportacaoEFD312::defineLeiaute(const QString& leiaute, const QString& nome, const QString& versao) {
  v_Leiaute = leiaute;
  // the layouts without the option list every item, whatever its situation
  if (!perfil().opcaoItensInativos) chkItensInativos->setChecked(false);
  setObjectName(nome);
  SetCaption(QStringLiteral("Escrituração Fiscal Digital - V. ") + versao);
  colunasInventario();
}

TF_ExportacaoEFD308::TF_ExportacaoEFD308(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD312(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("016"), QStringLiteral("F_ExportacaoEFD308"), QStringLiteral("3.0.8"));
}

TF_ExportacaoEFD306::TF_ExportacaoEFD306(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const db::Variant& contaContabil)
    : TF_ExportacaoEFD312(AOwner, CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                          contaContabil) {
  defineLeiaute(QStringLiteral("015"), QStringLiteral("F_ExportacaoEFD306"), QStringLiteral("3.0.6"));
}
