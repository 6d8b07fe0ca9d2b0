#include "CnabTestSupport.h"

#include "StandInBanks.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

QDateTime FixedFileTime() { return QDateTime(QDate(2026, 3, 15), QTime(9, 30, 15)); }

std::unique_ptr<TcbTitulo> TituloExemplo(const QString& banco, int n) {
  auto titulo = std::make_unique<TcbTitulo>();
  TcbTitulo& t = *titulo;
  TcbCedente& c = t.Cedente;
  c.TipoInscricao = tiPessoaJuridica;
  c.NumeroCPFCGC = QStringLiteral("12345678000190");
  c.Nome = QStringLiteral("Indústria de Peças Ação Ltda");
  c.CodigoCedente = QStringLiteral("123456");
  c.DigitoCodigoCedente = QStringLiteral("7");
  c.ContaBancaria.Banco.SetCodigo(banco);
  c.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
  c.ContaBancaria.DigitoAgencia = QStringLiteral("5");
  c.ContaBancaria.NumeroConta = QStringLiteral("98765");
  c.ContaBancaria.DigitoConta = QStringLiteral("4");
  c.Endereco.Rua = QStringLiteral("Av. Paulista");
  c.Endereco.Numero = QStringLiteral("1000");
  c.Endereco.Bairro = QStringLiteral("Bela Vista");
  c.Endereco.Cidade = QStringLiteral("São Paulo");
  c.Endereco.Estado = "SP";
  c.Endereco.CEP = "01310100";

  TcbPessoa& s = t.Sacado;
  s.TipoInscricao = n % 2 == 0 ? tiPessoaFisica : tiPessoaJuridica;
  s.NumeroCPFCGC = n % 2 == 0 ? QStringLiteral("12345678909") : QStringLiteral("11222333000181");
  s.Nome = QStringLiteral("José da Conceição %1").arg(n + 1);
  s.Endereco.Rua = QStringLiteral("Rua das Flores");
  s.Endereco.Numero = QString::number(100 + n);
  s.Endereco.Complemento = QStringLiteral("Apto %1").arg(n + 1);
  s.Endereco.Bairro = QStringLiteral("Centro");
  s.Endereco.Cidade = QStringLiteral("Florianópolis");
  s.Endereco.Estado = "SC";
  s.Endereco.CEP = "88010";

  t.SeuNumero = QStringLiteral("SN-%1").arg(n + 1, 4, 10, QLatin1Char('0'));
  t.NossoNumero = QString::number(1234 + n);
  t.NumeroDocumento = QStringLiteral("NF%1").arg(501 + n);
  t.Carteira = QStringLiteral("109");
  t.EspecieDocumento = edDuplicataMercantil;
  t.AceiteDocumento = n % 2 == 0 ? adNao : adSim;
  t.DataDocumento = QDate(2026, 3, 10);
  t.DataVencimento = QDate(2026, 4, 10).addDays(n);
  t.ValorDocumento = Currency::FromCents(123456 + 1000 * n);
  t.ValorMoraJuros = n == 1 ? Currency::FromCents(41) : Currency();
  t.DataMoraJuros = n == 1 ? QDate(2026, 4, 12) : QDate();
  t.ValorDesconto = n == 2 ? Currency::FromCents(500) : Currency();
  t.DataDesconto = n == 2 ? QDate(2026, 4, 1) : QDate();
  t.ValorAbatimento = n == 2 ? Currency::FromCents(1000) : Currency();
  t.Instrucoes = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
  return titulo;
}

void PreencherCobranca(TcbCobranca& cobranca, const QString& banco, int quantos) {
  cobranca.Titulos.Clear();
  for (int i = 0; i < quantos; ++i) cobranca.Titulos.Add(*TituloExemplo(banco, i));
  cobranca.DataArquivo = FixedFileTime();
  cobranca.NumeroArquivo = 42;
}

QString FieldText(const cnab::RecordLayout& layout, const QString& line, const char* name) {
  const cnab::Field& f = layout.FieldNamed(name);
  return line.mid(f.start - 1, f.length);
}

QString MakeReturnRecord(const cnab::ReadLayout& layout, const std::vector<SourceRecord>& sources,
                         const std::map<std::string, QString>& values,
                         const std::vector<std::pair<int, QString>>& fixed) {
  QString line(layout.length, QLatin1Char(' '));
  for (const cnab::ReadField& f : layout.fields) {
    if (f.length == 0) continue;
    const bool numeric = f.conversion != cnab::Conversion::Text && f.conversion != cnab::Conversion::Trimmed;
    QString text;
    bool found = false;
    if (const auto it = values.find(f.name); it != values.end()) {
      text = it->second;
      found = true;
    }
    // a number keeps its last digits, a text its first characters
    bool rightAligned = numeric;
    for (const SourceRecord& source : sources) {
      if (found) break;
      for (const cnab::Field& w : source.layout->fields)
        if (std::string(w.name) == f.name) {
          text = source.line.mid(w.start - 1, w.length);
          rightAligned = w.picture != cnab::Picture::Text;
          found = true;
          break;
        }
    }
    if (!found) text = QString(f.length, numeric ? QLatin1Char('0') : QLatin1Char(' '));
    if (text.size() > f.length) text = rightAligned ? text.right(f.length) : text.left(f.length);
    text = rightAligned ? text.rightJustified(f.length, QLatin1Char('0')) : text.leftJustified(f.length);
    line.replace(f.start - 1, f.length, text);
  }
  for (const auto& [position, text] : fixed) line.replace(position - 1, text.size(), text);
  return line;
}

QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SlipError& e) {
    return e.Message();
  }
  return QStringLiteral("(no error)");
}

void PrepareCnabTest() {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  EnsureFileBanks();
}
