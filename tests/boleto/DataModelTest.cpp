// Slip data model: defaults, the bank code rule, copies and the owning list.

#include "cbCobranca.h"

#include "SlipStandard.h"

#include "SlipTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SlipDataModel, NewSlipHasTheDefaults) {
  TcbTitulo t;
  EXPECT_EQ(t.EspecieDocumento, edRecibo);
  EXPECT_EQ(t.AceiteDocumento, adNao);
  EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
  EXPECT_EQ(t.CobrancaRegistrada, 1);
  EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
  EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
  EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
  EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
  EXPECT_FALSE(t.Cedente.Cedente7posicoes);
  EXPECT_FALSE(t.DataVencimento.isValid());
  EXPECT_EQ(t.ValorDocumento, Currency());
  EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
  EXPECT_EQ(int(edWarrant), 30);

  TcbCobranca c;
  EXPECT_EQ(c.LayoutArquivo, laCNAB400);
  EXPECT_EQ(c.TipoMovimento, tmRetorno);
  EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST(SlipDataModel, BankCodeIsZeroFilledAndZeroEmptiesIt) {
  TcbBanco b;
  const struct {
    const char* written;
    const char* stored;
  } cases[] = {{"1", "001"}, {"33", "033"}, {"237", "237"}, {"0237", "237"},
               {"", ""},     {"0", ""},     {"000", ""},    {" 341 ", "341"}};
  for (const auto& c : cases) {
    b.SetCodigo(QStringLiteral("999"));
    b.SetCodigo(QString::fromUtf8(c.written));
    EXPECT_EQ(b.Codigo(), QString::fromUtf8(c.stored)) << c.written;
  }
}

TEST(SlipDataModel, BankCodeTooLongIsRefused) {
  TcbBanco b;
  b.SetCodigo(QStringLiteral("237"));
  EXPECT_EQ(ErrorOf([&] { b.SetCodigo(QStringLiteral("1234")); }),
            QStringLiteral("O código de banco \"1234\" é inválido"));
  EXPECT_EQ(b.Codigo(), QStringLiteral("237"));
}

TEST(SlipDataModel, BankDigit) {
  TcbBanco b;
  EXPECT_EQ(b.Digito(), QString());
  b.SetCodigo(QStringLiteral("237"));
  EXPECT_EQ(b.Digito(), QStringLiteral("2"));
  b.SetCodigo(QStringLiteral("1"));
  EXPECT_EQ(b.Digito(), QStringLiteral("9"));
  b.SetCodigo(QStringLiteral("A1"));
  EXPECT_EQ(ErrorOf([&] { b.Digito(); }), QStringLiteral("'A' não é um valor inteiro válido"));
}

TEST(SlipDataModel, StateAndPostalCodeAreCut) {
  TcbEndereco e;
  e.Estado = "SPX";
  e.CEP = QStringLiteral("013101009");
  EXPECT_EQ(QString(e.Estado), QStringLiteral("SP"));
  EXPECT_EQ(QString(e.CEP), QStringLiteral("01310100"));
}

TEST(SlipDataModel, AddStoresIndependentCopiesOfEveryField) {
  TcbTitulo t;
  t.NossoNumero = QStringLiteral("123");
  t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("237"));
  t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
  t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = QStringLiteral("12");
  t.Cedente.ContaBancaria.CIP = QStringLiteral("130");
  t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
  t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
  t.Cedente.CodigoEmpresaBanco = QStringLiteral("87654321");
  t.Cedente.IdentificacaoEmpresa = QStringLiteral("X");
  t.DataJuliana = QStringLiteral("1234");
  t.ChaveASBACE = QStringLiteral("key");
  t.Instrucoes = QStringList{QStringLiteral("a"), QStringLiteral("b")};
  t.Sacado.Endereco.Cidade = QStringLiteral("Curitiba");
  t.ValorDocumento = Currency::FromText(QStringLiteral("10.5"));

  TcbTituloList list;
  EXPECT_EQ(list.Add(t), 0);
  EXPECT_EQ(list.Add(t), 1);
  t.NossoNumero = QStringLiteral("999");
  t.Instrucoes.clear();

  const TcbTitulo& copy = list[0];
  EXPECT_NE(&list[0], &list[1]);
  EXPECT_EQ(copy.NossoNumero, QStringLiteral("123"));
  EXPECT_EQ(copy.Instrucoes.size(), 2);
  EXPECT_EQ(copy.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("237"));
  EXPECT_EQ(copy.Cedente.ContaBancaria.BancoCorrespondente, QStringLiteral("320"));
  EXPECT_EQ(copy.Cedente.ContaBancaria.CodigoAgenciaCorrespondente, QStringLiteral("12"));
  EXPECT_EQ(copy.Cedente.ContaBancaria.CIP, QStringLiteral("130"));
  EXPECT_EQ(copy.Cedente.ContaBancaria.ImprimirDigitoBoleto, 1);
  EXPECT_EQ(copy.Cedente.ContaBancaria.NossoNumeroRegraPadrao, 1);
  EXPECT_EQ(copy.Cedente.CodigoEmpresaBanco, QStringLiteral("87654321"));
  EXPECT_EQ(copy.Cedente.IdentificacaoEmpresa, QStringLiteral("X"));
  EXPECT_EQ(copy.DataJuliana, QStringLiteral("1234"));
  EXPECT_EQ(copy.Sacado.Endereco.Cidade, QStringLiteral("Curitiba"));
  EXPECT_EQ(copy.ValorDocumento, Currency::FromCents(1050));
  EXPECT_EQ(copy.ChaveASBACE, QString());  // derived, set by each bar code composition
}

TEST(SlipDataModel, ListOwnsInsertsAndReportsBadIndexes) {
  TcbTituloList list;
  list.Add(TcbTitulo());
  auto owned = std::make_unique<TcbTitulo>();
  TcbTitulo* raw = owned.get();
  list.Insert(0, std::move(owned));
  EXPECT_EQ(list.IndexOf(raw), 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FindInstanceOf<TcbTitulo>(true, 1), 1);
  EXPECT_EQ(list.Remove(raw), 0);
  EXPECT_EQ(list.Remove(raw), -1);
  EXPECT_EQ(ErrorOf([&] { list.GetItem(1); }), QStringLiteral("Índice de lista fora dos limites (1)"));
  EXPECT_EQ(ErrorOf([&] { list.Insert(3, std::make_unique<TcbTitulo>()); }),
            QStringLiteral("Índice de lista fora dos limites (3)"));
  EXPECT_EQ(ErrorOf([&] { list.SetItem(-1, std::make_unique<TcbTitulo>()); }),
            QStringLiteral("Índice de lista fora dos limites (-1)"));
  list.SetItem(0, std::make_unique<TcbTitulo>());
  EXPECT_EQ(list.Count(), 1);
}

TEST(SlipDataModel, UnknownBankNameAndSlipsReportTheBank) {
  TcbTitulo t;
  EXPECT_EQ(ErrorOf([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), QStringLiteral("O banco 000 não está disponível"));
  EXPECT_EQ(ErrorOf([&] { t.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
  t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("999"));
  EXPECT_EQ(ErrorOf([&] { t.CalcularDigitoNossoNumero(); }),
            QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
}

}  // namespace
