// GIA of Mato Grosso: the XML document.
#include "ArquivoRetorno.h"
#include "Gia.h"

namespace retornos {
void GeraGiaMT(const OpcoesGIA&, ArquivoRetorno&) { throw ErroRegistro(QStringLiteral("GIA-MT")); }
}
