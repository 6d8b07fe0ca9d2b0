// The slip forms as printed: PDF text, drawn bar code, form choice, filling rules and the
// failures of the output operations.

#include "Application.h"
#include "Dialogs.h"
#include "FixedLayoutBank.h"
#include "LayoutTemplate.h"
#include "SlipFill.h"
#include "SlipOutput.h"
#include "cbBoleto5.h"
#include "ReportPreview.h"

#include <QPainter>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Readable QString values in test failures (found by gtest beside QString, not in a local namespace).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString ArtifactDir(const QString& test) {
  const QString root = qEnvironmentVariable("TAVRE_ARTIFACTS", QDir::currentPath() + S("/artifacts"));
  const QString dir = root + S("/boleto_print_test/") + test;
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  return dir;
}

// GerarPDF writes to the temporary folder: point it at the test's artifact folder.
struct TempFolder {
  explicit TempFolder(const QString& dir) : old(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir.toUtf8()); }
  ~TempFolder() { qputenv("TMPDIR", old); }
  QByteArray old;
};

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return S("(did not finish)");
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text with every run of blanks and line breaks made one blank.
QString PdfText(const QString& pdf) { return RunTool(S("pdftotext"), {S("-raw"), pdf, S("-")}).simplified(); }

int PdfPages(const QString& pdf) {
  const QRegularExpressionMatch m = QRegularExpression(S("Pages:\\s+(\\d+)")).match(RunTool(S("pdfinfo"), {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString Zbar(const QString& image) {
  return RunTool(S("zbarimg"), {S("--quiet"), S("--raw"), S("-Sdisable"), S("-Si25.enable"), image}).trimmed();
}

// The bar codes read from every page of the PDF, drawn at 300 dpi.
QString BarCodesOf(const QString& pdf) {
  const QString prefix = pdf.chopped(4) + S("-page");
  RunTool(S("pdftoppm"), {S("-r"), S("300"), S("-gray"), pdf, prefix});
  QStringList found;
  const QFileInfo info(pdf);
  for (const QString& f :
       QDir(info.path()).entryList({info.completeBaseName() + S("-page*.pgm")}, QDir::Files, QDir::Name)) {
    const QString code = Zbar(info.path() + QLatin1Char('/') + f);
    if (!code.isEmpty()) found << code;
  }
  return found.join(QLatin1Char(' '));
}

// A slip with every box filled.
struct Slip : TcbTitulo {
  explicit Slip(const char* banco, int registrada = 1);
};

Slip::Slip(const char* banco, int registrada) {
  TcbTitulo& t = *this;
  TcbContaBancaria& c = t.Cedente.ContaBancaria;
  c.Banco.SetCodigo(S(banco));
  c.CodigoAgencia = S("0057");
  c.NumeroConta = S("12345");
  c.DigitoConta = S("6");
  c.CIP = S("865");
  t.Cedente.Nome = S("Indústria Tavares Ltda");
  t.Cedente.CodigoCedente = S("123456");
  t.Cedente.NumeroCPFCGC = S("12345678000195");
  t.Sacado.Nome = S("José da Silva Araújo");
  t.Sacado.TipoInscricao = tiPessoaFisica;
  t.Sacado.NumeroCPFCGC = S("12345678909");
  t.Sacado.Endereco.Rua = S("Rua das Flores");
  t.Sacado.Endereco.Numero = S("120");
  t.Sacado.Endereco.Complemento = S("Sala 3");
  t.Sacado.Endereco.Bairro = S("Centro");
  t.Sacado.Endereco.Cidade = S("Vitória");
  t.Sacado.Endereco.Estado = S("ES");
  t.Sacado.Endereco.CEP = S("29010120");
  t.NossoNumero = S("12345678");
  t.NumeroDocumento = S("NF4711");
  t.Carteira = S("09");
  t.CobrancaRegistrada = registrada;
  t.DataJuliana = S("3516");
  t.DataDocumento = QDate(2026, 12, 1);
  t.DataVencimento = QDate(2026, 12, 17);
  t.ValorDocumento = Currency::FromCents(123456);
  t.Instrucoes = QStringList{S("Não receber após 30 dias do vencimento")};
}

QString TextOf(SlipForm& f, const char* name) {
  SlipText* t = f.Text(S(name));
  return t ? t->Caption : S("(no element)");
}

QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SlipError& e) {
    return e.Message();
  }
  return S("(no error)");
}

TEST(SlipForms, FormChoiceFollowsBankAndRegistration) {
  const struct {
    const char* banco;
    int registrada;
    const char* form;
  } cases[] = {
      {"399", 0, "TBoletoSemRegistro"}, {"399", 1, "TBoleto"}, {"104", 0, "TBoleto104"}, {"104", 1, "TBoleto104"},
      {"021", 1, "TBoleto021"},         {"341", 0, "TBoleto"}, {"237", 1, "TBoleto"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SlipFormClassFor(S(c.banco), c.registrada), S(c.form)) << c.banco << c.registrada;
    Slip t(c.banco, c.registrada);
    EXPECT_EQ(CriarBoletoPreparado(t)->ClassName(), S(c.form)) << c.banco << c.registrada;
  }
}

// Per form, a representative slip written to PDF: its texts and the bar code drawn on it.
TEST(SlipForms, PdfShowsTheSlipAndItsBarCode) {
  const QString dir = ArtifactDir(S("PdfShowsTheSlipAndItsBarCode"));
  TempFolder temp(dir);
  const struct {
    const char* banco;
    int registrada;
    QStringList texts;
  } cases[] = {
      {"341",
       1,
       {S("341-7"), S("Recibo do Pagador"), S("Ficha de Compensação"), S("CPF: 123.456.789-09"),
        S("RUA DAS FLORES, 120   SALA 3"), S("29010-120    CENTRO    VITÓRIA    ES"),
        S("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)")}},
      {"399",
       0,
       {S("399-9"), S("CNR - COBRANÇA NÃO REGISTRADA"), S("Recibo do Sacado"), S("REAL"), S("CPF/CNPJ do Sacado"),
        S("INDÚSTRIA TAVARES LTDA      CNPJ: 12345678000195"),
        S("Local de Pagamento (Pagar preferencialmente em agência do HSBC)")}},
      {"104",
       1,
       {S("104-0"), S("xValor"), S("Espécie Moeda"), S("(-) Outras Deduções/Abatimentos"),
        S("Instruções (Texto de Responsabilidade do Beneficiário)"), S("Ouvidoria:")}},
      {"021", 1, {S("021-3"), S("CHAVE ASBACE: ")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banco);
    Slip t(c.banco, c.registrada);
    const QString codigo = t.CodigoBarra().Codigo;
    const QString linha = t.CodigoBarra().LinhaDigitavel();
    QStringList mensagem{S("old line")};
    const QString path = t.GerarPDF(S("X"), S("A"), mensagem);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(path.startsWith(dir + S("/Tit12345678NF4711"))) << path.toStdString();
    EXPECT_EQ(PdfPages(path), 1);
    EXPECT_EQ(mensagem, QStringList{S("Não receber após 30 dias do vencimento")});
    const QString text = PdfText(path);
    QStringList expected = c.texts;
    expected << linha << S("José da Silva Araújo") << S("INDÚSTRIA TAVARES LTDA") << S("1.234,56") << S("17/12/2026")
             << S("01/12/2026") << S("NF4711") << S("Não receber após 30 dias do vencimento")
             << S("Beneficiário").replace(S("Beneficiário"), c.registrada == 0 ? S("Cedente") : S("Beneficiário"));
    if (S(c.banco) == QLatin1String("021")) expected << S("CHAVE ASBACE: ") + codigo.mid(19);
    QStringList missing;
    for (const QString& e : expected)
      if (!text.contains(e.simplified())) missing << e;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(S(" | ")).toStdString() << "\nin: " << text.toStdString();
    EXPECT_EQ(BarCodesOf(path), codigo);
    // Kept under the bank's name: the next slip's file may take the same name.
    QFile::remove(dir + S("/bank") + S(c.banco) + S(".pdf"));
    QFile::rename(path, dir + S("/bank") + S(c.banco) + S(".pdf"));
  }
}

TEST(SlipForms, OptionalPartsMakeASecondPage) {
  const QString dir = ArtifactDir(S("OptionalPartsMakeASecondPage"));
  const struct {
    bool entrega, registro;
    int pages;
  } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
  for (const auto& c : cases) {
    Slip t("237");
    t.ImprimeComprovanteEntrega = c.entrega ? aSim : aNao;
    t.ImprimeFichaRegistro = c.registro ? tSim : tNao;
    auto form = CriarBoletoPreparado(t);
    const QString path = dir + QStringLiteral("/parts%1%2.pdf").arg(c.entrega).arg(c.registro);
    ExportarBoletoPDF(*form, path);
    EXPECT_EQ(PdfPages(path), c.pages) << c.entrega << c.registro;
    const QString text = PdfText(path);
    EXPECT_EQ(text.contains(S("Comprovante de Entrega")), c.entrega);
    EXPECT_EQ(text.contains(S("Ficha de Registro")), c.registro);
    EXPECT_TRUE(RunTool(S("pdfinfo"), {path}).contains(S("595 x 842 pts (A4)"))) << "A4";
    EXPECT_EQ(BarCodesOf(path), t.CodigoBarra().Codigo);
  }
}

TEST(SlipForms, FailuresLeaveNoFile) {
  const QString dir = ArtifactDir(S("FailuresLeaveNoFile"));
  TempFolder temp(dir);
  QStringList mensagem;
  {
    Slip t("341");
    t.ValorDocumento = Currency::FromUnits(100000000);  // too large for the bar code
    EXPECT_EQ(ErrorOf([&] { t.GerarPDF(S("X"), S("A"), mensagem); }),
              S("O valor do documento (100000000.00) não cabe no código de barras"));
  }
  {
    Slip t("341");
    t.NossoNumero = S("0000");
    EXPECT_EQ(ErrorOf([&] { t.GerarPDF(S("X"), S("A"), mensagem); }), S("Nosso Número em branco ou Inválido (0000)!"));
    t.NossoNumero = S("12A");
    EXPECT_EQ(ErrorOf([&] { t.GerarPDF(S("X"), S("A"), mensagem); }), S("'12A' não é um valor numérico válido"));
  }
  {
    Slip t("999");
    EXPECT_EQ(ErrorOf([&] { t.GerarPDF(S("X"), S("A"), mensagem); }), S("O banco 999 não está disponível"));
  }
  EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty()) << QDir(dir).entryList(QDir::Files).join(' ').toStdString();

  // An unwritable path: a clear error, and no file (nor a half-written one) appears.
  Slip t("341");
  auto form = CriarBoletoPreparado(t);
  const QString missing = dir + S("/no/such/folder/slip.pdf");
  EXPECT_TRUE(ErrorOf([&] {
                ExportarBoletoPDF(*form, missing);
              }).startsWith(S("Não foi possível gravar o arquivo ") + missing));
  EXPECT_FALSE(QFile::exists(missing));
}

TEST(SlipForms, PdfFileName) {
  Slip t("341");
  t.NossoNumero = S("123");
  t.NumeroDocumento = S("45");
  const QDateTime at(QDate(2023, 12, 14), QTime(19, 4, 5));
  EXPECT_EQ(NomeArquivoPDF(t, at), S("Tit1234514122023190405.pdf"));
  t.NumeroDocumento = S("12/3");
  EXPECT_EQ(NomeArquivoPDF(t, at), S("Tit12312314122023190405.pdf"));
  t.NumeroDocumento = S("../x:y");
  EXPECT_EQ(NomeArquivoPDF(t, at), S("Tit123..xy14122023190405.pdf"));
}

TEST(SlipForms, PdfPrinterChoice) {
  TBoleto f;
  SelecionarImpressoraPDF(f, {S("Laser"), S("Matricial")});
  EXPECT_EQ(f.PrinterName, QString());
  SelecionarImpressoraPDF(f, {S("Laser"), S("Matricial"), S("Microsoft Print to pdf")});
  EXPECT_EQ(f.PrinterName, S("Microsoft Print to pdf"));
}

TEST(SlipForms, InstructionLines) {
  Slip t("237");
  t.GeraObsevacaoPadraoVariaveis = 1;
  t.ValorDesconto = Currency::FromUnits(10);
  t.ValorAbatimento = Currency::FromCents(-500);
  t.ValorMoraJuros = Currency::FromCents(33);
  t.DataMoraJuros = QDate(2026, 12, 18);
  t.DataProtesto = QDate(2027, 1, 5);
  const QStringList expected{S("Protestar em 05/01/2027"),
                             S("Conceder abatimento de R$ -5,00 para pagamento até 17/12/2026"),
                             S("Conceder desconto de R$ 10,00"),
                             S("Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 18/12/2026"),
                             S("Não receber após 30 dias do vencimento")};
  auto f = CriarBoletoPreparado(t);
  EXPECT_EQ(TextOf(*f, "txtInstrucoes3").split('\n'), expected);
  EXPECT_EQ(TextOf(*f, "txtInstrucoes"), TextOf(*f, "txtInstrucoes3"));

  t.Cedente.ContaBancaria.Banco.SetCodigo(S("329"));
  f = CriarBoletoPreparado(t);
  EXPECT_EQ(TextOf(*f, "txtInstrucoes3").split('\n').first(), S("Não receber após 30 dias do vencimento"));

  t.GeraObsevacaoPadraoVariaveis = 0;
  t.Cedente.ContaBancaria.Banco.SetCodigo(S("237"));
  t.Cedente.ContaBancaria.BancoCorrespondente = S("320");
  t.Cedente.RazaoSocial = S("Tavares SA");
  f = CriarBoletoPreparado(t);
  EXPECT_EQ(TextOf(*f, "txtInstrucoes3").split('\n').mid(0, 3),
            (QStringList{S("Não receber após 30 dias do vencimento"),
                         S("Titulo cedido fiduciariamente, não pagar diretamente a Tavares SA"),
                         S("Tavares SA CNPJ: 12345678000195")}));
}

TEST(SlipForms, StandardFillingRules) {
  {  // bank 341 unregistered: portfolio and three value boxes empty, two captions blanked
    Slip t("341", 0);
    t.DescontoAbatimento = Currency::FromUnits(5);
    t.ValorCobrado = Currency::FromUnits(7);
    auto f = CriarBoletoPreparado(t);
    for (const char* n : {"txtCarteira3", "txtValorDescontoAbatimento", "txtValorCobrado2", "lblOutrasDeducoes3",
                          "lblOutrosAcrescimos"})
      EXPECT_EQ(TextOf(*f, n), QString()) << n;
    t.CobrancaRegistrada = 1;
    f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "txtValorDescontoAbatimento3"), S("5,00"));
    EXPECT_EQ(TextOf(*f, "txtValorCobrado3"), S("7,00"));
    EXPECT_EQ(TextOf(*f, "lblOutrasDeducoes3"), S("(-) Outras Deduções"));
  }
  {  // bank 748: the caption names the bank, the part shows the logo instead of the name
    SetSlipCurrentDate(QDate(2026, 12, 17));
    struct Hoje {
      ~Hoje() { SetSlipCurrentDate(QDate()); }
    } hoje;
    Slip t("748");
    t.Cedente.CodigoCedente = S("12345");
    t.DataProcessamento = QDate(2020, 1, 1);
    t.SacadoAvalista.Nome = S("Avalista Ltda");
    t.SacadoAvalista.NumeroCPFCGC = S("12345678909");
    t.Cedente.LinhaDigitavelRecibPagador = S("S");
    auto f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "lblLocalPagamento3"),
              S("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") +
                  t.Cedente.ContaBancaria.Banco.Nome() + S(")"));
    EXPECT_EQ(TextOf(*f, "txtCodigoBanco3"), S("748-X"));
    EXPECT_EQ(TextOf(*f, "txtNomeBanco3"), QString());
    EXPECT_TRUE(f->Image(S("imgNomeBancoSicredi3"))->Visible);
    EXPECT_FALSE(f->Image(S("imgNomeBancoItau3"))->Visible);
    EXPECT_EQ(TextOf(*f, "txtDataProcessamento3"), S("17/12/2026"));  // the slip's today, not the title's date
    EXPECT_EQ(TextOf(*f, "txtSacadoAvalistaNome3"), S("AVALISTA LTDA"));
    EXPECT_EQ(TextOf(*f, "txtSacadoAvalistaCPFCGC3"),
              S("CNPJ: ") + FormatarMascara(S("!00\\.000\\.000\\/0000\\-00;0; "), S("12345678909")));
    EXPECT_FALSE(f->Element(S("txtLinhaDigitavel"))->Visible);
    EXPECT_TRUE(f->Element(S("lblReciboSacado"))->Visible);
    t.Cedente.LinhaDigitavelRecibPagador = S("1");
    f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "txtLinhaDigitavel"), t.CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(TextOf(*f, "lblReciboPagador"), S("Recibo Pagador"));
  }
  {  // bank 399 registered: kind PD, currency REAL, agency box the issuer code
    Slip t("399", 1);
    auto f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "txtEspecieDocumento3"), S("PD"));
    EXPECT_EQ(TextOf(*f, "txtEspecieMoeda"), S("REAL"));
    EXPECT_EQ(TextOf(*f, "txtCIP3"), S("865"));
  }
  {  // unregistered 399: number without digit, issuer code only, kind/acceptance/date empty
    Slip t("399", 0);
    t.NossoNumero = S("1234567");
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t.Parcela = S("2/5");
    auto f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "txtNossoNumero3"), S("1234567"));
    EXPECT_EQ(TextOf(*f, "txtAgenciaCodigoCedente"), S("123456"));
    for (const char* n : {"txtEspecieDocumento3", "txtAceite3", "txtDataProcessamento3", "txtCodigoBaixa3"})
      EXPECT_EQ(TextOf(*f, n), QString()) << n;
    EXPECT_EQ(TextOf(*f, "txtParcela3"), S("2/5"));
    EXPECT_TRUE(f->Rep().Title.startsWith(S("Cobrança - NF4711 - ")));
  }
  {  // bank 104: logo and no name text, line twice, R$ and the slip number everywhere
    Slip t("104");
    t.Cedente.ContaBancaria.BoletoResponsabilidade = S("S");
    auto f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "txtNomeBanco"), QString());
    EXPECT_TRUE(f->Image(S("imgNomeBanco3"))->Visible);
    EXPECT_EQ(TextOf(*f, "txtLinhaDigitavel4"), TextOf(*f, "txtLinhaDigitavel3"));
    EXPECT_EQ(TextOf(*f, "lblInstrucoes3"), S("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    t.ImprimeFichaRegistro = tSim;
    f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "lblInstrucoes2"), S("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
  }
  {  // bank 021: the clearing slip never shows the issuer's address, the receipt does
    Slip t("021");
    t.Cedente.EnderecoCedente = S("Av. Central, 10");
    auto f = CriarBoletoPreparado(t);
    EXPECT_EQ(TextOf(*f, "txtEnderecoCedente"), S("Av. Central, 10"));
    EXPECT_FALSE(f->Element(S("txtEnderecoCedente3"))->Visible);
    EXPECT_EQ(TextOf(*f, "txtChaveASBACE1"), TextOf(*f, "txtChaveASBACE3"));
    EXPECT_EQ(TextOf(*f, "txtChaveASBACE3"), S("CHAVE ASBACE: ") + t.CodigoBarra().Codigo.mid(19));
  }
  {  // bank 033: the delivery receipt names the bank at 15 points, the other parts show the logo
    Slip t("033");
    t.ImprimeComprovanteEntrega = aSim;
    auto f = CriarBoletoPreparado(t);
    EXPECT_FALSE(f->Image(S("imgNomeBancoEntregaSantander"))->Visible);
    EXPECT_EQ(TextOf(*f, "txtNomeBancoEntrega"), t.Cedente.ContaBancaria.Banco.Nome());
    EXPECT_EQ(f->Text(S("txtNomeBancoEntrega"))->Font.pointSize(), 15);
    for (const char* logo : {"imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"})
      EXPECT_TRUE(f->Image(S(logo))->Visible) << logo;
    EXPECT_EQ(TextOf(*f, "txtNomeBanco3"), QString());
  }
  {  // the Itau pictures and Sicredi's on the payer's receipt keep their own size
    Slip t("748");
    t.Cedente.CodigoCedente = S("12345");
    auto f = CriarBoletoPreparado(t);
    EXPECT_TRUE(f->Image(S("imgNomeBancoSicredi"))->Unscaled);
    EXPECT_TRUE(f->Image(S("imgNomeBancoItau3"))->Unscaled);
    for (const char* logo : {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}) {
      EXPECT_FALSE(f->Image(S(logo))->Unscaled) << logo;
      EXPECT_FALSE(f->Image(S(logo))->KeepAspect) << logo;  // stretched
    }
  }
}

