#pragma once
// The DMA of Bahia: a monthly fixed-width return of records 00 to 99, written without showing
// the form. The records are field tables; the queries return raw values.

#include "C_Print_Form5.h"
#include "Gia.h"
#include "Query.h"

#include <QDate>

class TF_ExportacaoDMA : public TF_Print_Form5 {
  Q_OBJECT
 public:
  TF_ExportacaoDMA(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial, const QDate& dataFinal,
                   const QString& caminhoArquivo);

  db::TQuery Q_Tipo00, Q_Tipo01, Q_Tipo08, Q_Tipo09, Q_Tipo10, Q_Tipo11, Q_Tipo13, Q_Tipo14, Q_Tipo15, Q_Tipo16,
      Q_Tipo17, Q_Tipo21, Q_Tipo22;

  // Writes the file; returns normally only when the complete file is at the path.
  void GerarArquivo();

 private:
  int v_CodigoEmpresa;
  int v_idApuracaoIcms;
  int v_Ano;
  int v_Mes;
  QString v_caminhoArquivo;
};

extern TF_ExportacaoDMA* F_ExportacaoDMA;

namespace retornos {
// The DMA record tables, for the width checks.
const std::vector<TabelaRegistro>& TabelasDMA();
// The CFOP class of an incoming (record 10) or outgoing (record 11) CFOP.
QString ClasseCfopDMA(int cfop, bool entrada);
}  // namespace retornos
