#pragma once
// The EFD ICMS/IPI exporter of layout 3.0.3 (code 014): the form of the newer layouts under its
// own name and caption; what its file does apart is the layout's profile and its register queries.

#include "U_ExportacaoEFD312.h"

class TF_ExportacaoEFD303 : public TF_ExportacaoEFD312 {
  Q_OBJECT
 public:
  TF_ExportacaoEFD303(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo, const db::Variant& contaContabil);
};

extern TF_ExportacaoEFD303* F_ExportacaoEFD303;
