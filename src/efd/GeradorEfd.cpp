#include "GeradorEfd.h"

#include "Rotinas.h"
#include "U_NORVA.h"

#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

namespace efd {

bool ProximaLinha(db::TQuery& q, bool primeira) {
  if (!primeira) q.Next();
  return !q.Eof();
}

Perfil PerfilDoLeiaute(const QString& leiaute) {
  Perfil p;
  p.leiaute = leiaute;
  p.indicadores[QChar('0')] = Indicador::SempreZero;
  p.indicadores[QChar('B')] = Indicador::SempreUm;
  p.indicadores[QChar('E')] = Indicador::SempreZero;
  p.indicadores[QChar('9')] = Indicador::SempreZero;
  // register 1010 is always written from layout 008 on: block 1 always has data
  if (leiaute >= QLatin1String("008")) p.indicadores[QChar('1')] = Indicador::SempreZero;
  // blocks whose registers are still to come write their frame only
  for (QChar b : {QChar('E'), QChar('G'), QChar('H'), QChar('K'), QChar('1')}) p.soMoldura.insert(b);
  return p;
}

struct Gerador::Fonte {
  const Registro* reg = nullptr;
  std::unique_ptr<db::TQuery> q;
  std::vector<CampoLinha> campos;
  std::vector<Fonte*> filhos;
  int colChave = -1, colPai = -1;
  bool temLinha = false;
  bool aberta = false;
  QString ultimaChavePai;
  int linhas = 0;
  QString chave() const { return q->CurrentValue(colChave).toString(); }
  QString chavePai() const { return q->CurrentValue(colPai).toString(); }
};

Gerador::Gerador(const Leiaute& leiaute, Perfil perfil, TextFile& arquivo, Parametros parametros)
    : leiaute_(leiaute), perfil_(std::move(perfil)), arquivo_(arquivo), parametros_(std::move(parametros)) {
  // The period's items are read once into the session's work table that the register queries read.
  db::TQuery q;
  q.SQL.SetText(QStringLiteral("SELECT norva_fis.efd_prepara_itens(:CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL)"));
  for (const QString& nome : {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_FINAL")}) {
    auto it = parametros_.find(nome);
    q.ParamByName(nome).Value = it == parametros_.end() ? db::Variant::null() : it->second;
  }
  q.Open();
  q.Close();
}

Gerador::~Gerador() = default;

Gerador::Fonte* Gerador::fonte(const Registro& r) {
  auto it = fontes_.find(r.codigo);
  if (it != fontes_.end()) return it->second.get();
  const QString sql = SqlRegistro(leiaute_.codigo, r.codigo);
  std::unique_ptr<Fonte> f;
  if (!sql.isEmpty()) {
    f = std::make_unique<Fonte>();
    f->reg = &r;
    f->q = std::make_unique<db::TQuery>();
    f->q->Name = QStringLiteral("Q_Registro") + r.codigo;
    f->q->UniDirectional = true;  // rows streamed: memory stays flat whatever the month
    f->q->SQL.SetText(sql);
    for (const CampoDef& c : r.campos)
      f->campos.push_back({c.tipo == 'C' && c.tamanho > 0 ? c.tamanho : -1, c.tipo == 'N' ? c.decimais : -1});
    for (const Registro* filho : leiaute_.filhos(r.codigo))
      if (Fonte* ff = fonte(*filho)) f->filhos.push_back(ff);
  }
  Fonte* p = f.get();
  fontes_[r.codigo] = std::move(f);
  return p;
}

void Gerador::abre(Fonte& f) {
  if (f.aberta) return;
  static const bool tempos = qEnvironmentVariableIsSet("TAVRE_EFD_TEMPOS");  // benchmarks: time of each query
  QElapsedTimer relogio;
  relogio.start();
  db::TQuery& q = *f.q;
  for (int i = 0; i < q.ParamCount(); ++i) {
    db::TParam& p = q.Params(i);
    auto it = parametros_.find(p.Name.toUpper());
    if (it == parametros_.end())
      throw std::runtime_error(QStringLiteral("Registro %1: parâmetro %2 sem valor").arg(f.reg->codigo, p.Name).toStdString());
    p.Value = it->second;
  }
  q.Open();
  const int n = int(f.campos.size());
  if (q.FieldCount() < n)
    throw std::runtime_error(QStringLiteral("Registro %1: a consulta devolve %2 colunas, o leiaute pede %3")
                                 .arg(f.reg->codigo).arg(q.FieldCount()).arg(n).toStdString());
  for (int i = n; i < q.FieldCount(); ++i) {
    const QString nome = q.Fields(i).FieldName.toUpper();
    if (nome == QLatin1String("CHAVE")) f.colChave = i;
    if (nome == QLatin1String("CHAVE_PAI")) f.colPai = i;
  }
  if (!f.filhos.empty() && f.colChave < 0)
    throw std::runtime_error(QStringLiteral("Registro %1: a consulta não devolve a coluna CHAVE").arg(f.reg->codigo).toStdString());
  f.aberta = true;
  f.temLinha = ProximaLinha(q, true);
  if (tempos) std::fprintf(stderr, "%s %lld ms\n", qPrintable(f.reg->codigo), static_cast<long long>(relogio.elapsed()));
  for (Fonte* filho : f.filhos) {
    abre(*filho);
    if (filho->colPai < 0)
      throw std::runtime_error(QStringLiteral("Registro %1: a consulta não devolve a coluna CHAVE_PAI").arg(filho->reg->codigo).toStdString());
  }
}

void Gerador::escreveLinhaFonte(Fonte& f) {
  GravaLinhaRegistro(*f.q, f.campos, arquivo_);
  ++linhasBloco_;
  ++totalLinhas_;
  ++f.linhas;
  ++contagens_[f.reg->codigo];
  if (f.filhos.empty()) return;
  const QString chave = f.chave();
  for (Fonte* filho : f.filhos) escreveFilhos(*filho, chave);
}

// Writes the rows of f whose parent key is chave; rows of parents that were not written are skipped.
void Gerador::escreveFilhos(Fonte& f, const QString& chave) {
  while (f.temLinha) {
    const QString pai = f.chavePai();
    if (pai < f.ultimaChavePai)
      throw std::runtime_error(QStringLiteral("Registro %1: linhas fora da ordem da chave do registro pai (%2 depois de %3)")
                                   .arg(f.reg->codigo, pai, f.ultimaChavePai).toStdString());
    f.ultimaChavePai = pai;
    if (pai > chave) return;
    if (pai == chave) escreveLinhaFonte(f);
    f.temLinha = ProximaLinha(*f.q, false);
  }
}

void Gerador::escreveTopo(Fonte& f) {
  abre(f);
  while (f.temLinha) {
    escreveLinhaFonte(f);
    f.temLinha = ProximaLinha(*f.q, false);
  }
  guardaContagens(f);
  f.q->Close();
}

void Gerador::guardaContagens(Fonte& f) {
  guardaContagem(f.reg->codigo, f.linhas);
  for (Fonte* filho : f.filhos) {
    guardaContagens(*filho);
    filho->q->Close();
  }
}

void Gerador::guardaContagem(const QString& registro, int n) {
  db::TQuery q;
  q.SQL.SetText(QStringLiteral("INSERT INTO /*PRG# 8819*/ NORVA.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO ) VALUES ( :CHAVE , :CARACTER, :NUMERO)"));
  q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(2);
  q.ParamByName(QStringLiteral("CARACTER")).SetAsString(registro);
  q.ParamByName(QStringLiteral("NUMERO")).SetAsInteger(n);
  q.ExecSQL();
}

void Gerador::EscreveLinha(const QStringList& campos) {
  GravaLinhaCampos(campos, arquivo_);
  ++linhasBloco_;
  ++totalLinhas_;
  ++contagens_[campos.value(0)];
}

int Gerador::Contagem(const QString& registro) const {
  auto it = contagens_.find(registro);
  return it == contagens_.end() ? 0 : it->second;
}

QString Gerador::abertura(QChar bloco) const { return QString(bloco) + QStringLiteral("001"); }

void Gerador::EscreveBloco(QChar bloco) {
  if (bloco == QChar('9')) {
    Bloco9();
    return;
  }
  const QString abre001 = abertura(bloco);
  const QString fecha990 = QString(bloco) + QStringLiteral("990");
  linhasBloco_ = 0;
  if (bloco == QChar('0')) {
    const Registro* r0000 = leiaute_.busca(QStringLiteral("0000"));
    Fonte* f = r0000 ? fonte(*r0000) : nullptr;
    if (!f) throw std::runtime_error("Registro 0000: sem consulta");
    escreveTopo(*f);
    if (f->linhas == 0) throw std::runtime_error("Registro 0000: a consulta não devolveu a linha da empresa");
  }
  std::vector<Fonte*> topo;
  if (!perfil_.soMoldura.contains(bloco))
    for (const Registro* r : leiaute_.filhos(abre001))
      if (r->codigo != fecha990)
        if (Fonte* f = fonte(*r)) topo.push_back(f);
  bool dados = false;
  for (Fonte* f : topo) {
    abre(*f);
    dados = dados || f->temLinha;
  }
  const auto ind = perfil_.indicadores.find(bloco);
  const Indicador regra = ind == perfil_.indicadores.end() ? Indicador::ComDados : ind->second;
  if (regra == Indicador::SempreZero) dados = true;
  if (regra == Indicador::SempreUm) dados = false;
  EscreveLinha({abre001, dados ? QStringLiteral("0") : QStringLiteral("1")});
  guardaContagem(abre001, 1);
  for (Fonte* f : topo) escreveTopo(*f);
  EscreveLinha({fecha990, QString::number(linhasBloco_ + 1)});
  guardaContagem(fecha990, 1);
}

void Gerador::Bloco9() {
  linhasBloco_ = 0;
  EscreveLinha({QStringLiteral("9001"), QStringLiteral("0")});
  guardaContagem(QStringLiteral("9001"), 1);
  db::TQuery q;
  q.SQL.SetText(QStringLiteral("SELECT /*PRG# EFD9900*/ '9900' reg, caracter, numero FROM norva.clausula_in "
                               "WHERE chave = 2 AND numero > 0 ORDER BY caracter COLLATE \"C\""));
  q.Open();
  int lista = 0;
  for (bool ok = ProximaLinha(q, true); ok; ok = ProximaLinha(q, false)) {
    EscreveLinha({QStringLiteral("9900"), q.Fields(1).AsString(), q.Fields(2).AsString()});
    ++lista;
  }
  q.Close();
  EscreveLinha({QStringLiteral("9900"), QStringLiteral("9900"), QString::number(lista + 3)});
  EscreveLinha({QStringLiteral("9900"), QStringLiteral("9990"), QStringLiteral("1")});
  EscreveLinha({QStringLiteral("9900"), QStringLiteral("9999"), QStringLiteral("1")});
  EscreveLinha({QStringLiteral("9990"), QString::number(linhasBloco_ + 2)});
  EscreveLinha({QStringLiteral("9999"), QString::number(totalLinhas_ + 1)});
}

void Gerador::EscreveArquivo() {
  for (QChar b : leiaute_.blocos) EscreveBloco(b);
}

}  // namespace efd