// A bank added as its rules file alone: the forms take its captions, code box and logo from
// its print rules.
const SlipPrint kImpressaoNovo{
    .logo = {.nome = "Novo", .imagens = {nullptr, "imgNomeBancoNovo", "imgNomeBancoNovo2", "imgNomeBancoNovo3"}},
    .localPagamento = "Local de Pagamento (Banco Novo)",
    .codigoBanco = "990-X",
    .tamanhoLocalPagamento = 7,
    .especieDocumento = "NV"};
const FixedLayout kLayoutNovo{
    "990",          "Banco Novo",     "{M10:{NN:10}}", "{Ag:4}{Cart:3}{NN:10}{Ct:8}",
    "{Ag:4}/{Ced}", "{NN:10}-{DV}",   "{Cart:3}",      {{}, "DM"},
    {"{Uso|trim}"}, BankFiles::Empty, &kImpressaoNovo,
};
FIXED_LAYOUT_BANK(TcbBanco990, kLayoutNovo)

TEST(SlipForms, NewBankPrintsByItsRules) {
  EXPECT_EQ(SlipFormClassFor(S("990"), 0), S("TBoleto"));
  Slip t("990");
  t.ImprimeComprovanteEntrega = aSim;
  auto f = CriarBoletoPreparado(t);
  EXPECT_EQ(TextOf(*f, "lblLocalPagamento3"), S("Local de Pagamento (Banco Novo)"));
  EXPECT_EQ(TextOf(*f, "txtCodigoBanco"), S("990-X"));
  EXPECT_EQ(TextOf(*f, "txtEspecieDocumento3"), S("NV"));
  EXPECT_EQ(f->Text(S("txtLocalPagamento3"))->Font.pointSize(), 7);
  for (const char* logo : {"imgNomeBancoNovo", "imgNomeBancoNovo2", "imgNomeBancoNovo3"})
    EXPECT_TRUE(f->Image(S(logo))->Visible) << logo;
  EXPECT_EQ(TextOf(*f, "txtNomeBanco3"), QString());
  EXPECT_FALSE(f->Image(S("imgNomeBancoItau3"))->Visible);
  // No logo on the delivery receipt: the name stays, at the default size.
  EXPECT_EQ(TextOf(*f, "txtNomeBancoEntrega"), S("Banco Novo"));
  EXPECT_EQ(f->Text(S("txtNomeBancoEntrega"))->Font.pointSize(), 10);
  EXPECT_EQ(TextOf(*f, "txtNossoNumero3"), S("0012345678-2"));  // modulo 10 of 0012345678

  // Another bank's slip hides the new logo; the unregistered form has none of it.
  Slip itau("341");
  f = CriarBoletoPreparado(itau);
  EXPECT_FALSE(f->Image(S("imgNomeBancoNovo3"))->Visible);
  EXPECT_TRUE(f->Image(S("imgNomeBancoItau3"))->Visible);
  Slip hsbc("399", 0);
  EXPECT_EQ(CriarBoletoPreparado(hsbc)->Image(S("imgNomeBancoNovo3")), nullptr);
}

