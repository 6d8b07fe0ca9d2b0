// Bar code composition, digitable line, bar pattern, bank lookup and its messages, bank
// names and files, and the printed bank texts.

#include "BankRules.h"
#include "cbCob399.h"
#include "LayoutTemplate.h"
#include "SlipStandard.h"

#include "SlipTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Bank 341 with agency 57, account 12345, portfolio 109, slip number 12345678.
void Itau(TcbTitulo& t, qint64 centavos = 10000) {
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("341"));
  t.Cedente.ContaBancaria.CodigoAgencia = S("57");
  t.Cedente.ContaBancaria.NumeroConta = S("12345");
  t.Carteira = S("109");
  t.NossoNumero = S("12345678");
  t.DataVencimento = QDate(2000, 7, 3);
  t.ValorDocumento = Currency::FromCents(centavos);
}

TEST(BarCode, PublishedExampleOfBank341) {
  TcbTitulo t;
  Itau(t);
  const TcbCobCodBar c = t.CodigoBarra();
  EXPECT_EQ(c.Codigo, S("34195100000000100001091234567800057123457000"));
  EXPECT_EQ(c.LinhaDigitavel(), S("34191.09123 34567.800056 71234.570001 5 10000000010000"));
  EXPECT_EQ(c.LinhaDigitavel().size(), 54);
  EXPECT_EQ(t.DigitoNossoNumero(), S("0"));
}

TEST(BarCode, ValueFieldAndGeneralDigitOfRemainderZeroOrOne) {
  TcbTitulo t;
  Itau(t);
  t.ValorDocumento = Currency::FromText(S("1234.5"));
  EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), S("0000123450"));
  t.ValorDocumento = Currency::FromText(S("0.005"));
  EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), S("0000000001"));
  t.ValorDocumento = Currency::FromText(S("99999999.99"));
  EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), S("9999999999"));

  for (const qint64 centavos : {10002, 10009}) {  // remainders 1 and 0
    TcbTitulo r;
    Itau(r, centavos);
    const TcbCobCodBar c = r.CodigoBarra();
    EXPECT_EQ(c.Codigo.at(4), QLatin1Char('1')) << centavos;
    EXPECT_TRUE(slipstandard::LineMatchesBarCode(c.LinhaDigitavel(), c.Codigo));
  }
}

