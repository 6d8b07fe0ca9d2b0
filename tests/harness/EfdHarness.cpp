#include "EfdHarness.h"

#include "Dialogs.h"
#include "GuiaEfd.h"
#include "Golden.h"
#include "U_ExportacaoEFD214.h"
#include "U_ExportacaoEFD218.h"
#include "U_ExportacaoEFD219.h"
#include "U_ExportacaoEFD221.h"
#include "U_ExportacaoEFD301.h"
#include "U_ExportacaoEFD303.h"
#include "U_ExportacaoEFD312.h"
#include "U_ExportacaoEFD316.h"
#include "U_ExportacaoEFDPrimeiros.h"
#include "U_NORVA.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <vector>

namespace efdteste {

namespace {
std::vector<GuiaEspera*>& esperas() {
  static std::vector<GuiaEspera*> e;
  return e;
}
// the files judged in this test, by their bytes' hash
QSet<QByteArray>& julgados() {
  static QSet<QByteArray> j;
  return j;
}
}  // namespace

GuiaEspera::GuiaEspera(std::initializer_list<const char*> rs) {
  for (const char* r : rs) regras << QString::fromLatin1(r);
  esperas().push_back(this);
}

GuiaEspera::GuiaEspera(const QStringList& rs, QString o) : origem(std::move(o)) {
  for (const QString& r : rs) regras << r;
  esperas().push_back(this);
}

QStringList GuiaEspera::conhecidas() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString teste = QString::fromLatin1(t->test_suite_name()) + "." + QString::fromLatin1(t->name());
  QStringList r;
  // lines "Suite.Test rule..." (a file's lines name the file, under tests/ or demo/)
  for (const QByteArray& b :
       lerArquivo(qEnvironmentVariable("TAVRE_SOURCE") + "/tests/common/guia_efd_falhas.txt").split('\n')) {
    const QStringList p = QString::fromUtf8(b).split(' ', Qt::SkipEmptyParts);
    if (!p.isEmpty() && p[0] == teste) r << p.mid(1);
  }
  return r;
}

GuiaEspera::~GuiaEspera() {
  std::erase(esperas(), this);
  if (::testing::Test::HasFailure()) return;
  for (const QString& r : regras)
    if (!vistas.contains(r))
      ADD_FAILURE() << "the Guia rule " << r.toStdString() << " is declared"
                    << (origem.isEmpty() ? "" : " in " + origem.toStdString()) << " but no file of the test broke it";
}

void julgaEfd(const QByteArray& bytes, const QString& nome) {
  if (!bytes.startsWith("|0000|")) return;
  julgados() << QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
  QSet<QString> mostradas;
  for (const guia::Falha& f : guia::Verifica(bytes)) {
    bool esperada = false;
    for (GuiaEspera* e : esperas())
      if (e->regras.contains(f.regra)) {
        e->vistas << f.regra;
        esperada = true;
      }
    if (esperada || mostradas.contains(f.regra)) continue;
    mostradas << f.regra;
    ADD_FAILURE() << nome.toStdString() << " breaks the Guia rule " << f.regra.toStdString() << " (line " << f.linha
                  << "): " << f.texto.toStdString();
  }
}

QByteArray lerEfd(const QString& path) {
  const QByteArray b = lerArquivo(path);
  julgaEfd(b, path);
  return b;
}

QMap<QString, QString> parametrosDoAno(int ano) {
  auto aa = [](int a) { return QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0')); };
  return {{"ANO", QString::number(ano)},
          {"AA", aa(ano)},
          {"ANO-1", QString::number(ano - 1)},
          {"AA-1", aa(ano - 1)},
          {"ANO-4", QString::number(ano - 4)}};
}

QMap<QString, QString> parametrosDoMes(int ano, int mes) {
  QMap<QString, QString> r = parametrosDoAno(ano);
  const QDate d(ano, mes, 1);
  auto m = [&](int n) { return d.addMonths(n).toString(QStringLiteral("yyyy-MM")); };
  auto aamm = [&](int n) { return d.addMonths(n).toString(QStringLiteral("yyMM")); };
  r.insert({{"M", QString::number(mes)},
            {"FIM", d.addMonths(1).addDays(-1).toString(Qt::ISODate)},
            {"MES", m(0)},
            {"MES+1", m(1)},
            {"MES+2", m(2)},
            {"MES-1", m(-1)},
            {"AAMM", aamm(0)},
            {"AAMM+1", aamm(1)},
            {"AAMM-1", aamm(-1)}});
  return r;
}

}  // namespace efdteste

void EfdHarness::SetUp() {
  LibraryTest::SetUp();
  efdteste::julgados().clear();
  fresh->exec(QString::fromLatin1(testdb::FuncaoChaveAcesso));
  // the known faults of the code the test's files show, until their owners fix them
  if (const QStringList r = efdteste::GuiaEspera::conhecidas(); !r.isEmpty())
    conhecidas_ = std::make_unique<efdteste::GuiaEspera>(r, QStringLiteral("tests/common/guia_efd_falhas.txt"));
  if (contents == testdb::Contents::Bare)
    for (const QString& f : fixtures_) carrega(f);
  sync();
  Application().SetOnException(nullptr);
  Dialogs().Clear();
}