TEST(SlipForms, PreviewAndPrint) {
  const QString dir = ArtifactDir(S("PreviewAndPrint"));
  TempFolder temp(dir);
  Slip t("237");
  int pages = 0;
  Application().ClearModalRecord();
  Application().QueueModalAction([&](TForm* form) {
    auto* preview = qobject_cast<TSlipPreview*>(form);
    ASSERT_NE(preview, nullptr);
    pages = preview->Preview->PageCount();
    preview->B_Fechar->click();
  });
  t.Visualizar();
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(Application().ModalFormsShown(), QStringList{S("TSlipPreview")});

  // Printing goes through the printer dialog; here the printer writes a file.
  const QString printed = dir + S("/printed.pdf");
  SetSlipPrinterSetup([&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(printed);
  });
  Dialogs().Clear();
  Dialogs().QueueAnswer(mrCancel);
  t.Imprimir();
  EXPECT_FALSE(QFile::exists(printed));
  Dialogs().QueueAnswer(mrOk);
  QStringList mensagem;
  const QString pdf = t.GerarPDF(S("Imprimir"), S(""), mensagem);
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(PdfText(printed).contains(S("José da Silva Araújo")));
  EXPECT_EQ(Dialogs().Shown().size(), 2);
  SetSlipPrinterSetup({});

  Application().QueueModalAction([](TForm* form) { form->Close(); });
  t.GerarPDF(S("V"), S("A"), mensagem);
  EXPECT_EQ(Application().PendingModalActions(), 0);
}