TEST(BarCode, DueDateFieldUsesTheRestartedFactor) {
  TcbTitulo t;
  Itau(t);
  const struct {
    QDate due;
    const char* field;
  } cases[] = {
      {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"}, {QDate(2026, 12, 17), "1663"}, {QDate(), "0000"}};
  for (const auto& c : cases) {
    t.DataVencimento = c.due;
    const TcbCobCodBar code = t.CodigoBarra();
    EXPECT_EQ(code.Codigo.mid(5, 4), S(c.field));
    EXPECT_TRUE(slipstandard::LineMatchesBarCode(code.LinhaDigitavel(), code.Codigo));
  }
}

TEST(BarCode, ValuesThatDoNotFitAreRefused) {
  TcbTitulo t;
  Itau(t);
  t.ValorDocumento = Currency::FromText(S("100000000.00"));
  EXPECT_EQ(ErrorOf([&] { t.CodigoBarra(); }), S("O valor do documento (100000000.00) não cabe no código de barras"));
  t.ValorDocumento = Currency::FromText(S("-1"));
  EXPECT_EQ(ErrorOf([&] { t.CodigoBarra(); }), S("O valor do documento (-1.00) não cabe no código de barras"));
}

TEST(BarCode, BadSlipFieldsEndInClearMessages) {
  const struct {
    const char* banco;
    const char* field;
    const char* value;
    const char* message;
  } cases[] = {
      {"341", "NN", "12A45", "O campo NossoNumero (\"12A45\") deve conter somente algarismos"},
      {"341", "NN", "123456789", "O campo NossoNumero (\"123456789\") excede 8 dígitos"},
      {"341", "Ag", "5X", "O campo CodigoAgencia (\"5X\") deve conter somente algarismos"},
      {"341", "Ag", "12345", "O campo CodigoAgencia (\"12345\") excede 4 dígitos"},
      {"329", "NN", "1234567890", "O campo Carteira (\"109\") excede 2 dígitos"},
      {"001", "NN", "123456789012", "O campo NossoNumero (\"123456789012\") excede 11 dígitos"},
      {"399", "DCt", "", "O campo livre do banco 399 (\"12345678903005712345001\") deve ter 25 algarismos"},
  };
  for (const auto& c : cases) {
    TcbTitulo t;
    Itau(t);
    t.Cedente.ContaBancaria.Banco.SetCodigo(S(c.banco));
    if (S(c.banco) == QLatin1String("399")) {
      t.NossoNumero = S("1234567890");
      t.Cedente.ContaBancaria.BancoCorrespondente = S("637");
      t.Cedente.ContaBancaria.NumeroConta = S("12345");
    }
    if (S(c.field) == QLatin1String("NN"))
      t.NossoNumero = S(c.value);
    else if (S(c.field) == QLatin1String("Ag"))
      t.Cedente.ContaBancaria.CodigoAgencia = S(c.value);
    else
      t.Cedente.ContaBancaria.DigitoConta = S(c.value);
    EXPECT_EQ(ErrorOf([&] { t.CodigoBarra(); }), S(c.message)) << c.banco << " " << c.value;
  }
}

TEST(BarCode, EmptySlipNumberIsZerosOfTheFieldsWidth) {
  // the refusal of an empty slip number belongs to the printed slip, not to the bar code
  for (const char* banco : {"001", "033", "104", "237", "341", "399", "756"}) {
    TcbTitulo t;
    Itau(t);
    t.Cedente.ContaBancaria.Banco.SetCodigo(S(banco));
    t.Cedente.CodigoConvenio = S("1234567");
    t.Cedente.CodigoCedente = S("12345");
    t.Cedente.DigitoCodigoCedente = S("7");
    t.Cedente.ContaBancaria.DigitoConta = S("1");
    t.Carteira = S("1");
    t.CobrancaRegistrada = 1;
    t.NossoNumero = S("0");
    const TcbCobCodBar zero = t.CodigoBarra();
    const QString digit = t.CalcularDigitoNossoNumero();
    t.NossoNumero.clear();
    EXPECT_EQ(t.CodigoBarra().Codigo, zero.Codigo) << banco;
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), digit) << banco;
  }
  TcbTitulo t;
  Itau(t);
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("001"));
  t.Cedente.CodigoConvenio = S("1234567");
  t.Carteira = S("18");
  t.NossoNumero.clear();
  EXPECT_EQ(t.CodigoBarra().Codigo.mid(19, 25), S("0000000000000000000000018"));
}

TEST(BarCode, PrintedTextsLongerThanTheStackBufferStayWhole) {
  TcbTitulo t;
  Itau(t);
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("707"));
  t.Cedente.ContaBancaria.UsoBanco = QString(300, QLatin1Char('x')) + S("fim");
  QString agencia, nossoNumero, carteira, especie, uso;
  FormatarTextosBoleto(t, agencia, nossoNumero, carteira, especie, uso);
  EXPECT_EQ(uso, t.Cedente.ContaBancaria.UsoBanco);
}

TEST(BarCode, LeadingZerosBeyondTheWidthAreNotAnError) {
  TcbTitulo t;
  Itau(t);
  t.NossoNumero = S("0012345678");
  EXPECT_EQ(t.CodigoBarra().Codigo, S("34195100000000100001091234567800057123457000"));
}

TEST(BarCode, AsbaceKeyIsKeptForBank021Only) {
  TcbTitulo t;
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("21"));
  t.Cedente.ContaBancaria.NumeroConta = S("1234567890");
  t.Cedente.ContaBancaria.DigitoConta = S("1");
  t.NossoNumero = S("12345678");
  const QString free = t.CodigoBarra().Codigo.mid(19);
  EXPECT_EQ(t.ChaveASBACE, free);
  EXPECT_EQ(free, S("1234567812345678901402131"));

  t.Cedente.ContaBancaria.Banco.SetCodigo(S("001"));
  t.CodigoBarra();
  EXPECT_EQ(t.ChaveASBACE, QString());
}

TEST(BarPattern, InterleavedTwoOfFive) {
  TcbCobCodBar c;
  c.Codigo = S("123");
  EXPECT_EQ(c.PadraoBarras(), S("000001001010010111000010100"));
  c.Codigo = S("12 4");
  EXPECT_EQ(c.PadraoBarras(), S("Erro"));
  c.Codigo = S("34195100000000100001091234567800057123457000");
  EXPECT_EQ(c.PadraoBarras().size(), 227);
  EXPECT_EQ(c.Imagem().size(), QSize(405, 50));
}

