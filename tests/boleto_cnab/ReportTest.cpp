// The collection report: a reviewed golden text of a small collection and its rules.

#include "CnabTestSupport.h"
#include "CollectionReport.h"

#include <gtest/gtest.h>

using namespace cnab;

namespace {

class Report : public ::testing::Test {
 protected:
  void SetUp() override { PrepareCnabTest(); }
};

QByteArray Text(const QStringList& lines) { return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }

TEST_F(Report, SmallCollectionGivesTheReviewedText) {
  TcbCobranca cobranca;
  cobranca.NomeArquivo = QStringLiteral("/dados/retorno/CN15036A.RET");
  cobranca.NumeroArquivo = 42;
  cobranca.DataArquivo = FixedFileTime();
  cobranca.LayoutArquivo = laCNAB400;
  cobranca.TipoMovimento = tmRetorno;

  const auto liquidadoNovo = TituloExemplo(QStringLiteral("341"), 0);
  TcbTitulo& liquidado = *liquidadoNovo;
  liquidado.TipoOcorrencia = toRetornoLiquidado;
  liquidado.DataCredito = QDate(2026, 4, 16);
  liquidado.DataOcorrencia = QDate(2026, 4, 15);
  liquidado.ValorDocumento = Currency::FromText(QStringLiteral("1234567.89"));
  liquidado.ValorDespesaCobranca = Currency::FromCents(250);
  liquidado.ValorOutrosCreditos = Currency::FromCents(100);
  liquidado.ValorOutrasDespesas = Currency::FromCents(39);
  liquidado.DataProtesto = QDate(2026, 5, 10);
  liquidado.DataBaixa = QDate(2026, 6, 10);
  cobranca.Titulos.Add(liquidado);

  const auto recusadoNovo = TituloExemplo(QStringLiteral("104"), 1);
  TcbTitulo& recusado = *recusadoNovo;
  recusado.TipoOcorrencia = toRetornoRegistroRecusado;
  recusado.MotivoRejeicaoComando = QStringLiteral("099");
  recusado.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
  recusado.Sacado.TipoInscricao = tiOutro;
  recusado.Sacado.NumeroCPFCGC = QStringLiteral("ISENTO-77");
  recusado.ValorIOF = Currency::FromCents(12);
  cobranca.Titulos.Add(recusado);

  const auto baixadoNovo = TituloExemplo(QStringLiteral("341"), 2);
  TcbTitulo& baixado = *baixadoNovo;
  baixado.TipoOcorrencia = toRetornoBaixadoPorDevolucao;
  baixado.Cedente.CodigoCedente = QStringLiteral("  ");
  baixado.Cedente.DigitoCodigoCedente.clear();
  baixado.Carteira.clear();
  baixado.DataAbatimento = QDate(2026, 4, 5);
  baixado.Instrucoes.clear();
  baixado.Sacado.Endereco = TcbEndereco();
  cobranca.Titulos.Add(baixado);

  ExpectGolden(QStringLiteral("relatorio_cobranca.txt"), Text(cobranca.Relatorio()));
}

TEST_F(Report, EmptyCollectionHasOnlyTheNineHeadLines) {
  TcbCobranca cobranca;
  const QStringList lines = cobranca.GerarRelatorio();
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], QString(80, QLatin1Char('=')));
  EXPECT_EQ(lines[3], QStringLiteral("Número do arquivo: 0"));
  EXPECT_EQ(lines[4], QStringLiteral("Data do arquivo  : "));
  EXPECT_EQ(lines[6], QStringLiteral("Tipo de movimento: Retorno"));
  cobranca.DataArquivo = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
  cobranca.LayoutArquivo = laOutro;
  cobranca.TipoMovimento = tmRemessaTeste;
  const QStringList other = cobranca.GerarRelatorio();
  EXPECT_EQ(other[4], QStringLiteral("Data do arquivo  : 15/03/2026"));
  EXPECT_EQ(other[5], QStringLiteral("Layout do arquivo: Outro"));
  EXPECT_EQ(other[6], QStringLiteral("Tipo de movimento: Remessa - Teste"));
}

TEST_F(Report, BareTitleShowsOnlyTheDocumentAmount) {
  TcbCobranca cobranca;
  TcbTitulo titulo;
  titulo.ValorDocumento = Currency::FromUnits(10);
  titulo.Sacado.TipoInscricao = tiOutro;
  titulo.Sacado.NumeroCPFCGC = QStringLiteral("123");
  cobranca.Titulos.Add(titulo);
  const QStringList lines = cobranca.GerarRelatorio().mid(9);
  const QStringList expected = {
      QString(),
      QStringLiteral("Tipo ocorrência  : Registrar o título no banco"),
      QStringLiteral("Valor documento  : 10,00"),
      QStringLiteral("CEDENTE"),
      QStringLiteral(" Nome / CPF      :  / ") +
          FormatarMascara(QStringLiteral("!###\\.###\\.###\\.###\\-##;0; "), QString()),
      QStringLiteral("SACADO"),
      QStringLiteral(" Nome / Inscrição:  / 123"),
      QString(),
      QString(80, QLatin1Char('-')),
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(Report, AmountsAndOccurrenceTexts) {
  EXPECT_EQ(FormatarValor(Currency::FromText(QStringLiteral("1234567.891"))), QStringLiteral("1.234.567,89"));
  EXPECT_EQ(FormatarValor(Currency::FromText(QStringLiteral("-0.5"))), QStringLiteral("-0,50"));
  EXPECT_EQ(FormatarValor(Currency()), QStringLiteral("0,00"));
  EXPECT_EQ(TextoOcorrencia(toRetornoRecebimentoInstrucaoDispensarJuros),
            QStringLiteral("Recebimento de instrucão para dispensar juros"));
  EXPECT_EQ(TextoOcorrencia(toRemessaAlterarNumeroControle), QStringLiteral("Outra ocorrência não identificada"));
  EXPECT_EQ(TextoOcorrencia(toRetornoAcertoDepositaria), QStringLiteral("Outra ocorrência não identificada"));
}

}  // namespace