TEST(SlipForms, Images) {
  const QString dir = ArtifactDir(S("Images"));
  Slip t("104");
  const QImage whole = t.ImagemBoleto();
  EXPECT_EQ(whole.size(), QSize(794, 1123));
  EXPECT_EQ(whole.depth(), 1);
  // The clearing slip cut from the page where it starts (after 5 mm of margin and the
  // payer's receipt), stretched to the page width.
  const QImage ficha = t.ImagemFichaCompensacao();
  EXPECT_EQ(ficha.size(), QSize(794, 1123 - 385));
  ficha.save(dir + S("/ficha.png"));
  // The bar code: dark pixels in its rows, none below it.
  const auto darkIn = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 794; ++x) n += qGray(ficha.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_GT(darkIn(320, 360), 5000);
  EXPECT_EQ(darkIn(400, ficha.height()), 0);
}

TEST(SlipForms, ModuloHsbc) {
  TcbTitulo t;
  EXPECT_EQ(t.ModuloHsbc(S("1"), S("2"), S("3")), S("6"));
  EXPECT_EQ(t.ModuloHsbc(S("1,5"), S("2"), S("0")), S("3,5"));
  EXPECT_EQ(ErrorOf([&] { t.ModuloHsbc(S("1"), S("x"), S("3")); }), S("'x' não é um valor numérico válido"));
}

}  // namespace
