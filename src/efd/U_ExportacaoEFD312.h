#pragma once
// The EFD ICMS/IPI exporters of layouts 3.1.2 (code 017), 3.0.8 (016) and 3.0.6 (015): the form
// of layout 3.1.6 under their own names and captions; what their files do apart is the layout's
// profile and its register queries.

#include "ExportadoresArquivo.h"
#include "U_ExportacaoEFD316.h"
#include "U_NORVA.h"

class TF_ExportacaoEFD312 : public TF_ExportacaoEFD316 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD312(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);

 protected:
  void defineLeiaute(const QString& leiaute, const QString& nome, const QString& versao);
};

class TF_ExportacaoEFD308 : public TF_ExportacaoEFD312 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD308(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);
};

class TF_ExportacaoEFD306 : public TF_ExportacaoEFD312 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD306(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);
};

extern TF_ExportacaoEFD312* F_ExportacaoEFD312;
extern TF_ExportacaoEFD308* F_ExportacaoEFD308;
extern TF_ExportacaoEFD306* F_ExportacaoEFD306;

// The dispatch's exporter of a form: creates it for the request into its global, shows it
// modally and releases it.
template <class Form>
exportadores::Exportador ExportadorDoForm(Form*& global) {
  return [&global](const exportadores::Pedido& p) {
    const db::Variant conta = p.contaContabil > 0 ? db::Variant(p.contaContabil) : db::Variant::null();
    global = TForm::Create<Form>(nullptr, p.codigoEmpresa, p.idApuracao, p.geraBloco1010, p.dataInicial, p.dataFinal,
                                 p.caminhoArquivo, conta);
    LiberaAoSair<Form> libera(global);
    global->ShowModal();
    return global->ArquivoGerado();
  };
}
