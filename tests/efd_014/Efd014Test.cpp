// The EFD exporters of layouts 014 and 013 on one small fixture month and on the demo's months.
#include "Dialogs.h"
#include "EfdArquivo.h"
#include "ExportadoresArquivo.h"
#include "GeradorEfd.h"
#include "Golden.h"
#include "LibraryFixture.h"
#include "Rotinas.h"
#include "U_ExportacaoEFD301.h"
#include "U_ExportacaoEFD312.h"
#include "U_NORVA.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

namespace {
using namespace efdteste;


// The column count of every register of blocks 0, C and D that the layout's file writes, as the
// layout's own description gives it.
const QMap<QString, int>& colunas014() {
  static const QMap<QString, int> m = {
      {"0000", 15}, {"0001", 2}, {"0002", 2}, {"0005", 10}, {"0015", 3}, {"0100", 14}, {"0150", 13}, {"0190", 3},
      {"0200", 13}, {"0205", 5},  {"0210", 4}, {"0220", 3},  {"0300", 7}, {"0305", 4},  {"0400", 3},  {"0450", 3},
      {"0460", 3},  {"0500", 7},  {"0600", 4}, {"0990", 2},  {"C001", 2}, {"C100", 29}, {"C101", 4},  {"C110", 3},
      {"C113", 10}, {"C114", 6},  {"C115", 10}, {"C116", 6}, {"C120", 6}, {"C130", 8},  {"C140", 7},  {"C141", 4},
      {"C160", 7},  {"C170", 38}, {"C172", 4}, {"C190", 12}, {"C191", 4}, {"C195", 3},  {"C197", 8},  {"C990", 2},
      {"D001", 2},  {"D100", 25}, {"D190", 9}, {"D990", 2}};
  return m;
}
}  // namespace

class Efd014Test : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    if (contents == testdb::Contents::Bare)
      fresh->exec(QString::fromUtf8(lerArquivo(qEnvironmentVariable("TAVRE_SOURCE") + "/tests/efd_014/fixture.sql")));
    sync();
    Application().SetOnException(nullptr);
    Dialogs().Clear();
  }
  QByteArray gera(const QString& leiaute, const QString& teste, int empresa, int apuracao, const QDate& ini) {
    const QString path = golden::Artifact("efd_014_tests/" + teste, "efd" + leiaute + ".txt");
    const QDate fim(ini.year(), ini.month(), ini.daysInMonth());
    TF_ExportacaoEFD312* f = nullptr;
    if (leiaute == "013") f = TForm::Create<TF_ExportacaoEFD301>(nullptr, empresa, apuracao, 0, ini, fim, path, db::Variant::null());
    else if (leiaute == "015") f = TForm::Create<TF_ExportacaoEFD306>(nullptr, empresa, apuracao, 0, ini, fim, path, db::Variant::null());
    else f = TForm::Create<TF_ExportacaoEFD303>(nullptr, empresa, apuracao, 0, ini, fim, path, db::Variant::null());
    Dialogs().QueueAnswer(mrNo);
    try {
      f->B_ImprimeClick(nullptr);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << " " << Dialogs().ShownTexts().join(" / ").toStdString();
    }
    f->Free();
    return lerArquivo(path);
  }
};

// The fixture's file: the catalogue's registers and counts, the layout's column counts, the run
// company alone, the disabled numbers with their identifying fields only, frames of the blocks
// still to come; byte for byte as the golden file.
TEST_F(Efd014Test, FileOfTheFixture) {
  const QByteArray bytes = gera("014", "Fixture", 601, 9601, QDate(2020, 3, 1));
  const QList<QStringList> ls = linhas(bytes);
  verificaEstrutura("014", ls);
  if (HasFatalFailure()) return;
  QSet<QString> dados;
  for (const QStringList& l : ls) {
    dados << l.join('|');
    if (colunas014().contains(l[0])) {
      EXPECT_EQ(l.size(), colunas014()[l[0]]) << l.join('|').toStdString();
    }
  }
  EXPECT_EQ(ls[0][1], "014");
  for (const QString l : {"C100|1|0||55|05|2|410|||||||||||||||||||||", "C100|1|0||55|05|2|411|||||||||||||||||||||",
                          "C100|0|0||55|05|4|20|||||||||||||||||||||", "C100|1|0||65|05|5|77|||||||||||||||||||||",
                          "D100|1|0||57|05|1||12||||||||||||||||"})
    EXPECT_TRUE(dados.contains(l)) << l.toStdString();
  // the establishments' sales (602, 603) stay out; the February number too
  for (const QString& l : dados) {
    EXPECT_FALSE(l.startsWith("C100|") && (l.contains("|500|") || l.contains("|600|"))) << l.toStdString();
    EXPECT_FALSE(l.contains("|2|300|")) << l.toStdString();
  }
  // the CT-e OS before layout 017: no key, no D190
  EXPECT_TRUE(dados.contains("D100|0|1|7601|67|00|1||95||09032020|10032020|||40,00|0,00|1|40,00|40,00|4,80|0,00||||"));
  // the produced item's components declared in 0210, 0200 and 0190
  EXPECT_TRUE(dados.contains("0210|M961|0,250000|0,0000"));
  EXPECT_TRUE(dados.contains("0210|M962|1,000000|0,0000"));
  for (const char* b : {"E", "G", "H", "K", "1"}) {
    int n = 0;
    for (const QStringList& l : ls) n += l[0].startsWith(QLatin1String(b)) ? 1 : 0;
    EXPECT_EQ(n, 2) << b;
  }
  golden::Compare(bytes, "tests/efd_014/golden/efd014_fixture.txt");
}

