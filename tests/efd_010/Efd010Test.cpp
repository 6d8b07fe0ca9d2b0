// The EFD exporters of layouts 012, 011 and 010 on one small fixture month and on the demo's months.
#include "Dialogs.h"
#include "EfdArquivo.h"
#include "ExportadoresArquivo.h"
#include "GeradorEfd.h"
#include "Golden.h"
#include "LibraryFixture.h"
#include "Rotinas.h"
#include "U_ExportacaoEFD218.h"
#include "U_ExportacaoEFD221.h"
#include "U_NORVA.h"

#include <QMap>
#include <QSet>
#include <tuple>

namespace {
using namespace efdteste;

// Column counts of the registers the 3.1.6 exporter writes, as its description states them.
const QMap<QString, int>& colunas316() {
  static const QMap<QString, int> m = {
      {"0000", 15}, {"0001", 2},  {"0005", 10}, {"0015", 3},  {"0100", 14}, {"0150", 13}, {"0190", 3},  {"0200", 13},
      {"0220", 4},  {"0300", 7},  {"0305", 4},  {"0400", 3},  {"0450", 3},  {"0460", 3},  {"0500", 7},  {"0600", 4},
      {"0990", 2},  {"C001", 2},  {"C100", 29}, {"C101", 4},  {"C110", 3},  {"C113", 10}, {"C114", 6},  {"C115", 10},
      {"C116", 6},  {"C120", 6},  {"C130", 8},  {"C140", 7},  {"C141", 4},  {"C160", 7},  {"C170", 38}, {"C172", 4},
      {"C190", 12}, {"C195", 3},  {"C197", 8},  {"C400", 5},  {"C405", 7},  {"C410", 3},  {"C420", 5},  {"C460", 10},
      {"C470", 11}, {"C490", 8},  {"C500", 40}, {"C510", 21}, {"C590", 11}, {"C800", 17}, {"C850", 8},  {"C860", 6},
      {"C890", 8},  {"C990", 2},  {"D001", 2},  {"D100", 25}, {"D101", 4},  {"D110", 5},  {"D120", 5},  {"D130", 14},
      {"D160", 8},  {"D162", 10}, {"D190", 9},  {"D195", 3},  {"D500", 24}, {"D510", 20}, {"D590", 11}, {"D990", 2},
      {"E001", 2},  {"E100", 3},  {"E110", 15}, {"E111", 4},  {"E116", 10}, {"E200", 4},  {"E210", 15}, {"E220", 4},
      {"E250", 10}, {"E300", 4},  {"E310", 22}, {"E311", 4},  {"E316", 10}, {"E500", 4},  {"E510", 6},  {"E520", 8},
      {"E990", 2},  {"G001", 2},  {"G110", 10}, {"G125", 10}, {"G130", 9},  {"G140", 9},  {"G990", 2},  {"H001", 2},
      {"H005", 4},  {"H010", 11}, {"H990", 2},  {"K001", 2},  {"K100", 3},  {"K200", 6},  {"K220", 6},  {"K230", 6},
      {"K235", 5},  {"K250", 4},  {"K255", 5},  {"K990", 2},  {"1001", 2},  {"1010", 14}, {"1100", 12}, {"1105", 7},
      {"1400", 4},  {"1700", 8},  {"1710", 3},  {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},  {"9999", 2}};
  return m;
}

// Per layout the registers its file may hold and their column counts: 3.1.6's, less the
// registers the layout leaves out, with the layout's own counts.
QMap<QString, int> colunas(const QString& leiaute) {
  QMap<QString, int> m = colunas316();
  for (const auto& [reg, n] : std::initializer_list<std::pair<const char*, int>>{
           {"0210", 4}, {"0220", 3}, {"C170", 37}, {"C500", 27}, {"D100", 25}, {"G130", 8}, {"G140", 3}, {"K220", 6},
           {"1010", 10}, {"1600", 4}})
    m[reg] = n;
  if (leiaute <= "011") m["D100"] = 23, m["K220"] = 5;
  if (leiaute == "010") {
    m["0200"] = 12, m["C113"] = 9, m["E310"] = 14;
    for (const char* r : {"0220", "C116", "C197"}) m.remove(r);
  }
  return m;
}

// Lines that carry data: block 9, the closers and 0000 left out.
QSet<QString> linhasDeDados(const QList<QStringList>& ls) {
  QSet<QString> r;
  for (const QStringList& l : ls)
    if (!l[0].endsWith("990") && !l[0].startsWith('9') && l[0] != "0000") r << l.join('|');
  return r;
}

// A newer layout's lines cut to an older one's field counts.
QSet<QString> cortadas(const QSet<QString>& d, const QString& leiaute) {
  QSet<QString> r;
  for (const QString& l : d) {
    const efd::Registro* reg = efd::BuscaLeiaute(leiaute)->busca(l.section('|', 0, 0));
    r << (reg ? QStringList(l.split('|').mid(0, int(reg->campos.size()))).join('|') : l);
  }
  return r;
}

// Every code a line uses is declared in block 0.
void verificaCodigos(const QList<QStringList>& ls) {
  const struct {
    const char* registro;
    int campo;
    const char* declara;
  } usos[] = {{"C100", 3, "0150"}, {"D100", 3, "0150"}, {"1600", 1, "0150"}, {"C170", 2, "0200"}, {"0210", 1, "0200"},
              {"C170", 5, "0190"}, {"0200", 5, "0190"}, {"0220", 1, "0190"}, {"C110", 1, "0450"}, {"C195", 1, "0460"},
              {"D195", 1, "0460"}, {"K200", 2, "0200"}, {"H010", 1, "0200"}};
  QMap<QString, QSet<QString>> declarados;
  for (const QStringList& l : ls)
    if (l[0] == "0150" || l[0] == "0200" || l[0] == "0190" || l[0] == "0450" || l[0] == "0460") declarados[l[0]] << l[1];
  for (const QStringList& l : ls)
    for (const auto& u : usos)
      if (l[0] == QLatin1String(u.registro) && !l[u.campo].isEmpty()) {
        EXPECT_TRUE(declarados[u.declara].contains(l[u.campo])) << l.join('|').toStdString() << " not in " << u.declara;
      }
}

TF_ExportacaoEFD316* criaForm(const QString& leiaute, const QString& path, int empresa, int apuracao, const QDate& ini) {
  const QDate fim(ini.year(), ini.month(), ini.daysInMonth());
  if (leiaute == "012") return TForm::Create<TF_ExportacaoEFD221>(nullptr, empresa, apuracao, 0, ini, fim, path, db::Variant::null());
  if (leiaute == "011") return TForm::Create<TF_ExportacaoEFD219>(nullptr, empresa, apuracao, 0, ini, fim, path, db::Variant::null());
  if (leiaute == "010") return TForm::Create<TF_ExportacaoEFD218>(nullptr, empresa, apuracao, 0, ini, fim, path, db::Variant::null());
  return TForm::Create<TF_ExportacaoEFD316>(nullptr, empresa, apuracao, 0, ini, fim, path, db::Variant::null());
}
}  // namespace

