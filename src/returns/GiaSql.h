#pragma once
// The record queries of the GIA: the general form's and, where the selection differs, the
// layout 0210 form's (company group, GIA history codes, the issuer's state in the CFOP
// exclusion). The queries return raw values; the field tables format them.

#include <QString>

namespace retornos::sqlgia {

enum class Variante { Geral, Layout0210 };

// The documents of the run: the company, or for layout 0210 the company group.
QString Empresas(Variante v, const char* coluna = "V.CODIGO_EMPRESA");
// The company group's codes read once, a filter on the documents rather than a join with
// every item.
QString DocumentosDoGrupo(const char* coluna = "V.CODIGO_EMPRESA");

// São Paulo
QString RegistroMestre();
QString CabecalhoDocumentoFiscal(Variante v);
QString CFOP(Variante v);
QString DetalhesInterestaduais(Variante v);
QString CR18(Variante v);
QString Ocorrencias(Variante v);
QString Ressarcimento(Variante v);
QString DipamB(Variante v);
QString CR31(Variante v);

// The period's documents that count in a return: not cancelled or denied; the CFOP exclusion.
extern const char* const kValida;
QString ExcluiCfop(Variante v);

}  // namespace retornos::sqlgia
