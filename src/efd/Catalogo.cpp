#include "Catalogo.h"

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <memory>

namespace efd {
namespace {
#include "layouts/catalogo.inc"
}

Leiaute::Leiaute(const LeiauteDef& def)
    : codigo(QString::fromLatin1(def.codigo)),
      inicio(QDate::fromString(QString::fromLatin1(def.inicio), Qt::ISODate)),
      fim(QDate::fromString(QString::fromLatin1(def.fim), Qt::ISODate)),
      blocos(QString::fromLatin1(def.blocos)) {
  registros.reserve(size_t(def.quantidade));
  for (int i = 0; i < def.quantidade; ++i) {
    const RegistroDef& r = kRegistros[def.ordem[i]];
    registros.push_back({QString::fromLatin1(r.codigo), QString::fromLatin1(r.pai), r.nivel,
                         QString::fromLatin1(r.ocorrencia),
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

QString LeiauteDoPeriodo(const QDate& data) {
  QString r;
  for (const QString& c : CodigosLeiaute())
    if (BuscaLeiaute(c)->inicio <= data) r = c;
  return r;
}

QStringList CadeiaSql(const QString& leiaute) {
  const QStringList codigos = CodigosLeiaute();
  QStringList cadeia;
  for (int i = int(codigos.size()) - 1; i >= 0; --i)
    if (codigos[i] <= leiaute) cadeia << codigos[i];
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

QString SqlComInclusoes(const QString& leiaute, const QString& registro,
                        const std::function<QString(const QString&)>& guardada) {
  QString sql = SqlRegistro(leiaute, registro);
  static const QRegularExpression inclui(QStringLiteral("/\\*INCLUI ([0-9A-Z]{4})(?: DE ([0-9]{3}))?\\*/"));
  for (int voltas = 0; voltas < 8; ++voltas) {
    const QRegularExpressionMatch m = inclui.match(sql);
    if (!m.hasMatch()) break;
    const QString de = m.captured(2).isEmpty() ? leiaute : m.captured(2);
    const QString mantida = de == leiaute && guardada ? guardada(m.captured(1)) : QString();
    sql.replace(m.capturedStart(), m.capturedLength(),
                (mantida.isEmpty() ? SqlRegistro(de, m.captured(1)) : mantida) + QLatin1Char('\n'));
  }
  return sql;
}

}  // namespace efd
