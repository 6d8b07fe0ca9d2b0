// The DMA of the fixture's Bahia company group: golden file, counter, CFOP classes, sums by
// rule, and the runs that must stop with a named error and leave the old file.
#include "EstaduaisFixture.h"
#include "U_ExportacaoDMA.h"

namespace {
const int kEmpresa = 931, kApuracao = 9301;
}

TEST_F(EstaduaisTest, DmaMatchesItsGoldenFile) {
  const QByteArray dma = gera(QStringLiteral("DMA"), kEmpresa, QStringLiteral("dma.txt"), kApuracao);
  golden::Expect(QStringLiteral("returns_estaduais"), QStringLiteral("dma.txt"), dma);
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{QStringLiteral("Processamento Concluído!")});
  // the form runs without being shown; its picture all the same
  TF_ExportacaoDMA form(nullptr, kEmpresa, kApuracao, QDate(2026, 10, 1), QDate(2026, 10, 31), QString());
  salvaTela(&form, "F_ExportacaoDMA");
}

TEST_F(EstaduaisTest, DmaRecordsFollowTheirRules) {
  const QStringList l = linhas(gera(QStringLiteral("DMA"), kEmpresa, QStringLiteral("dma.txt"), kApuracao));
  ASSERT_FALSE(l.isEmpty());
  // two declaring companies (the branch 933 is not one); 99 counts the 01 lines
  EXPECT_EQ(conta(l, QStringLiteral("01")), 2);
  EXPECT_EQ(conta(l, QStringLiteral("17")), 2);
  EXPECT_EQ(l.last(), QStringLiteral("99%1").arg(conta(l, QStringLiteral("01")), 5, 10, QLatin1Char('0')));
  // the closing date, the Barreiras code and the company's own CNAE and inspectorate
  EXPECT_EQ(l.at(1).mid(20, 8), QStringLiteral("01102026"));
  EXPECT_EQ(l.at(2).mid(78, 14), QStringLiteral("03202471130212"));
  EXPECT_EQ(l.at(1).mid(78, 14), QStringLiteral("27408463970105"));
  const auto linha = [&](const QString& inicio) {
    for (const QString& s : l)
      if (s.startsWith(inicio)) return s;
    return QString();
  };
  // 7949 falls in class 04 of record 11 and in OUTRAS of record 13; 6999 in class 07
  EXPECT_FALSE(linha(QStringLiteral("1120261044211300S204")).isEmpty());
  EXPECT_FALSE(linha(QStringLiteral("1120261044211300S107")).isEmpty());
  // the producer's entry without taxes in the books keeps its total only in 08's OUTRA; the
  // returned one (devolution printed) keeps its base in record 10
  EXPECT_EQ(linha(QStringLiteral("0820261044211300BA")).mid(18, 36),
            QStringLiteral("000000086000000000021000000000052000"));
  // record 13: exits before entries, OUTRAS with twelve digits, the total of the amounts
  EXPECT_EQ(linha(QStringLiteral("1320261044211300S")).mid(77, 24), QStringLiteral("000000080000000000080000"));
  EXPECT_EQ(linha(QStringLiteral("1320261044211300E")).mid(17, 24), QStringLiteral("000000300000000000012000"));
  // ST: the denied entry and the cancelled exit count 0
  EXPECT_EQ(linha(QStringLiteral("16")).mid(16, 24), QStringLiteral("000000004567000000005400"));
  // a negative amount keeps its sign inside its twelve positions
  EXPECT_EQ(linha(QStringLiteral("15")).mid(16, 12), QStringLiteral("-00000001234"));
  // 14: other debits and credits of the items, reversals left out
  EXPECT_EQ(linha(QStringLiteral("14")).mid(28, 12), QStringLiteral("000000001250"));
  EXPECT_EQ(linha(QStringLiteral("14")).mid(64, 12), QStringLiteral("000000003075"));
}

TEST(DmaClasses, CfopClassesOfIncomingAndOutgoingDocuments) {
  struct Caso {
    int cfop;
    bool entrada;
    const char* classe;
  };
  const Caso casos[] = {
      {1102, true, "01"},  {2102, true, "01"},  {2152, true, "02"},  {1204, true, "03"},  {2253, true, "04"},
      {1303, true, "05"},  {2353, true, "06"},  {2551, true, "07"},  {1556, true, "08"},  {1949, true, "09"},
      {1999, true, "09"},  {3102, true, "01"},  {3202, true, "02"},  {3356, true, "03"},  {3551, true, "04"},
      {3556, true, "05"},  {3949, true, "06"},  {3999, true, "06"},  {1403, true, "01"},  {2414, true, "09"},
      {5102, false, "01"}, {5121, false, "07"}, {6121, false, "07"}, {6403, false, "01"}, {5155, false, "02"},
      {6154, false, "07"}, {5206, false, "03"}, {6258, false, "04"}, {5307, false, "05"}, {6357, false, "06"},
      {5929, false, "07"}, {6929, false, "07"}, {6999, false, "07"}, {7101, false, "01"}, {7210, false, "02"},
      {7358, false, "03"}, {7949, false, "04"}, {7999, false, "04"}};
  for (const Caso& c : casos)
    EXPECT_EQ(retornos::ClasseCfopDMA(c.cfop, c.entrada), QString::fromLatin1(c.classe)) << c.cfop;
}

