#pragma once
// The EFD ICMS/IPI exporter of layout 3.0.1 (code 013): the form of layout 3.0.3 under its own name
// and caption; its file leaves out the registers its layout lacks or its profile does not write.

#include "U_ExportacaoEFD303.h"

class TF_ExportacaoEFD301 : public TF_ExportacaoEFD303 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD301(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);
};

extern TF_ExportacaoEFD301* F_ExportacaoEFD301;
