#pragma once
// The company group of a return: the companies whose trimmed CNPJ and state registration equal
// those of the company of the parameter, the company itself always among them.

#include <QString>

namespace retornos {

// A SELECT of CODIGO_EMPRESA; parametro names the company's parameter (":CODIGO_EMPRESA").
inline QString GrupoEmpresas(const char* parametro)
{
    return QStringLiteral(
               "SELECT G.CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA G, NORVA_FIS.EMPRESA EX\n"
               " WHERE EX.CODIGO_EMPRESA = %1\n"
               "   AND nullif(trim(G.CGC), '') = nullif(trim(EX.CGC), '')\n"
               "   AND nullif(trim(G.INSCRICAO_ESTADUAL), '') = nullif(trim(EX.INSCRICAO_ESTADUAL), '')\n"
               "UNION SELECT CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = %1")
        .arg(QLatin1String(parametro));
}

} // namespace retornos
