#include "Catalogo.h"

#include <QFile>
#include <map>
#include <memory>

namespace efd {
namespace {
#include "layouts/catalogo.inc"
}

Leiaute::Leiaute(const LeiauteDef& def)
    : codigo(QString::fromLatin1(def.codigo)), versao(QString::fromLatin1(def.versao)), blocos(QString::fromLatin1(def.blocos)) {
  registros.reserve(size_t(def.quantidade));
  for (int i = 0; i < def.quantidade; ++i) {
    const RegistroDef& r = kRegistros[def.ordem[i]];
    registros.push_back({QString::fromLatin1(r.codigo), QString::fromLatin1(r.pai), r.nivel, QString::fromLatin1(r.ocorrencia),
                         std::span<const CampoDef>(kCampos + r.primeiroCampo, size_t(r.quantidadeCampos))});
  }
}

const Registro* Leiaute::busca(const QString& c) const {
  int i = indice(c);
  return i < 0 ? nullptr : &registros[size_t(i)];
}

int Leiaute::indice(const QString& c) const {
  for (size_t i = 0; i < registros.size(); ++i)
    if (registros[i].codigo == c) return int(i);
  return -1;
}

std::vector<const Registro*> Leiaute::filhos(const QString& c) const {
  std::vector<const Registro*> r;
  for (const Registro& reg : registros)
    if (reg.pai == c) r.push_back(&reg);
  return r;
}

const Leiaute* BuscaLeiaute(const QString& codigo) {
  static const auto todos = [] {
    std::map<QString, std::unique_ptr<Leiaute>> m;
    for (const LeiauteDef& d : kLeiautes) m[QString::fromLatin1(d.codigo)] = std::make_unique<Leiaute>(d);
    return m;
  }();
  auto it = todos.find(codigo);
  return it == todos.end() ? nullptr : it->second.get();
}

QStringList CodigosLeiaute() {
  QStringList r;
  for (const LeiauteDef& d : kLeiautes) r << QString::fromLatin1(d.codigo);
  return r;
}

QStringList CadeiaSql(const QString& leiaute) {
  const QStringList codigos = CodigosLeiaute();
  QStringList cadeia;
  auto familia = [&](const QString& de, const QString& ate) {  // de..ate, ascending
    for (const QString& c : codigos)
      if (c >= de && c <= ate) cadeia << c;
  };
  if (leiaute >= QLatin1String("013")) {
    for (int i = int(codigos.size()) - 1; i >= 0; --i)
      if (codigos[i] <= leiaute && codigos[i] >= QLatin1String("013")) cadeia << codigos[i];
  } else if (leiaute >= QLatin1String("010")) {
    familia(leiaute, QStringLiteral("012"));
    cadeia << CadeiaSql(QStringLiteral("018"));
  } else {
    familia(leiaute, QStringLiteral("009"));
    cadeia << CadeiaSql(QStringLiteral("013"));
  }
  return cadeia;
}

QString SqlRegistro(const QString& leiaute, const QString& registro, QString* origem) {
  for (const QString& c : CadeiaSql(leiaute)) {
    QFile f(QStringLiteral(":/efd/sql/%1/%2.sql").arg(c, registro));
    if (f.open(QIODevice::ReadOnly)) {
      if (origem) *origem = c;
      return QString::fromUtf8(f.readAll());
    }
  }
  if (origem) origem->clear();
  return {};
}

}  // namespace efd
