// Every bank: slip-number digit, free field, 44-digit bar code and digitable line over a table
// of inputs, each result also checked by the independent reader of the slip standard.

#include "BankRules.h"
#include "LayoutTemplate.h"
#include "SlipStandard.h"

#include "SlipTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct SlipCase {
  const char* banco;
  const char* ag = "";
  const char* dag = "";
  const char* ct = "";
  const char* dct = "";
  const char* posto = "";
  const char* corr = "";
  const char* agCorr = "";
  const char* ced = "";
  const char* dced = "";
  const char* conv = "";
  const char* empBanco = "";
  const char* tipoContrato = "";
  const char* numContrato = "";
  const char* digContrato = "";
  bool ced7 = false;
  const char* nn = "";
  const char* cart = "";
  const char* parcela = "";
  const char* juliana = "";
  int registrada = 1;
  const char* vencimento = "";
  qint64 centavos = 10000;
  const char* digito;
  const char* campoLivre;
  const char* codigo;
  const char* linha;
};

// Expected values computed apart from the component, from the published bank rules; the
// published examples (bank 341 at 2000-07-03, bank 237 portfolio 09, banks 021, 756, 748, 409) are among them.
// Bank 237 with correspondent 422 reads the year of the fixed date 2026-12-17.
const SlipCase kCases[] = {
    // clang-format off
    {.banco = "001", .ag = "1234", .dag = "5", .ced = "00123456", .dced = "7", .conv = "1234567", .nn = "12345670000000001", .cart = "18", .vencimento = "2026-12-17", .centavos = 12345, .digito = "3", .campoLivre = "0000001234567000000000118", .codigo = "00193166300000123450000001234567000000000118", .linha = "00190.00009 01234.567004 00000.001180 3 16630000012345"},
    {.banco = "001", .ag = "3456", .ced = "87654321", .conv = "123456", .nn = "12345600001", .cart = "17", .vencimento = "2020-05-10", .centavos = 100, .digito = "7", .campoLivre = "1234560000134568765432117", .codigo = "00195825100000001001234560000134568765432117", .linha = "00191.23454 60000.134563 87654.321170 5 82510000000100"},
    {.banco = "001", .ag = "1", .ced = "123", .conv = "1234", .nn = "12340000123", .cart = "18", .vencimento = "2025-02-22", .centavos = 99999, .digito = "9", .campoLivre = "1234000012300010000012318", .codigo = "00191100000000999991234000012300010000012318", .linha = "00191.23405 00012.300018 00000.123182 1 10000000099999"},
    {.banco = "004", .ag = "0016", .ct = "1234567", .dct = "8", .nn = "0000123", .cart = "21", .vencimento = "2026-12-17", .digito = "6", .campoLivre = "0016123456780000123621000", .codigo = "00496166300000100000016123456780000123621000", .linha = "00490.01613 23456.780008 01236.210009 6 16630000010000"},
    {.banco = "004", .ag = "16", .ct = "99", .dct = "0", .nn = "7654321", .cart = "51", .vencimento = "2020-05-10", .centavos = 5050, .digito = "8", .campoLivre = "0016000009907654321851000", .codigo = "00491825100000050500016000009907654321851000", .linha = "00490.01605 00009.907650 43218.510006 1 82510000005050"},
    {.banco = "021", .ag = "123", .ct = "1234567890", .dct = "1", .nn = "12345678", .cart = "11", .vencimento = "2026-12-17", .digito = "90", .campoLivre = "1234567812345678901402131", .codigo = "02195166300000100001234567812345678901402131", .linha = "02191.23452 67812.345675 89014.021318 5 16630000010000"},
    {.banco = "021", .ct = "1234567890", .dct = "1", .nn = "10", .vencimento = "2026-12-17", .digito = "82", .campoLivre = "0000001012345678901402168", .codigo = "02198166300000100000000001012345678901402168", .linha = "02190.00007 01012.345672 89014.021680 8 16630000010000"},
    {.banco = "021", .ct = "1234567890", .dct = "1", .nn = "16", .vencimento = "2020-05-10", .digito = "78", .campoLivre = "0000001612345678901402106", .codigo = "02191825100000100000000001612345678901402106", .linha = "02190.00007 01612.345676 89014.021060 1 82510000010000"},
    {.banco = "021", .ct = "123456789012", .dct = "3", .nn = "4711", .vencimento = "2026-12-17", .digito = "27", .campoLivre = "0000471112345678901402193", .codigo = "02192166300000100000000471112345678901402193", .linha = "02190.00049 71112.345674 89014.021938 2 16630000010000"},
    {.banco = "033", .ag = "1234", .ced = "1234567", .nn = "12345678", .cart = "101", .vencimento = "2026-12-17", .digito = "9", .campoLivre = "9123456700001234567890101", .codigo = "03391166300000100009123456700001234567890101", .linha = "03399.12347 56700.001235 45678.901013 1 16630000010000"},
    {.banco = "033", .ag = "1234", .ced = "7654321", .nn = "1234567", .cart = "102", .vencimento = "2020-05-10", .centavos = 150000, .digito = "9", .campoLivre = "9765432100000123456790102", .codigo = "03394825100001500009765432100000123456790102", .linha = "03399.76540 32100.000127 34567.901029 4 82510000150000"},
    {.banco = "033", .ced = "12345", .nn = "123456789012", .cart = "201", .vencimento = "2026-12-17", .digito = "3", .campoLivre = "9001234512345678901230201", .codigo = "03391166300000100009001234512345678901230201", .linha = "03399.00128 34512.345678 89012.302017 1 16630000010000"},
    {.banco = "094", .ced = "123456789012", .nn = "1234567890", .cart = "09", .vencimento = "2026-12-17", .digito = "4", .campoLivre = "1234567890121234567890093", .codigo = "09498166300000100001234567890121234567890093", .linha = "09491.23459 67890.121238 45678.900932 8 16630000010000"},
    {.banco = "094", .ced = "55", .nn = "42", .cart = "1", .vencimento = "2020-05-10", .digito = "0", .campoLivre = "0000000000550000000042013", .codigo = "09499825100000100000000000000550000000042013", .linha = "09490.00004 00000.550004 00000.420133 9 82510000010000"},
    {.banco = "104", .ag = "1234", .ced = "123456", .dced = "7", .nn = "14000000000000123", .cart = "RG", .vencimento = "2026-12-17", .digito = "1", .campoLivre = "1234567000100040000001231", .codigo = "10499166300000100001234567000100040000001231", .linha = "10491.23456 67000.100049 00000.012310 9 16630000010000"},
    {.banco = "104", .ag = "1234", .ced = "1234567", .ced7 = true, .nn = "24000000000012345", .cart = "SR", .vencimento = "2020-05-10", .digito = "9", .campoLivre = "1234567000200040000123454", .codigo = "10496825100000100001234567000200040000123454", .linha = "10491.23456 67000.200047 00001.234541 6 82510000010000"},
    {.banco = "212", .ag = "0001", .conv = "1234567", .nn = "0000000001", .cart = "110", .vencimento = "2026-12-17", .digito = "4", .campoLivre = "0001110123456700000000014", .codigo = "21292166300000100000001110123456700000000014", .linha = "21290.00119 10123.456708 00000.000141 2 16630000010000"},
    {.banco = "212", .ag = "57", .conv = "7654321", .nn = "12345678", .cart = "109", .vencimento = "2020-05-10", .digito = "3", .campoLivre = "0057109765432100123456783", .codigo = "21298825100000100000057109765432100123456783", .linha = "21290.05712 09765.432100 01234.567830 8 82510000010000"},
    {.banco = "224", .ag = "1234", .conv = "1234567", .nn = "987654321", .cart = "112", .vencimento = "2026-12-17", .digito = "6", .campoLivre = "1234112123456709876543216", .codigo = "22491166300000100001234112123456709876543216", .linha = "22491.23411 12123.456704 98765.432160 1 16630000010000"},
    {.banco = "229", .ag = "1234", .ct = "0012345", .nn = "12345678901", .cart = "09", .vencimento = "2026-12-17", .digito = "0", .campoLivre = "1234091234567890100123450", .codigo = "23794166300000100001234091234567890100123450", .linha = "23791.23405 91234.567898 01001.234507 4 16630000010000"},
    {.banco = "237", .ag = "1234", .ct = "0012345", .nn = "1", .cart = "09", .vencimento = "2026-12-17", .digito = "1", .campoLivre = "1234090000000000100123450", .codigo = "23793166300000100001234090000000000100123450", .linha = "23791.23405 90000.000001 01001.234507 3 16630000010000"},
    {.banco = "237", .ag = "1234", .ct = "0012345", .nn = "2", .cart = "09", .vencimento = "2026-12-17", .digito = "P", .campoLivre = "1234090000000000200123450", .codigo = "23791166300000100001234090000000000200123450", .linha = "23791.23405 90000.000001 02001.234505 1 16630000010000"},
    {.banco = "237", .ag = "1234", .ct = "0012345", .nn = "7", .cart = "09", .vencimento = "2020-05-10", .digito = "0", .campoLivre = "1234090000000000700123450", .codigo = "23791825100000100001234090000000000700123450", .linha = "23791.23405 90000.000001 07001.234504 1 82510000010000"},
    {.banco = "237", .ag = "3381", .ct = "1234567", .corr = "229", .ced = "7654321", .nn = "12345678901", .cart = "06", .vencimento = "2026-12-17", .digito = "P", .campoLivre = "3381061234567890176543210", .codigo = "23791166300000100003381061234567890176543210", .linha = "23793.38102 61234.567891 01765.432107 1 16630000010000"},
    {.banco = "237", .ag = "3381", .ct = "1234567", .corr = "707", .ced = "7654321", .nn = "12345678901", .cart = "06", .vencimento = "2026-12-17", .digito = "P", .campoLivre = "3381061234567890176543210", .codigo = "23791166300000100003381061234567890176543210", .linha = "23793.38102 61234.567891 01765.432107 1 16630000010000"},
    {.banco = "237", .ag = "3381", .ct = "1234567", .corr = "422", .nn = "12345678", .cart = "09", .vencimento = "2026-12-17", .digito = "7", .campoLivre = "3381092612345678912345670", .codigo = "23791166300000100003381092612345678912345670", .linha = "23793.38102 92612.345675 89123.456702 1 16630000010000"},
    {.banco = "237", .ag = "3381", .ct = "1234567", .corr = "320", .agCorr = "12", .nn = "123456789", .cart = "09", .vencimento = "2026-12-17", .digito = "0", .campoLivre = "3381090012345678912345670", .codigo = "23794166300000100003381090012345678912345670", .linha = "23793.38102 90012.345675 89123.456702 4 16630000010000"},
    {.banco = "246", .ag = "0001", .conv = "1234567", .nn = "55", .cart = "110", .vencimento = "2026-12-17", .digito = "0", .campoLivre = "0001110123456700000000550", .codigo = "24695166300000100000001110123456700000000550", .linha = "24690.00117 10123.456708 00000.005504 5 16630000010000"},
    {.banco = "275", .ag = "1234", .ct = "1234567", .dct = "1", .nn = "1234567890123", .vencimento = "2026-12-17", .digito = "5", .campoLivre = "1234123456711234567890123", .codigo = "27596166300000100001234123456711234567890123", .linha = "27591.23413 23456.711235 45678.901237 6 16630000010000"},
    {.banco = "329", .ag = "0001", .ct = "1234567", .nn = "12345678901", .cart = "09", .vencimento = "2026-12-17", .digito = "0", .campoLivre = "0001091234567890112345670", .codigo = "32991166300000100000001091234567890112345670", .linha = "32990.00103 91234.567898 01123.456707 1 16630000010000"},
    {.banco = "341", .ag = "57", .ct = "12345", .nn = "12345678", .cart = "109", .vencimento = "2000-07-03", .centavos = 10000, .digito = "0", .campoLivre = "1091234567800057123457000", .codigo = "34195100000000100001091234567800057123457000", .linha = "34191.09123 34567.800056 71234.570001 5 10000000010000"},
    {.banco = "341", .ag = "1565", .ct = "13877", .nn = "1", .cart = "175", .vencimento = "2026-12-17", .centavos = 2990, .digito = "2", .campoLivre = "1750000000121565138771000", .codigo = "34196166300000029901750000000121565138771000", .linha = "34191.75009 00000.121566 51387.710000 6 16630000002990"},
    {.banco = "347", .ag = "1234", .ced = "1234567", .nn = "123456", .cart = "20", .vencimento = "2026-12-17", .digito = "4", .campoLivre = "1234123456790000000123456", .codigo = "34796166300000100001234123456790000000123456", .linha = "34791.23410 23456.790007 00001.234566 6 16630000010000"},
    {.banco = "356", .ag = "1234", .ct = "7654321", .nn = "1234567", .vencimento = "2026-12-17", .digito = "9", .campoLivre = "1234765432190000001234567", .codigo = "35695166300000100001234765432190000001234567", .linha = "35691.23478 65432.190000 00012.345674 5 16630000010000"},
    {.banco = "399", .ag = "1234", .ct = "12345", .dct = "67", .nn = "123", .vencimento = "2026-12-17", .digito = "6", .campoLivre = "0000000123612341234567001", .codigo = "39999166300000100000000000123612341234567001", .linha = "39990.00007 00123.612343 12345.670017 9 16630000010000"},
    {.banco = "399", .ag = "1234", .ct = "123456", .dct = "8", .corr = "637", .nn = "9876543210", .vencimento = "2026-12-17", .digito = "3", .campoLivre = "9876543210312341234568001", .codigo = "39992166300000100009876543210312341234568001", .linha = "39999.87658 43210.312344 12345.680016 2 16630000010000"},
    {.banco = "399", .ag = "1234", .ct = "12345", .dct = "89", .corr = "637", .nn = "9876543210", .vencimento = "2020-05-10", .digito = "3", .campoLivre = "9876543210312341234589001", .codigo = "39996825100000100009876543210312341234589001", .linha = "39999.87658 43210.312344 12345.890011 6 82510000010000"},
    {.banco = "399", .ced = "1234567", .nn = "1234567890123456", .juliana = "3516", .registrada = 0, .vencimento = "2026-12-17", .digito = "5", .campoLivre = "1234567123456789012335162", .codigo = "39997166300000100001234567123456789012335162", .linha = "39991.23452 67123.456781 90123.351620 7 16630000010000"},
    {.banco = "409", .ag = "1234", .dag = "5", .nn = "1234567890", .vencimento = "2000-07-03", .digito = "0", .campoLivre = "0400070312345123456789007", .codigo = "40993100000000100000400070312345123456789007", .linha = "40990.40000 70312.345120 34567.890073 3 10000000010000"},
    {.banco = "409", .ag = "1234", .dag = "5", .nn = "42", .vencimento = "2026-12-17", .digito = "6", .campoLivre = "0426121712345000000004265", .codigo = "40991166300000100000426121712345000000004265", .linha = "40990.42618 21712.345004 00000.042655 1 16630000010000"},
    {.banco = "422", .ag = "12345", .ct = "12345678", .dced = "9", .nn = "12345678", .vencimento = "2026-12-17", .digito = "9", .campoLivre = "7123451234567891234567892", .codigo = "42293166300000100007123451234567891234567892", .linha = "42297.12346 51234.567892 12345.678929 3 16630000010000"},
    {.banco = "453", .ag = "123", .tipoContrato = "01", .numContrato = "1234567", .digContrato = "8", .nn = "1234567", .vencimento = "2026-12-17", .digito = "3", .campoLivre = "0123011234567812345673000", .codigo = "45399166300000100000123011234567812345673000", .linha = "45390.12304 11234.567813 23456.730003 9 16630000010000"},
    {.banco = "457", .ag = "0001", .ct = "1234567", .nn = "12345678901", .cart = "09", .vencimento = "2020-05-10", .digito = "0", .campoLivre = "0001091234567890112345670", .codigo = "45791825100000100000001091234567890112345670", .linha = "45790.00102 91234.567898 01123.456707 1 82510000010000"},
    {.banco = "479", .ced = "123456789", .nn = "123", .vencimento = "2026-12-17", .digito = "6", .campoLivre = "1234567890000000000012368", .codigo = "47999166300000100001234567890000000000012368", .linha = "47991.23452 67890.000002 00000.123687 9 16630000010000"},
    {.banco = "604", .ag = "0001", .conv = "1234567", .nn = "77", .cart = "110", .vencimento = "2026-12-17", .digito = "4", .campoLivre = "0001110123456700000000774", .codigo = "60495166300000100000001110123456700000000774", .linha = "60490.00117 10123.456708 00000.007740 5 16630000010000"},
    {.banco = "643", .ag = "0001", .conv = "1234567", .nn = "88", .cart = "110", .vencimento = "2026-12-17", .digito = "1", .campoLivre = "0001110123456700000000881", .codigo = "64395166300000100000001110123456700000000881", .linha = "64390.00115 10123.456708 00000.008813 5 16630000010000"},
    {.banco = "653", .empBanco = "87654321", .nn = "12345678", .vencimento = "2026-12-17", .digito = "2", .campoLivre = "3000012345678876543210000", .codigo = "65392166300000100003000012345678876543210000", .linha = "65393.00001 12345.678879 65432.100009 2 16630000010000"},
    {.banco = "707", .ag = "57", .conv = "1234567", .nn = "12345678", .cart = "109", .vencimento = "2026-12-17", .digito = "3", .campoLivre = "0057109123456700123456783", .codigo = "70792166300000100000057109123456700123456783", .linha = "70790.05711 09123.456700 01234.567830 2 16630000010000"},
    {.banco = "745", .conv = " 123456789 ", .nn = "12345678901", .cart = "100", .vencimento = "2026-12-17", .digito = "0", .campoLivre = "3100123456789123456789010", .codigo = "74591166300000100003100123456789123456789010", .linha = "74593.10012 23456.789124 34567.890107 1 16630000010000"},
    {.banco = "748", .ag = "0710", .posto = "12", .ced = "12345", .nn = "26000123", .cart = "1", .vencimento = "2026-12-17", .digito = "0", .campoLivre = "1126000123007101212345100", .codigo = "74895166300000100001126000123007101212345100", .linha = "74891.12602 00123.007106 12123.451002 5 16630000010000"},
    {.banco = "748", .ag = "0710", .ct = "98765", .posto = "12", .ced = "00000", .nn = "26000124", .cart = "3", .registrada = 0, .vencimento = "2026-12-17", .digito = "7", .campoLivre = "3326000124707101298765100", .codigo = "74891166300000100003326000124707101298765100", .linha = "74893.32606 00124.707100 12987.651002 1 16630000010000"},
    {.banco = "756", .ag = "4133", .ced = "000001234", .dced = "5", .nn = "0000123", .cart = "1", .parcela = "1", .vencimento = "2026-12-17", .digito = "4", .campoLivre = "1413301001234500001234100", .codigo = "75693166300000100001413301001234500001234100", .linha = "75691.41331 01001.234507 00012.341004 3 16630000010000"},
    {.banco = "756", .ag = "4133", .ced = "000001234", .dced = "5", .nn = "0000123", .cart = "1", .parcela = "001", .vencimento = "2026-12-17", .digito = "4", .campoLivre = "1413301001234500001234001", .codigo = "75695166300000100001413301001234500001234001", .linha = "75691.41331 01001.234507 00012.340014 5 16630000010000"},
    // clang-format on
};

