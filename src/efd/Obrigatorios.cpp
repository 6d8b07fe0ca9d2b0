#include "Obrigatorios.h"

#include <QFile>
#include <QHash>
#include <mutex>
#include <stdexcept>

namespace efd {

namespace {

struct Linha {
  std::vector<int> campos;  // 0-based
  std::vector<std::pair<int, QStringList>> exceto, somente;
  QString desde;  // first layout code, empty: every one
};

// register -> its lines of the data file
const QHash<QString, std::vector<Linha>>& tabela() {
  static QHash<QString, std::vector<Linha>> t;
  static std::once_flag lida;
  std::call_once(lida, [] {
    QFile f(QStringLiteral(":/efd/layouts/obrigatorios.txt"));
    if (!f.open(QIODevice::ReadOnly))
      throw std::runtime_error("EFD: a tabela de campos obrigatórios não foi encontrada");
    for (const QByteArray& bruta : f.readAll().split('\n')) {
      const QString texto = QString::fromUtf8(bruta).trimmed();
      if (texto.isEmpty() || texto.startsWith('#')) continue;
      const QStringList partes = texto.split(' ', Qt::SkipEmptyParts);
      Linha l;
      for (int i = 1; i < partes.size(); ++i) {
        if ((partes[i] == QLatin1String("exceto") || partes[i] == QLatin1String("somente")) && i + 1 < partes.size()) {
          const bool exceto = partes[i] == QLatin1String("exceto");
          const QString cond = partes[++i];
          (exceto ? l.exceto : l.somente)
              .push_back({cond.section('=', 0, 0).toInt() - 1, cond.section('=', 1).split(',')});
        } else if (partes[i] == QLatin1String("desde") && i + 1 < partes.size()) {
          l.desde = partes[++i];
        } else {
          l.campos.push_back(partes[i].section(':', 0, 0).toInt() - 1);
        }
      }
      t[partes[0]].push_back(std::move(l));
    }
  });
  return t;
}

}  // namespace

std::vector<Obrigacao> Obrigatorios(const Registro& registro, const QString& leiaute) {
  std::vector<Obrigacao> r;
  const int n = int(registro.campos.size());
  for (const Linha& l : tabela().value(registro.codigo)) {
    if (!l.desde.isEmpty() && leiaute < l.desde) continue;
    std::vector<std::pair<int, QStringList>> exceto;
    for (const auto& e : l.exceto)
      if (e.first < n) exceto.push_back(e);
    for (int c : l.campos)
      if (c > 0 && c < n) r.push_back({c, exceto, l.somente});
  }
  return r;
}

int CampoObrigatorioVazio(const std::vector<Obrigacao>& obrigacoes, const std::function<QString(int)>& valor) {
  for (const Obrigacao& o : obrigacoes) {
    if (!valor(o.campo).trimmed().isEmpty()) continue;
    bool cabe = o.somente.empty();
    for (const auto& [campo, valores] : o.somente) cabe = cabe || valores.contains(valor(campo).trimmed());
    if (!cabe) continue;
    bool livre = false;
    for (const auto& [campo, valores] : o.exceto) livre = livre || valores.contains(valor(campo).trimmed());
    if (!livre) return o.campo;
  }
  return -1;
}

}  // namespace efd
