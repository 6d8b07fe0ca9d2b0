#pragma once
// The company group of a return: the companies whose trimmed CNPJ and state registration equal
// those of the company of the parameter, the company itself always among them
// (norva_fis.grupo_empresas).

#include <QString>

namespace retornos {

// The group's codes as an array; parametro names the company's parameter (":CODIGO_EMPRESA").
// A document query takes them with = ANY (...): the planner knows the codes and finds the
// group's documents by their company.
inline QString GrupoLido(const char* parametro) {
  return QStringLiteral("NORVA_FIS.GRUPO_EMPRESAS(%1)").arg(QLatin1String(parametro));
}

// A SELECT of CODIGO_EMPRESA.
inline QString GrupoEmpresas(const char* parametro) {
  return QStringLiteral("SELECT unnest(%1) CODIGO_EMPRESA").arg(GrupoLido(parametro));
}

}  // namespace retornos