void EfdHarness::TearDown() {
  QDirIterator it(golden::ArtifactDir(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QByteArray b = efdteste::lerArquivo(p);
    if (!efdteste::julgados().contains(QCryptographicHash::hash(b, QCryptographicHash::Sha1))) efdteste::julgaEfd(b, p);
  }
  conhecidas_.reset();
  LibraryTest::TearDown();
}

void EfdHarness::carrega(const QString& arquivo) const {
  const QString caminho =
      qEnvironmentVariable("TAVRE_SOURCE") + "/tests/" + (arquivo.contains('/') ? arquivo : pasta_ + "/" + arquivo);
  const QByteArray bytes = efdteste::lerArquivo(caminho);
  ASSERT_FALSE(bytes.isEmpty()) << caminho.toStdString();
  QString sql = QString::fromUtf8(bytes);
  for (auto it = parametros_.begin(); it != parametros_.end(); ++it) sql.replace('{' + it.key() + '}', it.value());
  fresh->exec(sql);
}

QString EfdHarness::artefato(const QString& nome) {
  const QString p = QDir(golden::ArtifactDir()).filePath(nome);
  QDir().mkpath(QFileInfo(p).absolutePath());
  return p;
}

TF_ExportacaoEFD316* EfdHarness::criaExportador(const QString& leiaute, const QString& path, int empresa, int apuracao,
                                                const QDate& ini, QDate fim) {
  if (!fim.isValid()) fim = QDate(ini.year(), ini.month(), ini.daysInMonth());
  const db::Variant conta = db::Variant::null();
  const int c = leiaute.toInt();
  switch (c) {
    case 5:
      return TForm::Create<TF_ExportacaoEFD204B>(nullptr, empresa, apuracao, ini, fim, path);
    case 6:
      return TForm::Create<TF_ExportacaoEFD209B>(nullptr, empresa, apuracao, ini, fim, path);
    case 7:
      return TForm::Create<TF_ExportacaoEFD211>(nullptr, empresa, apuracao, 0, ini, fim, path);
    case 8:
      return TForm::Create<TF_ExportacaoEFD213>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 9:
      return TForm::Create<TF_ExportacaoEFD214>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 10:
      return TForm::Create<TF_ExportacaoEFD218>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 11:
      return TForm::Create<TF_ExportacaoEFD219>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 12:
      return TForm::Create<TF_ExportacaoEFD221>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 13:
      return TForm::Create<TF_ExportacaoEFD301>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 14:
      return TForm::Create<TF_ExportacaoEFD303>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 15:
      return TForm::Create<TF_ExportacaoEFD306>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 16:
      return TForm::Create<TF_ExportacaoEFD308>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    case 17:
      return TForm::Create<TF_ExportacaoEFD312>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
    default:
      return TForm::Create<TF_ExportacaoEFD316>(nullptr, empresa, apuracao, 0, ini, fim, path, conta);
  }
}

TF_ExportacaoEFD* EfdHarness::criaExportadorPrimeiros(const QString& leiaute) {
  switch (leiaute.toInt()) {
    case 2:
      return TForm::Create<TF_ExportacaoEFD202>(nullptr);
    case 3:
      return TForm::Create<TF_ExportacaoEFD>(nullptr);
    case 4:
      return TForm::Create<TF_ExportacaoEFD203>(nullptr);
    default:
      ADD_FAILURE() << "no form of the first layouts for " << leiaute.toStdString();
      return nullptr;
  }
}

QString EfdHarness::roda(TF_ExportacaoEFD316* f, bool blocoH) {
  if (blocoH) {
    f->CheckBox2->setChecked(true);
    f->CheckBox2Click(nullptr);
  }
  Dialogs().QueueAnswer(mrNo);
  try {
    f->B_ImprimeClick(nullptr);
  } catch (const std::exception& e) {
    const QString erro = QString::fromUtf8(e.what());
    return erro.isEmpty() ? QStringLiteral("abort") : erro;
  }
  return {};
}

QByteArray EfdHarness::exporta(const QString& leiaute, const QString& nome, int empresa, int apuracao, const QDate& ini,
                               bool blocoH) {
  const QString path = artefato(nome);
  TF_ExportacaoEFD316* f = criaExportador(leiaute, path, empresa, apuracao, ini);
  const QString erro = roda(f, blocoH);
  if (!erro.isEmpty())
    ADD_FAILURE() << leiaute.toStdString() << ": " << erro.toStdString() << " "
                  << Dialogs().ShownTexts().join(" / ").toStdString();
  f->Free();
  return efdteste::lerEfd(path);
}

int EfdHarness::apuracaoDemo(const QString& mes) const {
  return fresh
      ->value(QStringLiteral(
                  "SELECT coalesce((SELECT id_apuracao_icms FROM norva_fis.apuracao_icms WHERE codigo_empresa = 1 "
                  "AND tipo = 'P' AND data_inicial = '%1' AND data_fechamento IS NOT NULL)::text, '0')")
                  .arg(mes))
      .toInt();
}

QByteArray EfdHarness::exportaDemo(const QString& leiaute, const QString& mes) {
  const int apuracao = apuracaoDemo(mes);
  if (apuracao == 0) {
    ADD_FAILURE() << "no closed assessment of company 1 from " << mes.toStdString();
    return {};
  }
  return exporta(leiaute, "Demo/efd" + leiaute + ".txt", 1, apuracao, QDate::fromString(mes, Qt::ISODate), true);
}