class Efd010Test : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    if (contents == testdb::Contents::Bare)
      fresh->exec(QString::fromUtf8(lerArquivo(qEnvironmentVariable("TAVRE_SOURCE") + "/tests/efd_010/fixture.sql")));
    sync();
    Application().SetOnException(nullptr);
    Dialogs().Clear();
  }
  QByteArray gera(const QString& leiaute, const QString& teste, int empresa = 601, int apuracao = 9601,
                  const QDate& ini = QDate(2018, 3, 1), bool blocoH = false) {
    const QString path = golden::Artifact("efd_010_tests/" + teste, "efd" + leiaute + ".txt");
    TF_ExportacaoEFD316* f = criaForm(leiaute, path, empresa, apuracao, ini);
    if (blocoH) {  // the inventory with the system's stock values
      f->CheckBox2->setChecked(true);
      f->CheckBox2Click(nullptr);
    }
    Dialogs().QueueAnswer(mrNo);
    try {
      f->B_ImprimeClick(nullptr);
    } catch (const std::exception& e) {
      ADD_FAILURE() << leiaute.toStdString() << ": " << e.what() << " " << Dialogs().ShownTexts().join(" / ").toStdString();
    }
    f->Free();
    return lerArquivo(path);
  }
};

// Each layout's file of the fixture: its catalogue, the registers and column counts of its
// description, every code declared, the disabled numbers with their identifying fields only, the
// components of the produced item; byte for byte as the golden file.
TEST_F(Efd010Test, EachLayoutKeepsItsRegistersAndCounts) {
  for (const QString leiaute : {"012", "011", "010"}) {
    SCOPED_TRACE(leiaute.toStdString());
    const QByteArray bytes = gera(leiaute, "Registros");
    const QList<QStringList> ls = linhas(bytes);
    verificaEstrutura(leiaute, ls);
    if (HasFatalFailure()) return;
    verificaCodigos(ls);
    const QMap<QString, int> tabela = colunas(leiaute);
    for (const QStringList& l : ls) {
      EXPECT_TRUE(tabela.contains(l[0])) << l.join('|').toStdString();
      if (tabela.contains(l[0])) {
        EXPECT_EQ(l.size(), tabela[l[0]]) << l.join('|').toStdString();
      }
    }
    const QSet<QString> dados = linhasDeDados(ls);
    const QString d100 = leiaute == "012" ? "D100|1|0||57|05|1||12||||||||||||||||" : "D100|1|0||57|05|1||12||||||||||||||";
    for (const QString& l : {QStringLiteral("C100|1|0||55|05|2|410|||||||||||||||||||||"), QStringLiteral("C100|1|0||55|05|2|411|||||||||||||||||||||"),
                             QStringLiteral("C100|0|0||55|05|4|20|||||||||||||||||||||"), QStringLiteral("C100|1|0||65|05|5|77|||||||||||||||||||||"), d100}) {
      EXPECT_TRUE(dados.contains(l)) << l.toStdString();
    }
    // no field keeps a line break
    for (const QString l : {"C110|006001|Pedido 310  entrega parcial", "0450|006001|Pedido 310 entrega parcial",
                            "C195|096201|Crédito de ICMS conforme RICMS/SP", "0460|096201|Crédito de ICMS conforme RICMS/SP"}) {
      EXPECT_TRUE(dados.contains(l)) << l.toStdString();
    }
    // information and observation codes never shared: the entry whose id ends as 6001's, and its
    // observation whose id ends as 96201's, take the first free code
    QMap<QString, QStringList> codigos;
    for (const QStringList& l : ls)
      if (l[0] == "0450" || l[0] == "0460") codigos[l[0]] << l[1];
    EXPECT_EQ(codigos["0450"], QStringList({"000001", "006001"}));
    EXPECT_EQ(codigos["0460"], QStringList({"000001", "096201", "096202"}));
    // the rate difference of the second entry after each of its two observations (none in 010)
    QStringList depoisDe;
    for (int i = 1; i < ls.size(); ++i)
      if (ls[i][0] == "C197") depoisDe << ls[i - 1].mid(0, 2).join('|') + " > " + ls[i].join('|');
    EXPECT_EQ(depoisDe, leiaute == "010" ? QStringList()
                                         : QStringList({"C195|096202 > C197|||M962|75,00|6,00|4,50|0,00",
                                                        "C195|000001 > C197|||M962|75,00|6,00|4,50|0,00"}));
    for (const QString l : {"0450|000001|Pedido 311 - reposição", "C110|000001|Pedido 311 - reposição",
                            "0460|000001|Reposição de estoque", "C195|000001|Reposição de estoque"}) {
      EXPECT_TRUE(dados.contains(l)) << l.toStdString();
    }
    // the components of the produced item: under its 0200 line, as materials declared in 0200
    // and their units in 0190
    QStringList componentes;
    for (int i = 0; i < ls.size(); ++i)
      if (ls[i][0] == "0210") {
        componentes << ls[i].join('|');
        EXPECT_EQ(ls[i - componentes.size()].mid(0, 2), QStringList({"0200", "963"}));
      }
    EXPECT_EQ(componentes, QStringList({"0210|M961|0,250000|0,0000", "0210|M962|1,000000|0,0000"}));
    EXPECT_TRUE(dados.contains("0190|PCT|PCT") || dados.contains("0190|PCT|Pacote")) << "0190 PCT";
    EXPECT_EQ(ls[0].mid(0, 2), QStringList({"0000", leiaute}));
    golden::Compare(bytes, "tests/efd_010/golden/efd" + leiaute + "_fixture.txt");
  }
}