TEST(BankLookup, ShortCodesAreZeroFilled) {
  TcbTitulo t;
  Itau(t);
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("33"));
  EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), S("Santander"));
  EXPECT_EQ(t.CodigoBarra().Codigo.left(3), S("033"));
}

TEST(BankLookup, Bank229IsServedByTheRulesOf237) {
  TcbTitulo t;
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("229"));
  t.Cedente.ContaBancaria.CodigoAgencia = S("1234");
  t.Cedente.ContaBancaria.NumeroConta = S("12345");
  t.Carteira = S("09");
  t.NossoNumero = S("2");
  EXPECT_EQ(t.DigitoNossoNumero(), S("P"));
  const TcbCobCodBar c = t.CodigoBarra();
  EXPECT_EQ(c.Codigo.left(3), S("237"));
  EXPECT_TRUE(slipstandard::LineMatchesBarCode(c.LinhaDigitavel(), c.Codigo));
  QString agCed, nn, cart, esp, uso;
  FormatarTextosBoleto(t, agCed, nn, cart, esp, uso);
  EXPECT_EQ(nn, S("09/00000000002-P"));
  // The bank name is asked of the code as stored.
  EXPECT_EQ(ErrorOf([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), S("O banco 229 não está disponível"));
}

// A bank class that offers nothing, to show the messages of missing operations.
class TcbBanco998 : public BankRules {};
REGISTER_BANK_RULES(TcbBanco998)

