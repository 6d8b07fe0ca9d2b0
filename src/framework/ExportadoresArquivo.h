#pragma once
// Where the detail screen finds the exporter of each statutory file. The exporters register
// themselves when the library loads; the detail screen looks them up when a file is asked for.

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace exportadores {

// What the detail screen hands every exporter of a file.
struct Pedido {
  QWidget* owner = nullptr;
  int codigoEmpresa = 0;
  int idApuracao = 0;
  int geraBloco1010 = 0;  // EFD from code 007
  int contaContabil = 0;  // EFD from code 008
  QDate dataInicial;
  QDate dataFinal;
  QString caminhoArquivo;
  QString versao;  // EFD layout code, PGVAT version, GIA version preference
};

// Runs the exporter: creates its form, shows it (or runs it headless) and releases it. True when
// a run wrote the file whole and put it at the path; false when none did (closed, cancelled).
using Exportador = std::function<bool(const Pedido&)>;

// kind: an EFD layout code ("002" to "018") or a return ("GIA", "GIA0210", "SINTEGRA", "DMA",
// "DIME", "PGVAT", "DIEF").
void Registra(const QString& tipo, Exportador exportador);
// nullptr when nothing is registered for the kind
const Exportador* Busca(const QString& tipo);

// Registers at load time: static exportadores::Registro r("018", [](const Pedido& p){...});
struct Registro {
  Registro(const QString& tipo, Exportador exportador) { Registra(tipo, std::move(exportador)); }
};

}  // namespace exportadores