// Neighbouring layouts on the same month: apart from the version and the counts (and the newer
// lines cut to the older fields), only the documented differences.
TEST_F(Efd010Test, NeighboursDifferOnlyAsDocumented) {
  QMap<QString, QSet<QString>> dados;
  for (const QString leiaute : {"018", "012", "011", "010"}) dados[leiaute] = linhasDeDados(linhas(gera(leiaute, "Vizinhos")));
  const struct {
    const char* novo;
    const char* velho;
    QSet<QString> soNovo, soVelho;
  } casos[] = {
      // 012: the run company alone (not the sale of its establishment 602), no key and no D190 for
      // the CT-e OS, no block B, the card sales in 1600 and not 1601, the produced item's
      // components, the disabled numbers, a participant's name whole; no K010, the production order
      // from its programming day as stored with its quantity in plain form, the substitute input's
      // sheet item; the rate difference of an entry whose category has no adjustment code; the CIAP
      // installment as stored
      {"018", "012",
       {"C100|1|0|7602|55|00|2|500|35180312345678000195550020000005001000005005|10032018|10032018|120,00|0|0,00|0|120,00|9|0,00|0|0,00|120,00|21,60|0,00|0,00|0,00|1,98|9,12|0|0",
        "C170|1|961|Arroz agulhinha 5kg|4,00000|PCT|120,00|0,00|1|000|5102|5102|120,00|18,00|21,60|0,00|0,00|0,00|0|99||0,00|0,00|0,00|01|120,00|1,6500|||1,98|01|120,00|7,6000|||9,12|",
        "C190|000|5102|18,00|120,00|120,00|21,60|0,00|0,00|0,00|0,00|", "0200|961|Arroz agulhinha 5kg|||PCT|00|10063021||10|||",
        "D100|0|1|7601|67|00|1||95|41180344556677000186670010000000951000009515|09032018|10032018|0||40,00|0,00|1|40,00|40,00|4,80|0,00||||",
        "D190|000|2353|12,00|40,00|40,00|4,80|0,00|", "B001|1", "1601|7603||75,00|0,00|75,00",
        "0150|7601|Cerealista Curitibana Comércio Atacadista de Grãos e Cereais|01058|44556677000186||9012345678|4106902||Rua XV|150||Centro",
        "K010|1", "K230|01032018|05032018|1-201803|963|12,000", "K235|02032018|M965|3,000|",
        "G110|01032018|31032018|1800,24|37,50|0,00|180,00|0,0000|0,00|0,00", "G125|EXP-0001|01032018|SI|1800,24|0,00|0,00|0,00|004|37,50"},
       {"D100|0|1|7601|67|00|1||95||09032018|10032018|||40,00|0,00|1|40,00|40,00|4,80|0,00||||", "1600|7603|45,00|30,00",
        "0150|7601|Cerealista Curitibana Comércio Atacadista de Grãos e Cereais do Paraná Ltda|01058|44556677000186||9012345678|4106902||Rua XV|150||Centro",
        "K230|26022018|05032018|1-201802|963|12", "K235|02032018|M965|3,000|961", "C197|||M962|75,00|6,00|4,50|0,00",
        "G110|01032018|31032018|1800,24|37,51|0,00|60,00|0,0000|0,00|0,00", "G125|EXP-0001|01032018|SI|1800,24|0,00|0,00|0,00|004|37,51",
        "0210|M961|0,250000|0,0000", "0210|M962|1,000000|0,0000", "C100|1|0||55|05|2|410|||||||||||||||||||||",
        "C100|1|0||55|05|2|411|||||||||||||||||||||", "C100|0|0||55|05|4|20|||||||||||||||||||||",
        "C100|1|0||65|05|5|77|||||||||||||||||||||", "D100|1|0||57|05|1||12||||||||||||||||"}},
      // 011: an exit's freight in the old coding, the FEEF debits among the other debits and
      // described by their history, no FEEF obligation
      {"012", "011",
       {"C100|1|0|7602|55|00|2|501|35180312345678000195550020000005011000005010|18032018|18032018|60,00|0|0,00|0|60,00|0|0,00|0|0,00|60,00|10,80|0,00|0,00|0,00|0,99|4,56|0|0",
        "E110|0,00|0,00|12,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|8,40", "E111|SP000299|FEEF de março/2018|8,40",
        "E116|090|8,40|05042018|9800||||Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT|032018"},
       {"C100|1|0|7602|55|00|2|501|35180312345678000195550020000005011000005010|18032018|18032018|60,00|0|0,00|0|60,00|1|0,00|0|0,00|60,00|10,80|0,00|0,00|0,00|0,99|4,56|0|0",
        "E110|0,00|0,00|20,90|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00", "E111|SP000299|FEEF - Fundo Estadual de Equilíbrio Fiscal|8,40"}},
      // 010: no conversion factors nor C197, an entry's freight in the old coding too, one E310 of 14
      // fields per rate-difference row, a write-off line for the asset's last installment
      {"011", "010",
       {"0220|FD|6", "C197|||M962|75,00|6,00|4,50|0,00",
        "C100|0|1|7601|55|00|1|7001|41180344556677000186550010000070011000070015|03032018|06032018|650,00|1|0,00|0|650,00|0|0,00|0|0,00|650,00|78,00|0,00|0,00|0,00|10,73|49,40|0|0",
        "E310|1|0,00|24,00|0,00|0,00|2,00|22,00|0,00|22,00|0,00|0,00|0,00|4,00"},
       {"C100|0|1|7601|55|00|1|7001|41180344556677000186550010000070011000070015|03032018|06032018|650,00|1|0,00|0|650,00|1|0,00|0|0,00|650,00|78,00|0,00|0,00|0,00|10,73|49,40|0|0",
        "E310|1|0,00|24,00|0,00|0,00|0,00|0,00|2,00|22,00|0,00|22,00|0,00|0",
        "E310|1|0,00|0,00|0,00|4,00|0,00|0,00|0,00|4,00|0,00|4,00|0,00|0", "G125|EXP-0001|31032018|BA|0,00|0,00|0,00|0,00|000|0,00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.novo) + " > " + c.velho);
    QSet<QString> novo = cortadas(dados[c.novo], c.velho), velho = dados[c.velho];
    // two documents and two observations share the last digits of their ids in the fixture: every
    // layout gives them the same distinct codes
    QStringList a = QStringList((novo - velho).values()), b = QStringList((velho - novo).values());
    a.sort();
    b.sort();
    EXPECT_EQ(novo - velho, c.soNovo) << a.join("\n").toStdString();
    EXPECT_EQ(velho - novo, c.soVelho) << b.join("\n").toStdString();
  }
}

// The dispatch finds an exporter for each code; each form is the system's form under its name.
TEST_F(Efd010Test, FormsAndDispatch) {
  const struct {
    const char* leiaute;
    const char* nome;
    const char* titulo;
  } casos[] = {{"012", "F_ExportacaoEFD221", "Escrituração Fiscal Digital - V. 2.0.21"},
               {"011", "F_ExportacaoEFD219", "Escrituração Fiscal Digital - V. 2.0.19"},
               {"010", "F_ExportacaoEFD218", "Escrituração Fiscal Digital - V. 2.0.18"}};
  for (const auto& c : casos) {
    EXPECT_TRUE(exportadores::Busca(c.leiaute)) << c.leiaute;
    auto* f = criaForm(c.leiaute, "/tmp/nao-usado.txt", 601, 9601, QDate(2018, 3, 1));
    f->Show();
    EXPECT_EQ(f->objectName(), c.nome);
    EXPECT_EQ(f->Caption(), c.titulo);
    EXPECT_EQ(f->B_Imprime->text(), "&Gerar Arquivo");
    f->Free();
  }
}

// Ticking the inventory on an assessment that asks for block K: 010 takes the period's end and
// opens the editor read-only; 011 and 018 keep the typed date and, the company having no block-K
// start, open it for editing. 010 to 012 keep no stock type or third party: their editor has six
// columns, and a load of the system values gives one row per item.
TEST_F(Efd010Test, InventoryOptionsFollowTheLayout) {
  fresh->exec("INSERT INTO norva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES (61, 'Cereais', 1); "
              "UPDATE norva_mat.material SET codigo_familia = 61, custo_mercado = 4.20 WHERE codigo_material = 965; "
              "INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada) "
              "VALUES (602, 601, 'Depósito do cerealista', 1, 7601); "
              "INSERT INTO norva_mat.estoque VALUES (965, 601), (965, 602); "
              "INSERT INTO norva_mat.movimento_estoque VALUES (9611, 965, 601, '2018-03-10', 'E', 5, 4.20), (9612, 965, 602, '2018-03-10', 'E', 7, 4.20)");
  for (const auto& [leiaute, somenteLeitura, data, colunas, linhas965] :
       {std::tuple{"010", true, QDate(2018, 3, 31), 6, 1}, {"011", false, QDate(2018, 3, 15), 6, 1}, {"018", false, QDate(2018, 3, 15), 8, 2}}) {
    SCOPED_TRACE(leiaute);
    auto* f = criaForm(leiaute, "/tmp/nao-usado.txt", 601, 9601, QDate(2018, 3, 1));
    f->Show();
    EXPECT_EQ(f->cxGrid1->ColumnCount(), colunas);
    f->cxdDataBase->setDate(QDate(2018, 3, 15));
    f->CheckBox2->setChecked(true);
    f->CheckBox2Click(nullptr);
    EXPECT_EQ(f->InventarioSomenteLeitura(), somenteLeitura);
    EXPECT_EQ(f->cxdDataBase->date(), data);
    f->gera_inventario("601", true);
    EXPECT_EQ(fresh->value(QStringLiteral("select count(*) from norva_fis.inventario_efd where empresa = '601' and cod_item = 'M965' "
                                          "and data_base = '%1'").arg(data.toString(Qt::ISODate))).toInt(), linhas965);
    f->Free();
  }
}

// The demo's closed months of each layout give files that keep the structure, with a golden
// file per layout.
class Efd010Demo : public Efd010Test {
 protected:
  void SetUp() override {
    contents = testdb::Contents::Demo;
    Efd010Test::SetUp();
  }
};

TEST_F(Efd010Demo, DemoFilesKeepTheStructure) {
  for (const auto& [leiaute, mes] : {std::pair{"010", "2016-06-01"}, {"011", "2017-06-01"}, {"012", "2018-06-01"}}) {
    SCOPED_TRACE(leiaute);
    const int apuracao = fresh->value(QStringLiteral("select id_apuracao_icms from norva_fis.apuracao_icms where codigo_empresa = 1 "
                                                     "and tipo = 'P' and data_inicial = '%1' and data_fechamento is not null").arg(mes)).toInt();
    ASSERT_GT(apuracao, 0);
    const QByteArray bytes = gera(leiaute, "Demo", 1, apuracao, QDate::fromString(mes, Qt::ISODate), true);
    const QList<QStringList> ls = linhas(bytes);
    verificaEstrutura(leiaute, ls);
    if (HasFatalFailure()) return;
    verificaCodigos(ls);
    QSet<QString> registros;
    for (const QStringList& l : ls) registros << l[0];
    for (const char* r : {"0150", "0190", "0200", "0210", "0400", "0450", "0460", "C100", "C110", "C170", "C190", "C195", "C400",
                          "C405", "C460", "C490", "C500", "C590", "C800", "C850", "D100", "D190", "D500", "D590", "E110", "E111",
                          "E116", "E300", "E310", "G110", "G125", "H005", "H010", "K200", "K230", "K235", "1010", "1600"}) {
      EXPECT_TRUE(registros.contains(r)) << r;
    }
    golden::Compare(bytes, QStringLiteral("tests/efd_010/golden/efd%1_demo.txt").arg(leiaute));
  }
}

// The demo's industry month (production by others and joint orders, CIAP, an export, ST and
// DIFAL) under each of the three layouts: the structure and every code declared.
TEST_F(Efd010Demo, IndustryMonthKeepsTheStructureUnderEachLayout) {
  const int apuracao = fresh->value("select id_apuracao_icms from norva_fis.apuracao_icms where codigo_empresa = 3 and tipo = 'P' "
                                    "and data_inicial = '2026-10-01'").toInt();
  ASSERT_GT(apuracao, 0);
  for (const QString leiaute : {"012", "011", "010"}) {
    SCOPED_TRACE(leiaute.toStdString());
    const QList<QStringList> ls = linhas(gera(leiaute, "Industria", 3, apuracao, QDate(2026, 10, 1), true));
    verificaEstrutura(leiaute, ls);
    if (HasFatalFailure()) return;
    verificaCodigos(ls);
    QSet<QString> registros;
    for (const QStringList& l : ls) registros << l[0];
    for (const char* r : {"E200", "E210", "E300", "E310", "E500", "G110", "G125", "G130", "G140", "K230", "K250", "K255", "1100", "1105"}) {
      EXPECT_TRUE(registros.contains(r)) << r;
    }
  }
}