// The 013 file of the same month: its catalogue and counts, and apart from the version and the
// counts the 014 file without the registers 3.0.1 lacks (0002, 0205, D197).
TEST_F(Efd014Test, Layout013DiffersOnlyAsDocumented) {
  const QByteArray bytes = gera("013", "Fixture013", 601, 9601, QDate(2020, 3, 1));
  const QList<QStringList> ls = linhas(bytes);
  verificaEstrutura("013", ls);
  if (HasFatalFailure()) return;
  const auto dados = [](const QList<QStringList>& ls) {
    QStringList r;
    for (const QStringList& l : ls)
      if (!l[0].endsWith("990") && !l[0].startsWith('9') && l[0] != "0000") r << l.join('|');
    return r;
  };
  QStringList de014;
  for (const QString& l : dados(linhas(gera("014", "Fixture013", 601, 9601, QDate(2020, 3, 1)))))
    if (!l.startsWith("0002|") && !l.startsWith("0205|") && !l.startsWith("D197|")) de014 << l;
  EXPECT_EQ(dados(ls), de014);
  EXPECT_EQ(ls[0].mid(0, 2), QStringList({"0000", "013"}));
  golden::Compare(bytes, "tests/efd_014/golden/efd013_fixture.txt");
}

// Blocks 0, C and D of the 014 file against those of its newer neighbour 015 on the same month:
// apart from the version and the counts, only the disabled CT-e line (the identifying fields
// alone in 014) and what 015's further blocks declare in block 0 differ.
TEST_F(Efd014Test, Layout015NeighbourDiffersOnlyAsDocumented) {
  const auto blocos0CD = [this](const QString& leiaute) {
    QSet<QString> r;
    for (const QStringList& l : linhas(gera(leiaute, "Vizinho", 601, 9601, QDate(2020, 3, 1))))
      if (QStringLiteral("0CD").contains(l[0][0]) && !l[0].endsWith("990") && l[0] != "0000") r << l.join('|');
    return r;
  };
  const QSet<QString> de014 = blocos0CD("014"), de015 = blocos0CD("015");
  EXPECT_EQ(de014 - de015, QSet<QString>({"D100|1|0||57|05|1||12||||||||||||||||"}));
  EXPECT_EQ(de015 - de014, QSet<QString>({"D100|1|0||57|05|1||12||||||0,00|0,00|9|0,00|0,00|0,00|0,00||||",
                                          "0150|7603|Credenciadora Paulista S.A.|01058|55667788000186|||3550308||Rua Funchal|200||Vila Olímpia"}));
}

// The dispatch finds the exporter of code 014; the form is the system's form under its name.
TEST_F(Efd014Test, FormAndDispatch) {
  EXPECT_TRUE(exportadores::Busca("014"));
  EXPECT_TRUE(exportadores::Busca("013"));
  auto* f301 = TForm::Create<TF_ExportacaoEFD301>(nullptr, 601, 9601, 0, QDate(2020, 3, 1), QDate(2020, 3, 31), "/tmp/nao-usado.txt",
                                                  db::Variant::null());
  EXPECT_EQ(f301->objectName(), "F_ExportacaoEFD301");
  EXPECT_EQ(f301->Caption(), "Escrituração Fiscal Digital - V. 3.0.1");
  f301->Free();
  auto* f = TForm::Create<TF_ExportacaoEFD303>(nullptr, 601, 9601, 0, QDate(2020, 3, 1), QDate(2020, 3, 31), "/tmp/nao-usado.txt",
                                               db::Variant::null());
  f->Show();
  EXPECT_EQ(f->objectName(), "F_ExportacaoEFD303");
  EXPECT_EQ(f->Caption(), "Escrituração Fiscal Digital - V. 3.0.3");
  EXPECT_EQ(f->B_Imprime->text(), "&Gerar Arquivo");
  const QString dir = qEnvironmentVariable("TAVRE_ARTIFACTS") + "/../screens";
  QDir().mkpath(dir);
  EXPECT_TRUE(f->grab().save(dir + "/F_ExportacaoEFD303.png"));
  f->Free();
}

// The demo's closed month of layout 014 keeps the structure, with a golden file.
class Efd014Demo : public Efd014Test {
 protected:
  void SetUp() override {
    contents = testdb::Contents::Demo;
    Efd014Test::SetUp();
  }
};

TEST_F(Efd014Demo, DemoFilesKeepTheStructure) {
  for (const auto& [leiaute, mes] : {std::pair{"014", "2020-06-01"}, {"013", "2019-06-01"}}) {
    SCOPED_TRACE(leiaute);
    const int apuracao = fresh->value(QStringLiteral("select id_apuracao_icms from norva_fis.apuracao_icms where codigo_empresa = 1 "
                                                     "and tipo = 'P' and data_inicial = '%1' and data_fechamento is not null").arg(mes)).toInt();
    ASSERT_GT(apuracao, 0);
    const QByteArray bytes = gera(leiaute, "Demo", 1, apuracao, QDate::fromString(mes, Qt::ISODate));
    const QList<QStringList> ls = linhas(bytes);
    verificaEstrutura(leiaute, ls);
    if (HasFatalFailure()) return;
    QSet<QString> registros;
    for (const QStringList& l : ls) registros << l[0];
    for (const char* r : {"0150", "0190", "0200", "0400", "0450", "C100", "C110", "C170", "C190", "D100", "D190"})
      EXPECT_TRUE(registros.contains(r)) << r;
    golden::Compare(bytes, QStringLiteral("tests/efd_014/golden/efd%1_demo.txt").arg(leiaute));
  }
}