TEST(BankLookup, MessagesOfMissingBanksAndOperations) {
  TcbTitulo t;
  Itau(t);
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("998"));
  EXPECT_EQ(ErrorOf([&] { t.CodigoBarra(); }),
            S("A geração de código de barras para títulos do banco 998 não está disponível"));
  EXPECT_EQ(ErrorOf([&] { t.CalcularDigitoNossoNumero(); }),
            S("O cálculo do dígito do nosso número para o banco 998 não está disponível"));
  EXPECT_EQ(ErrorOf([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), S("O nome do banco 998 não está disponível"));
  QString agCed = S("keep");
  QString nn, cart, esp, uso;
  FormatarTextosBoleto(t, agCed, nn, cart, esp, uso);  // the print forms skip it silently
  EXPECT_EQ(agCed, S("keep"));

  t.Cedente.ContaBancaria.Banco.SetCodigo(S("999"));
  EXPECT_EQ(ErrorOf([&] { t.CodigoBarra(); }), S("Os boletos para o banco 999 não estão disponíveis"));
  EXPECT_EQ(ErrorOf([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), S("O banco 999 não está disponível"));
  t.Cedente.ContaBancaria.Banco.SetCodigo(S(""));
  EXPECT_EQ(ErrorOf([&] { t.CodigoBarra(); }), S("Os boletos para o banco 000 não estão disponíveis"));
}

TEST(BankNames, EveryBankAndItsDigit) {
  const struct {
    const char* code;
    const char* name;
  } banks[] = {
      {"001", "Banco do Brasil SA"},
      {"004", "BANCO DO NORDESTE"},
      {"021", "BANESTES"},
      {"033", "Santander"},
      {"094", "Banco FINAXIS"},
      {"104", "Caixa Econ. Federal"},
      {"212", " Banco Original S/A"},
      {"224", "BANCO FIBRA"},
      {"237", "BRADESCO S.A."},
      {"246", "ABC do Brasil"},
      {"275", "Banco Real S.A."},
      {"329", "QI SCD"},
      {"341", "Banco Itaú S.A."},
      {"347", "SUDAMERIS"},
      {"356", "Banco Real ABN AMRO"},
      {"399", "HSBC"},
      {"409", "UNIBANCO"},
      {"422", "Banco Safra"},
      {"453", "BANCO RURAL"},
      {"457", "UY3"},
      {"479", "Bank Boston"},
      {"604", "BANCO INDUSTRIAL DO BRASIL"},
      {"643", "Banco Pine S/A"},
      {"653", "Banco Indusval S. A. - Voiter"},
      {"707", "DAYCOVAL"},
      {"745", "CITIBANK"},
      {"748", "SICREDI"},
      {"756", "SICOOB"},
  };
  TcbBanco b;
  for (const auto& bank : banks) {
    b.SetCodigo(S(bank.code));
    EXPECT_EQ(b.Nome(), S(bank.name)) << bank.code;
    EXPECT_EQ(b.Digito(), DigitoModulo11(S(bank.code))) << bank.code;
  }
  b.SetCodigo(S("237"));
  EXPECT_EQ(b.Digito(), S("2"));
  b.SetCodigo(S("001"));
  EXPECT_EQ(b.Digito(), S("9"));
}

TEST(BankFilesWithoutLayout, NotAvailableOrEmpty) {
  TcbCobranca cobranca;
  QStringList lines{S("untouched")};
  const auto rules = [](const char* code) { return ObterRegrasBanco(S(code), S("%1")); };
  EXPECT_EQ(ErrorOf([&] { rules("275")->GerarRemessa(cobranca, lines); }),
            S("Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A."));
  EXPECT_EQ(ErrorOf([&] { rules("604")->LerRetorno(cobranca, lines); }),
            S("Processamento de arquivo retorno não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"));
  EXPECT_EQ(ErrorOf([&] { rules("001")->GerarRemessa(cobranca, lines); }),
            S("Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"));
  for (const char* code : {"707", "237", "748", "756", "224", "329", "457", "094"}) {
    EXPECT_FALSE(rules(code)->GerarRemessa(cobranca, lines)) << code;
    EXPECT_FALSE(rules(code)->LerRetorno(cobranca, lines)) << code;
  }
  EXPECT_EQ(lines, QStringList{S("untouched")});
}

TEST(BankFilesWithLayout, GoThroughTheRegisteredRoutines) {
  TcbCobranca cobranca;
  QStringList lines;
  // Until a writer is registered, bank 653 has no files.
  EXPECT_EQ(ErrorOf([&] { ObterRegrasBanco(S("653"), S("%1"))->GerarRemessa(cobranca, lines); }),
            S("Geração de arquivo remessa não está disponível para o banco 653 - Banco Indusval S. A. - Voiter"));
  RegisterBankFileRoutines(S("653"), {[](TcbCobranca&, QStringList& r) {
                                        r = QStringList{S("header")};
                                        return true;
                                      },
                                      [](TcbCobranca& c, const QStringList&) {
                                        c.NumeroArquivo = 7;
                                        return true;
                                      }});
  EXPECT_TRUE(ObterRegrasBanco(S("653"), S("%1"))->GerarRemessa(cobranca, lines));
  EXPECT_EQ(lines, QStringList{S("header")});
  EXPECT_TRUE(ObterRegrasBanco(S("653"), S("%1"))->LerRetorno(cobranca, lines));
  EXPECT_EQ(cobranca.NumeroArquivo, 7);
}

TEST(Bank237, CorrespondentBank422ReadsTheCurrentYear) {
  TcbTitulo t;
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("237"));
  t.Cedente.ContaBancaria.BancoCorrespondente = S("422");
  t.Cedente.ContaBancaria.CodigoAgencia = S("3381");
  t.Cedente.ContaBancaria.NumeroConta = S("1234567");
  t.Carteira = S("09");
  t.NossoNumero = S("12345678");
  SetSlipCurrentDate(QDate(2026, 12, 17));
  const QString in2026 = t.CodigoBarra().Codigo.mid(19);
  SetSlipCurrentDate(QDate(2027, 1, 2));
  const QString in2027 = t.CodigoBarra().Codigo.mid(19);
  SetSlipCurrentDate(QDate());
  EXPECT_EQ(in2026.mid(6, 2), S("26"));
  EXPECT_EQ(in2027.mid(6, 2), S("27"));
  EXPECT_NE(in2026, in2027);
}

TEST(Bank399, JulianDateIsDayOfYearAndLastDigitOfYear) {
  EXPECT_EQ(TcbBanco399::DataJuliano(QDate(2026, 12, 17)), 3516);
  EXPECT_EQ(TcbBanco399::DataJuliano(QDate(2020, 1, 1)), 10);
  EXPECT_THROW(TcbBanco399::DataJuliano(QDate()), SlipError);
}

struct PrintedCase {
  const char* banco;
  std::function<void(TcbTitulo&)> fill;
  const char* agCed;
  const char* nn;
  const char* cart;
  const char* esp;
  const char* uso;
};

