// GIA of Mato Grosso do Sul: the fixed-width text records.
#include "ArquivoRetorno.h"
#include "Gia.h"

namespace retornos {
void GeraGiaMS(const OpcoesGIA&, ArquivoRetorno&) { throw ErroRegistro(QStringLiteral("GIA-MS")); }
const std::vector<TabelaRegistro>& TabelasGiaMS() { static const std::vector<TabelaRegistro> t; return t; }
}
