// The dataset-to-JSON field map: five lists in the order of the vocabulary.

#include "CnabTestSupport.h"
#include "UDeDadosParaJSON.h"

#include <gtest/gtest.h>

namespace {

const char* const kTipos[] = {"tpString", "tpNumeric", "tpInteger", "tpBoolean", "tpDate", "tpDateTime", "tpMoney"};

TEST(JsonFieldMap, ListsHoldTheVocabularyInOrder) {
  const struct {
    const char* name;
    TListaDeDadosParaJSON* list;
    int count;
  } lists[] = {{"ListaCamposTitulo", ListaCamposTitulo, 59},
               {"ListaCamposImpressao", ListaCamposImpressao, 1},
               {"ListaCamposCedente", ListaCamposCedente, 11},
               {"ListaCamposConta", ListaCamposConta, 10},
               {"ListaCamposConvenio", ListaCamposConvenio, 15}};
  QByteArray text;
  for (const auto& l : lists) {
    ASSERT_NE(l.list, nullptr) << l.name;
    EXPECT_EQ(l.list->Count(), l.count) << l.name;
    for (int i = 0; i < l.list->Count(); ++i) {
      const TDeDadosParaJSON& item = l.list->Item(i);
      text += QStringLiteral("%1 %2 key=%3 column=%4 api=%5 %6\n")
                  .arg(QString::fromLatin1(l.name))
                  .arg(i + 1)
                  .arg(l.list->Chave(i), item.NomeColunaDataSet, item.NomeColunaAPI,
                       QString::fromLatin1(kTipos[item.TipoDoCampoJSON]))
                  .toUtf8();
    }
  }
  ExpectGolden(QStringLiteral("json_field_map.txt"), text);
}

TEST(JsonFieldMap, EntriesAreFoundByKeyOrPosition) {
  const TListaDeDadosParaJSON& titulo = *ListaCamposTitulo;
  EXPECT_EQ(titulo.Chave(22), QStringLiteral("VALOR"));
  EXPECT_EQ(titulo.Item(22).TipoDoCampoJSON, tpMoney);
  EXPECT_EQ(titulo.Chave(25), QString());
  EXPECT_EQ(titulo.Item(25).NomeColunaAPI, QStringLiteral("TituloCodDesconto"));
  const int cep = titulo.IndexOf(QStringLiteral("CEP"));
  ASSERT_GE(cep, 0);
  EXPECT_EQ(titulo.Item(cep).NomeColunaAPI, QStringLiteral("SacadoEnderecoCep"));
  EXPECT_EQ(titulo.Item(titulo.IndexOf(QStringLiteral("hibrido"))).TipoDoCampoJSON, tpBoolean);
  EXPECT_EQ(ListaCamposConvenio->Item(ListaCamposConvenio->IndexOf(QStringLiteral("Conta"))).TipoDoCampoJSON,
            tpInteger);
  EXPECT_EQ(ListaCamposCedente->Item(0).NomeColunaAPI, QString());
}

}  // namespace
