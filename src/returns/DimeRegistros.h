#pragma once
// The DIME of Santa Catarina: its records as field tables, the record queries over the books
// and the assessment, and the run that writes the file from the declaration options and the
// quadros the user types.

#include "Gia.h"

#include <QDate>
#include <QVariant>
#include <QVector>
#include <functional>

namespace retornos::dime {

// The declaration options: the code of each choice (record 21).
struct Opcoes {
  int tipoDeclaracao = 1, regimeApuracao = 2, porteEmpresa = 3, apuracaoConsolidada = 1, apuracaoCentralizada = 1,
      transferenciaCredito = 1, creditosPresumidos = 2, creditosIncentivosFiscais = 3, movimento = 3,
      substitutoTributario = 1, escritaContabil = 1, quantidadeTrabalhadores = 1;
  bool declaracaoIcms = true;
  bool complementarAnual = false;
};

// A typed quadro: its rows, each a list of values in the grid's field order (an empty cell is
// an invalid QVariant).
using Linhas = QVector<QVector<QVariant>>;

struct Quadros {
  Linhas q12;       // ORIGEM, CODIGO_RECEITA, DATA (dd/mm/yyyy text), VALOR, CLASSE, ACORDO
  Linhas q46;       // IDENT_COD_REG, VALOR, ORIGEM
  Linhas q47;       // COD_MUNICIPIO, VALOR_COMPRA
  Linhas anual[5];  // quadros 80 to 84: ITEM, CONTEUDO
};

// The typed-quadro lines of a quadro ("33", "46", "47", "80" to "84"), totals included; throws
// ErroRegistro naming the quadro, the row and the field that cannot be written.
QStringList LinhasDigitadas(const QString& quadro, const Linhas& linhas);
// The sum of the quadro 46 values (DCIP), kept with four decimals at each addition.
db::Decimal SomaDCIP(const Linhas& q46);

// Writes the whole file; progresso(max, position) follows the rows of each query.
void Gera(int empresa, int idApuracao, const QDate& inicio, const Opcoes& o, const Quadros& q, ArquivoRetorno& arquivo,
          const std::function<void(int, int)>& progresso = {});

const std::vector<TabelaRegistro>& Tabelas();

}  // namespace retornos::dime
