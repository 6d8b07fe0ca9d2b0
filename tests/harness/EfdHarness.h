#pragma once
// The harness of the EFD tests: a fresh database with the folder's fixture handed to the library,
// and every EFD file a test writes judged by the Guia Prático's rules of its edition. A file a
// test writes on purpose against a rule (a rejected registration, a document without its key)
// declares that rule in the test with GuiaEspera; any other failure fails the test.

#include "EfdArquivo.h"
#include "LibraryFixture.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <memory>

namespace efdteste {

// The Guia rules the files of the running test break on purpose, from here to the end of the
// scope: a failure of another rule fails the test, and so does a declared rule no file showed.
class GuiaEspera {
 public:
  GuiaEspera(std::initializer_list<const char*> regras);
  // The rules tests/common/guia_efd_falhas.txt lists for the running test.
  static QStringList conhecidas();
  explicit GuiaEspera(const QStringList& regras, QString origem);
  ~GuiaEspera();
  GuiaEspera(const GuiaEspera&) = delete;
  GuiaEspera& operator=(const GuiaEspera&) = delete;
  QSet<QString> regras, vistas;
  QString origem;  // where the rules are declared, for the message of a rule no file broke
};

// Judges an EFD file (bytes starting with 0000; a block's lines alone are not judged): each
// failure of a rule no GuiaEspera declares fails the running test, naming the file.
void julgaEfd(const QByteArray& bytes, const QString& nome);

// The bytes of an EFD file the test wrote, judged.
QByteArray lerEfd(const QString& path);

// The parameters of a fixture dated in a year: {ANO} and {AA} (its last two digits), {ANO-1} and
// {AA-1} of the year before, {ANO-4}.
QMap<QString, QString> parametrosDoAno(int ano);
// The year's keys plus a month's: {M}, {MES} (yyyy-MM) and its neighbours {MES-1}, {MES+1}, {MES+2},
// {FIM} (its last day), {AAMM} and neighbours for access keys.
QMap<QString, QString> parametrosDoMes(int ano, int mes);

}  // namespace efdteste

class TF_ExportacaoEFD;
class TF_ExportacaoEFD316;

// A test of an EFD folder: its fixtures (on a database without the demo) are loaded and handed to
// the library; after the test, the EFD files it left in its artifact folder that were not read
// back are judged too. A fixture is a file of the folder (tests/<pasta>/<file>) or, with a folder
// in its name, of tests/ (fixtures/marco.sql); {NAME} in it stands for the parameter NAME.
class EfdHarness : public LibraryTest {
 protected:
  explicit EfdHarness(QString pasta, QStringList fixtures = {QStringLiteral("fixture.sql")},
                      QMap<QString, QString> parametros = {})
      : pasta_(std::move(pasta)), fixtures_(std::move(fixtures)), parametros_(std::move(parametros)) {}
  void SetUp() override;
  void TearDown() override;
  // Runs a fixture on the test's database.
  void carrega(const QString& arquivo) const;
  // build/artifacts/<suite.test>/<nome>, its folder made.
  static QString artefato(const QString& nome);
  const QString& pasta() const { return pasta_; }

  // The exporter form of a layout code from 005 on, as the dispatch creates it, for a company's
  // month (fim: the month's last day when not given).
  static TF_ExportacaoEFD316* criaExportador(const QString& leiaute, const QString& path, int empresa, int apuracao,
                                             const QDate& ini, QDate fim = {});
  // The form of a first layout's code (002, 003 or 004).
  static TF_ExportacaoEFD* criaExportadorPrimeiros(const QString& leiaute);
  // Runs the form's file button, answering no to the inconsistency report; blocoH ticks the
  // inventory from the system's stock. The error the run ended with, empty when none.
  static QString roda(TF_ExportacaoEFD316* f, bool blocoH = false);
  // The file of a layout's form run into artefato(nome), read back and judged; a run that ends
  // with an error fails the test.
  QByteArray exporta(const QString& leiaute, const QString& nome, int empresa, int apuracao, const QDate& ini,
                     bool blocoH = false);
  // The demo's closed assessment of company 1 for the month starting on mes (yyyy-MM-dd); 0 when none.
  int apuracaoDemo(const QString& mes) const;
  // That month's file of a layout as bench/efd/export.sh writes it (the inventory in block H), read
  // back and judged; a month without its assessment fails the test.
  QByteArray exportaDemo(const QString& leiaute, const QString& mes);

 private:
  QString pasta_;
  QStringList fixtures_;
  QMap<QString, QString> parametros_;
  std::unique_ptr<efdteste::GuiaEspera> conhecidas_;
};

// The tests of an EFD folder's fixture class on the demo data instead of its fixtures.
template <class Base>
class NaDemo : public Base {
 protected:
  NaDemo() { this->contents = testdb::Contents::Demo; }
};
