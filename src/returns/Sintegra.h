#pragma once
// The Sintegra file (records 10 to 90 of 126 characters) and its two inconsistency side files.

#include "Gia.h"

#include <QDate>
#include <QString>
#include <map>

namespace retornos {

class ArquivoRetorno;

struct OpcoesSintegra {
  int empresa = 0;
  QDate dataInicial, dataFinal;
  QString ufEmpresa;  // "MS" adds the Mato Grosso do Sul type-88 records
  QString uf;         // participants' state filter; empty: every state
  bool saidas = true, entradas = true;
  bool tipo54e75 = false;  // records 54 and 75
  bool tipo74 = false;     // record 74 (inventory) at dataBase
  QDate dataBase;
  bool grf = false;              // 88 GRF mode
  int naturezaOperacao = 3;      // record 10, 1 to 3
  int finalidade = 1;            // record 10, 1 normal, 2 correction
  QString pastaInconsistencias;  // folder of the side files (the output file's)
};

// The software maker of record 88-SF: a setting of the installation
// (TAVRE_SINTEGRA_SOFTWARE = "name;CNPJ;CPF;telephone;e-mail").
struct FabricanteSoftware {
  QString nome, cnpj, cpf, fone, email;
};
FabricanteSoftware Fabricante();

extern const char* const kInconsistencia54;
extern const char* const kInconsistencia71;

// Writes the file; returns whether a side-file line was written. Line counts per type are
// given back in contagem (type "99": the whole file).
bool GeraSintegra(const OpcoesSintegra& o, ArquivoRetorno& arquivo, std::map<QString, int>& contagem);

const std::vector<TabelaRegistro>& TabelasSintegra();

}  // namespace retornos