TEST_F(EstaduaisTest, DmaStopsWithANamedErrorAndKeepsTheOldFile) {
  struct Caso {
    const char* sql;
    const char* erro;
  };
  const Caso casos[] = {
      {"UPDATE norva_fis.empresa SET cnae = NULL WHERE codigo_empresa = 932",
       "A empresa 932 não tem o CNAE cadastrado."},
      {"UPDATE norva_fis.empresa SET codigo_inspetoria = NULL WHERE codigo_empresa = 931",
       "A empresa 931 não tem o código da inspetoria cadastrado."},
      {"UPDATE norva_fin.cidade SET codigo_municipio_ibge = NULL WHERE id_cidade = 9302",
       "A cidade Barreiras da empresa 932 não tem o código IBGE do município."},
      {"UPDATE norva_fis.configuracao_exercicio SET data_final = '2026-09-30' WHERE codigo_empresa = 931",
       "Não há configuração do exercício (contabilista) que cubra 10/2026 para a empresa 931."},
      {"UPDATE norva_fis.empresa SET cep = '99999-999' WHERE codigo_empresa = 931",
       "O CEP da empresa 931 não leva a uma cidade cadastrada."},
      {"UPDATE norva_nfe.item_nota SET valor_contabil = 12345678901.00 WHERE id_nota_fiscal = 9311",
       "não cabe no campo VALOR_CONTABIL_CONTR do registro 09"},
  };
  for (const Caso& c : casos) {
    fresh->exec("BEGIN");
    fresh->exec(c.sql);
    Dialogs().Clear();
    const QString erro = falha(QStringLiteral("DMA"), kEmpresa, kApuracao);
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << c.sql << "\n" << erro.toStdString();
    fresh->exec("ROLLBACK");
  }
}

// A registration or a CPF longer than the DMA's fields still gives a file: the first eight
// digits of the registration and the first eleven of the accountant's CPF.
TEST_F(EstaduaisTest, DmaWritesTheFirstDigitsOfLongerRegistrations) {
  fresh->exec(
      "UPDATE norva_fis.empresa SET inscricao_estadual = '044.211.300' WHERE codigo_empresa IN (931, 932, 933);"
      "UPDATE norva_fis.configuracao_exercicio SET contador_cpf = '5299822472501' WHERE codigo_empresa = 931");
  const QStringList l = linhas(gera(QStringLiteral("DMA"), kEmpresa, QStringLiteral("dma_longos.txt"), kApuracao));
  ASSERT_GE(l.size(), 2);
  EXPECT_EQ(l.at(0).mid(8, 11), QStringLiteral("52998224725"));
  EXPECT_EQ(l.at(1).left(16), QStringLiteral("0120261004421130"));
  for (const QString& s : l)
    if (s.startsWith(QStringLiteral("08")) || s.startsWith(QStringLiteral("13")))
      EXPECT_EQ(s.mid(8, 8), QStringLiteral("04421130")) << s.left(20).toStdString();
}

// The demo's Bahia company (4, with its store 5) in October 2026, its one closed month: the DMA
// agrees with the books. Records 10 and 11 sum to the accounting values of the group's entries
// and exits, record 14 carries their ICMS with the other debits and credits, record 15 the
// debits and credits they make up.
TEST_F(EstaduaisSoDemoTest, DmaOfEveryClosedMonthAgreesWithTheBooks) {
  const QList<QStringList> meses = livros(4);
  ASSERT_EQ(meses.size(), 1);
  for (const QStringList& c : meses) {
    const std::string mes = c[1].toStdString();
    exportadores::Pedido p = pedido(4, QStringLiteral("dma_%1.txt").arg(c[1]), c[0].toInt());
    p.dataInicial = QDate::fromString(c[1], Qt::ISODate);
    p.dataFinal = QDate::fromString(c[2], Qt::ISODate);
    (*exportadores::Busca(QStringLiteral("DMA")))(p);
    qint64 vcEntradas = 0, vcSaidas = 0;
    QString r14, r15;
    for (const QString& s : linhas(golden::ReadBytes(p.caminhoArquivo))) {
      if (s.startsWith(QStringLiteral("10"))) vcEntradas += s.mid(20, 12).toLongLong();
      if (s.startsWith(QStringLiteral("11"))) vcSaidas += s.mid(20, 12).toLongLong();
      if (s.startsWith(QStringLiteral("14"))) r14 = s;
      if (s.startsWith(QStringLiteral("15"))) r15 = s;
    }
    const qint64 saidas = centavos(c[3]), entradas = centavos(c[4]), outrosDebitos = centavos(c[7]),
                 estornoCredito = centavos(c[8]), outrosCreditos = centavos(c[9]), estornoDebito = centavos(c[10]),
                 anterior = centavos(c[11]);
    EXPECT_EQ(vcSaidas, centavos(c[5])) << mes;
    EXPECT_EQ(vcEntradas, centavos(c[6])) << mes;
    const auto campo = [](const QString& s, int i) { return s.mid(16 + 12 * i, 12).toLongLong(); };
    EXPECT_EQ(campo(r14, 0), saidas) << mes;
    EXPECT_EQ(campo(r14, 1), outrosDebitos) << mes;
    EXPECT_EQ(campo(r14, 2), estornoCredito) << mes;
    EXPECT_EQ(campo(r14, 3), entradas) << mes;
    EXPECT_EQ(campo(r14, 4), outrosCreditos) << mes;
    EXPECT_EQ(campo(r14, 5), estornoDebito) << mes;
    EXPECT_EQ(campo(r14, 6), anterior) << mes;
    EXPECT_EQ(campo(r15, 2), saidas + outrosDebitos + estornoCredito) << mes;
    EXPECT_EQ(campo(r15, 3), entradas + outrosCreditos + estornoDebito + anterior) << mes;
  }
}
