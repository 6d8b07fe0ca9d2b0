#include "ExportadoresArquivo.h"

#include <map>

namespace exportadores {

namespace {
std::map<QString, Exportador>& tabela() {
  static std::map<QString, Exportador> t;
  return t;
}
}  // namespace

void Registra(const QString& tipo, Exportador exportador) { tabela()[tipo] = std::move(exportador); }

const Exportador* Busca(const QString& tipo) {
  auto it = tabela().find(tipo);
  return it == tabela().end() ? nullptr : &it->second;
}

}  // namespace exportadores
