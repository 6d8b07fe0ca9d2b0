#pragma once

// The collection report: the text lines of TcbCobranca::GerarRelatorio. The lines are the
// whole report; a drawn version (preview, printer, PDF) is meant to lay these same lines out
// through the report layer, taking them from TcbCobranca::Relatorio().

#include "cbCobranca.h"

namespace cnab {

// The report's text of an occurrence ("Registro do título foi confirmado", ...).
QString TextoOcorrencia(TTipoOcorrencia ocorrencia);

// An amount as "#,##0.00" with the separators of the current locale.
QString FormatarValor(Currency valor);

}  // namespace cnab