void PrintTo(const SlipCase& c, std::ostream* os) { *os << c.banco << " " << c.nn; }

void Fill(const SlipCase& c, TcbTitulo& t) {
  TcbContaBancaria& conta = t.Cedente.ContaBancaria;
  conta.Banco.SetCodigo(S(c.banco));
  conta.CodigoAgencia = S(c.ag);
  conta.DigitoAgencia = S(c.dag);
  conta.NumeroConta = S(c.ct);
  conta.DigitoConta = S(c.dct);
  conta.PostoAgencia = S(c.posto);
  conta.BancoCorrespondente = S(c.corr);
  conta.CodigoAgenciaCorrespondente = S(c.agCorr);
  conta.TipoContrato = S(c.tipoContrato);
  conta.NumeroContrato = S(c.numContrato);
  conta.DigitoContrato = S(c.digContrato);
  t.Cedente.CodigoCedente = S(c.ced);
  t.Cedente.DigitoCodigoCedente = S(c.dced);
  t.Cedente.CodigoConvenio = S(c.conv);
  t.Cedente.CodigoEmpresaBanco = S(c.empBanco);
  t.Cedente.Cedente7posicoes = c.ced7;
  t.NossoNumero = S(c.nn);
  t.Carteira = S(c.cart);
  t.Parcela = S(c.parcela);
  t.DataJuliana = S(c.juliana);
  t.CobrancaRegistrada = c.registrada;
  t.DataVencimento = QDate::fromString(S(c.vencimento), Qt::ISODate);
  t.ValorDocumento = Currency::FromCents(c.centavos);
}