TEST(PrintedTexts, BankTextsOfTheSlip) {
  const auto conta = [](TcbTitulo& t) -> TcbContaBancaria& { return t.Cedente.ContaBancaria; };
  const PrintedCase cases[] = {
      {"341",
       [&](TcbTitulo& t) {
         t.Cedente.CodigoCedente = S("12345");
         t.Cedente.DigitoCodigoCedente = S("6");
         conta(t).UsoBanco = S(" x ");
       },
       "0057/12345-6", "109/12345678-0", "109", "DM", "x"},
      {"643",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("1");
         t.Carteira = S("110");
         t.NossoNumero = S("88");
         t.Cedente.CodigoCedente = S("1");
       },
       "0001/0000001", "0001/110/00000000881", "110", "DM", ""},
      {"212",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("1");
         conta(t).DigitoAgencia = S("5");
         t.Carteira = S("110");
         t.NossoNumero = S("1");
         t.Cedente.CodigoCedente = S("1234");
         t.Cedente.DigitoCodigoCedente = S("9");
       },
       "00001/000012349", "00015/110/0000000001-4", "110", "DM", ""},
      {"604",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("1");
         conta(t).DigitoAgencia = S("5");
         t.Carteira = S("110");
         t.NossoNumero = S("77");
         t.Cedente.CodigoCedente = S("1234");
         t.Cedente.DigitoCodigoCedente = S("9");
       },
       "00015/000012349", "00015/110/0000000077-4", "110", "DM", ""},
      {"246",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("1");
         conta(t).DigitoAgencia = S("5");
         t.Carteira = S("110");
         t.NossoNumero = S("55");
         t.Cedente.CodigoCedente = S("1234");
         t.Cedente.DigitoCodigoCedente = S("9");
       },
       "00001/000012349", "00015/110/0000000055-0", "110", "DM", ""},
      {"479",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("12");
         t.Cedente.CodigoCedente = S("123456789");
         t.NossoNumero = S("123");
         t.Carteira = S("7");
       },
       "12/123456789", "           123-6", "7  ", "DM", ""},
      {"745",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("1");
         t.Cedente.CodigoConvenio = S(" 123 ");
         t.NossoNumero = S("12345678901");
       },
       "0001/000000123", "2345678901-0", "in", "in", ""},
      {"745",
       [&](TcbTitulo& t) {
         t.NossoNumero = S("1");
         t.EspecieDocumento = edDuplicataMercantialIndicacao;
       },
       "0057/000000000", "0000000001-9", "in", "DMI", ""},
      {"275",
       [&](TcbTitulo& t) {
         t.NossoNumero = S("1234567890123");
         conta(t).NumeroConta = S("1234567");
         conta(t).DigitoConta = S("1");
         conta(t).CodigoAgencia = S("1234");
         t.Carteira = S("5");
       },
       "1234/1234567-1", "001234567890123-5", "5", "", ""},
      {"347",
       [&](TcbTitulo& t) {
         t.EspecieDocumento = edDuplicataServico;
         t.Carteira = S("2");
         t.NossoNumero = S("1");
       },
       "0057.0000000.1", "0000000000001", "2 ", "08", ""},
      {"347",
       [&](TcbTitulo& t) {
         t.EspecieDocumento = edOutros;
         t.NossoNumero = S("1");
       },
       "0057.0000000.1", "0000000000001", "10", "", ""},
      {"104",
       [&](TcbTitulo& t) {
         t.EspecieDocumento = edFatura;
         t.Cedente.CodigoCedente = S("123456");
         t.Cedente.DigitoCodigoCedente = S("7");
         t.NossoNumero = S("14000000000000123");
         t.Carteira = S("R");
       },
       "0057/123456-7", "14000000000000123-1", "R ", "FAT", ""},
      {"104",
       [&](TcbTitulo& t) {
         t.EspecieDocumento = edAluguel;
         t.Cedente.Cedente7posicoes = true;
         t.Cedente.CodigoCedente = S("1234567");
         t.Cedente.DigitoCodigoCedente = S("0");
       },
       "0057/1234567-0", "00000000012345678-9", "10", "", ""},
      {"001",
       [&](TcbTitulo& t) {
         t.Cedente.CodigoConvenio = S("123456");
         t.NossoNumero = S("12345600001");
         conta(t).ImprimirDigitoBoleto = 1;
         t.Carteira = S("17");
         conta(t).DigitoAgencia = S("X");
       },
       "0057-X/00000000-", "12345600001-7", "17", "DM", ""},
      {"001",
       [&](TcbTitulo& t) {
         t.Cedente.CodigoConvenio = S("1234567");
         t.NossoNumero = S("12345670000000001");
         t.Carteira = S("18");
       },
       "0057-/00000000-", "12345670000000001", "18", "DM", ""},
      {"237",
       [&](TcbTitulo& t) {
         conta(t).NossoNumeroRegraPadrao = 1;
         t.Carteira = S("9");
         t.NossoNumero = S("12345678901");
         conta(t).UsoBanco = S("8");
       },
       "0057-/0000000-", "009/1234/5678901-0", "009", "DM", "0000008"},
      {"237",
       [&](TcbTitulo& t) {
         conta(t).BancoCorrespondente = S("422");
         t.Carteira = S("09");
         t.NossoNumero = S("12345678");
       },
       "0057-/0000000-", "09/26123456789-7", "09", "DM", "CIP130"},
      {"237",
       [&](TcbTitulo& t) {
         t.Carteira = S("09");
         t.NossoNumero = S("1");
         t.Cedente.CodigoCedente = S("123456789");
         conta(t).UsoBanco = S(" u ");
       },
       "0057-/123456789-", "09/00000000001-1", "09", "DM", " u "},
      {"756",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("4133");
         t.Cedente.CodigoCedente = S("000001234");
         t.Cedente.DigitoCodigoCedente = S("5");
         t.NossoNumero = S("123");
         conta(t).ImprimirDigitoBoleto = 1;
         t.Carteira = S("1");
       },
       "4133/0012345", "0000123-4", "1", "DM", ""},
      {"409",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("12");
         conta(t).DigitoAgencia = S("5");
         t.NossoNumero = S("1234567890");
         t.Carteira = S("1");
       },
       "  12-5/000000-0", "1/12345678900/7", "1  ", "DM", ""},
      {"748",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("710");
         conta(t).PostoAgencia = S("12");
         t.Cedente.CodigoCedente = S("12345");
         t.NossoNumero = S("26000123");
         t.Carteira = S("1");
       },
       "0710.12.12345", "26/000123-0", "001", "DM", "in"},
      {"399",
       [&](TcbTitulo& t) {
         t.CobrancaRegistrada = 0;
         t.NossoNumero = S("1234567890123456");
       },
       "in", "in", "in", "", "in"},
      {"399",
       [&](TcbTitulo& t) {
         conta(t).NumeroConta = S("12345");
         conta(t).DigitoConta = S("67");
         t.NossoNumero = S("123");
         conta(t).CodigoAgencia = S("1234");
       },
       "1234/12345-67", "0000000123-6", "in", "", ""},
      {"453",
       [&](TcbTitulo& t) {
         conta(t).CodigoAgencia = S("123");
         conta(t).TipoContrato = S("01");
         conta(t).NumeroContrato = S("1234567");
         conta(t).DigitoContrato = S("8");
         t.NossoNumero = S("1234567");
         conta(t).TipoConta = S("3");
         conta(t).NumeroConta = S("55");
         conta(t).DigitoConta = S("1");
       },
       "0123 03.0000055-1", "1234567-3", "CV", "DM", "0000000000"},
  };
  SetSlipCurrentDate(QDate(2026, 12, 17));
  for (const PrintedCase& c : cases) {
    TcbTitulo t;
    Itau(t);
    t.Cedente.ContaBancaria.Banco.SetCodigo(S(c.banco));
    t.Cedente.ContaBancaria.UsoBanco.clear();
    c.fill(t);
    QString agCed = S("in"), nn = S("in"), cart = S("in"), esp = S("in"), uso = S("in");
    FormatarTextosBoleto(t, agCed, nn, cart, esp, uso);
    const std::string where = std::string(c.banco) + " " + t.NossoNumero.toStdString();
    EXPECT_EQ(agCed, S(c.agCed)) << where;
    EXPECT_EQ(nn, S(c.nn)) << where;
    EXPECT_EQ(cart, S(c.cart)) << where;
    EXPECT_EQ(esp, S(c.esp)) << where;
    EXPECT_EQ(uso, S(c.uso)) << where;
  }
  SetSlipCurrentDate(QDate());
}

}  // namespace
