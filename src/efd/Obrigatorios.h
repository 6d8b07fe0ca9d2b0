#pragma once
// The fields a register must fill in every line (layouts/obrigatorios.txt), with the values of
// another field that lift them (a cancelled document keeps only its identification).

#include "Catalogo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace efd {

struct Obrigacao {
  int campo = 0;  // 0-based position in the line (REG is 0)
  // lifted where the line's field `first` holds one of `second`
  std::vector<std::pair<int, QStringList>> exceto;
  // only where the line's field `first` holds one of `second`
  std::vector<std::pair<int, QStringList>> somente;
};

// The register's obligatory fields in the layout of that code (those beyond its field count left out).
std::vector<Obrigacao> Obrigatorios(const Registro& registro, const QString& leiaute);

// The first obligatory field that the line leaves empty (valor(i): field i's text), or -1.
int CampoObrigatorioVazio(const std::vector<Obrigacao>& obrigacoes, const std::function<QString(int)>& valor);

}  // namespace efd