class BankTable : public ::testing::TestWithParam<SlipCase> {
 protected:
  void SetUp() override { SetSlipCurrentDate(QDate(2026, 12, 17)); }
  void TearDown() override { SetSlipCurrentDate(QDate()); }
};

TEST_P(BankTable, DigitBarCodeAndLine) {
  const SlipCase& c = GetParam();
  TcbTitulo t;
  Fill(c, t);
  EXPECT_EQ(t.DigitoNossoNumero(), S(c.digito));

  const TcbCobCodBar codigo = t.CodigoBarra();
  EXPECT_EQ(codigo.Codigo.mid(19), S(c.campoLivre));
  EXPECT_EQ(codigo.Codigo, S(c.codigo));
  EXPECT_EQ(codigo.LinhaDigitavel(), S(c.linha));
  EXPECT_TRUE(slipstandard::LineMatchesBarCode(codigo.LinhaDigitavel(), codigo.Codigo));
  EXPECT_EQ(t.ChaveASBACE, S(c.banco) == QLatin1String("021") ? S(c.campoLivre) : QString());

  // A copy made by the list yields the same bar code as its original.
  TcbTituloList list;
  list.Add(t);
  EXPECT_EQ(list[0].CodigoBarra().Codigo, codigo.Codigo);
  EXPECT_EQ(list[0].DigitoNossoNumero(), S(c.digito));
}

std::string CaseName(const ::testing::TestParamInfo<SlipCase>& info) {
  return std::string("bank") + info.param.banco + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(AllBanks, BankTable, ::testing::ValuesIn(kCases), CaseName);

// Every bank registered by its rules file has its cases in the table above. A class without a
// name is no bank: the stand-in of the tests of missing operations.
TEST(BankTableCoverage, EveryBankHasCases) {
  std::set<QString> banks;
  for (const SlipCase& c : kCases) banks.insert(S(c.banco));
  int named = 0;
  for (const QString& code : CodigosBancosRegistrados()) {
    try {
      EXPECT_FALSE(CreateBankRules(QStringLiteral("TcbBanco") + code)->GetNomeBanco().isEmpty());
    } catch (const BankRules::MissingOperation&) {
      continue;
    }
    ++named;
    EXPECT_TRUE(banks.count(code)) << code.toStdString();
  }
  EXPECT_GT(named, 0);
}

}  // namespace
