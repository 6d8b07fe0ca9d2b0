// The record widths of the fixed-width returns DMA, DIME and DIEF: the tables agree with the
// layouts' widths and cover them exactly, and every line of the generated files (the fixture's
// and the demo company group's) has the width of its type.
#include "EstaduaisFixture.h"
#include "LargurasRetorno.h"
#include "DimeRegistros.h"
#include "U_ExportacaoDIME.h"
#include "U_ExportacaoDIEF.h"
#include "U_ExportacaoDMA.h"

namespace {

using larguras::Largura;

// The layouts' widths.
const Largura kLarguras[] = {
    {"DMA", "00", 58},    {"DMA", "01", 93},     {"DMA", "08", 78},     {"DMA", "09", 90},     {"DMA", "10", 68},
    {"DMA", "11", 68},    {"DMA", "13", 101},    {"DMA", "14", 100},    {"DMA", "15", 100},    {"DMA", "16", 88},
    {"DMA", "17", 100},   {"DMA", "21", 95},     {"DMA", "22", 100},    {"DMA", "99", 7},      {"DIME", "20", 65},
    {"DIME", "21", 85},   {"DIME", "22", 94},    {"DIME", "23", 94},    {"DIME", "24", 24},    {"DIME", "25", 24},
    {"DIME", "26", 24},   {"DIME", "30", 24},    {"DIME", "32", 24},    {"DIME", "33", 54},    {"DIME", "46", 41},
    {"DIME", "47", 26},   {"DIME", "49", 91},    {"DIME", "50", 108},   {"DIME", "51", 24},    {"DIME", "80", 24},
    {"DIME", "81", 24},   {"DIME", "82", 24},    {"DIME", "83", 24},    {"DIME", "84", 24},    {"DIME", "98", 9},
    {"DIME", "99", 14},   {"DIEF", "8810", 687}, {"DIEF", "8811", 78},  {"DIEF", "8812", 46},  {"DIEF", "8813", 158},
    {"DIEF", "8814", 60}, {"DIEF", "8815", 60},  {"DIEF", "8818", 144}, {"DIEF", "8819", 242}, {"DIEF", "8820", 130},
    {"DIEF", "8821", 56}, {"DIEF", "8823", 57},
};

std::vector<retornos::TabelaRegistro> Tabelas() {
  std::vector<retornos::TabelaRegistro> t;
  for (const auto& r : retornos::TabelasDMA()) t.push_back(r);
  for (const auto& r : retornos::dime::Tabelas()) t.push_back(r);
  for (const auto& r : retornos::dief::Tabelas()) t.push_back(r);
  return t;
}

// Every line of a file has the width of its type, which starts the line.
void ConfereLinhas(const QString& arquivo, const QStringList& linhas) {
  larguras::ConfereLinhas(kLarguras, arquivo, linhas,
                          [&](const QString& s) { return s.left(arquivo == QLatin1String("DIEF") ? 4 : 2); });
}

}  // namespace

TEST(Larguras, EveryTableHasItsLayoutWidthAndCoversItExactly) {
  // the DIEF's lines of values are written by the run
  larguras::ConfereTabelas(kLarguras, Tabelas(), [](const Largura& l) {
    return QLatin1String(l.tipo) == QLatin1String("8813") || QLatin1String(l.tipo) == QLatin1String("8814") ||
           QLatin1String(l.tipo) == QLatin1String("8815");
  });
}

TEST_F(EstaduaisDemoTest, EveryLineOfTheFixtureAndDemoFilesHasItsWidth) {
  ConfereLinhas(QStringLiteral("DMA"), linhas(gera(QStringLiteral("DMA"), 931, QStringLiteral("dma.txt"), 9301)));
  ConfereLinhas(QStringLiteral("DMA"), linhas(gera(QStringLiteral("DMA"), 4, QStringLiteral("dma_demo.txt"), 9401)));
  // the DIME form with a row in every typed quadro and the yearly declaration
  for (const auto& [empresa, apuracao] : {std::pair{931, 9301}, std::pair{4, 9401}}) {
    Application().QueueModalAction([](TForm* f) {
      auto& d = *static_cast<TF_ExportacaoDIME*>(f);
      const std::pair<MemoryDataSource*, QVector<QVariant>> linhas[] = {
          {&d.Q_Tipo33, {1, 1473, QStringLiteral("10/11/2026"), -40.0, 1, 1}},
          {&d.Q_Tipo46, {7, 99999999.99, 1}},
          {&d.Q_Tipo47, {8105, 0.0}},
          {&d.Anual(3), {399, QVariant(), 1.0}}};
      d.CheckBox2->setChecked(true);
      d.CheckBox2Click(d.CheckBox2);
      for (const auto& [dados, valores] : linhas) {
        dados->Insert();
        for (int i = 0; i < valores.size(); ++i) dados->SetValue(i, valores[i]);
        dados->Post();
      }
      d.B_Visualiza->click();
      f->Close();
    });
    ConfereLinhas(QStringLiteral("DIME"),
                  linhas(gera(QStringLiteral("DIME"), empresa, QStringLiteral("dime_%1.txt").arg(empresa), apuracao)));
    // the DIEF with the previous year's figures
    Application().QueueModalAction([](TForm* f) {
      auto& d = *static_cast<TF_ExportacaoDIEF*>(f);
      d.cbxGeraDados->setChecked(true);
      d.B_Visualiza->click();
      f->Close();
    });
    ConfereLinhas(QStringLiteral("DIEF"),
                  linhas(gera(QStringLiteral("DIEF"), empresa, QStringLiteral("dief_%1.txt").arg(empresa), apuracao)));
  }
}
