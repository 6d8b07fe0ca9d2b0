// Return files: round trips from remittances, the banks' occurrence tables, layout detection,
// header checks and the rules of each reader.

#include "CnabFiles.h"
#include "CnabTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace cnab;

namespace {

QString Blank(int width) { return QString(width, QLatin1Char(' ')); }

// A CNAB 400 return of the exchange made from a remittance: detail i carries codes[i] and
// the data of remittance title i modulo the number of titles.
QStringList Return400(const Cnab400Exchange& ex, const QStringList& remessa, const QStringList& codes) {
  const int titles = int(remessa.size()) - 2;
  QStringList lines;
  lines << MakeReturnRecord(ex.retornoHeader, {{&ex.header, remessa[0]}}, {{"numeroArquivo", QStringLiteral("00042")}},
                            {{1, QStringLiteral("02RETORNO01COBRANCA")}});
  for (int i = 0; i < codes.size(); ++i)
    lines << MakeReturnRecord(ex.retornoDetail, {{&ex.detail, remessa[1 + i % titles]}},
                              {{"ocorrencia", codes[i]},
                               {"motivoRejeicao", codes[i]},
                               {"dataCredito", QStringLiteral("160426")},
                               {"despesaCobranca", QStringLiteral("250")}},
                              {{1, QStringLiteral("1")}});
  lines << QStringLiteral("9") + Blank(399);
  return lines;
}

// A CNAB 240 return of bank 104 made from a remittance, a T and a U segment per code.
QStringList Return240(const QStringList& remessa, const QStringList& codes) {
  const Cnab240Layouts& l = Caixa240();
  const int titles = (int(remessa.size()) - 4) / 2;
  QStringList lines;
  lines << MakeReturnRecord(l.retornoFileHeader, {{&l.fileHeader, remessa[0]}}, {},
                            {{8, QStringLiteral("0")}, {143, QStringLiteral("2")}});
  lines << MakeReturnRecord(l.retornoBatchHeader, {{&l.batchHeader, remessa[1]}}, {}, {{9, QStringLiteral("T01")}});
  for (int i = 0; i < codes.size(); ++i) {
    const QString& p = remessa[2 + 2 * (i % titles)];
    const QString& q = remessa[3 + 2 * (i % titles)];
    lines << MakeReturnRecord(
        l.segmentT, {{&l.segmentP, p}, {&l.segmentQ, q}},
        {{"movimento", codes[i]}, {"despesaCobranca", QStringLiteral("250")}, {"motivoRejeicao", QStringLiteral("A1")}},
        {{14, QStringLiteral("T")}});
    lines << MakeReturnRecord(l.segmentU, {{&l.segmentP, p}}, {{"dataCredito", QStringLiteral("16042026")}},
                              {{14, QStringLiteral("U")}});
  }
  lines << remessa[remessa.size() - 2] << remessa.last();
  return lines;
}

QByteArray Bytes(const QStringList& lines, const char* end = "\r\n") {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + end;
  return bytes;
}

class Return : public ::testing::Test {
 protected:
  void SetUp() override { PrepareCnabTest(); }

  QStringList Remessa(const QString& banco, TLayoutArquivo layout, int titles) {
    TcbCobranca cobranca;
    PreencherCobranca(cobranca, banco, titles);
    cobranca.LayoutArquivo = layout;
    QStringList lines;
    if (layout == laCNAB240)
      GerarRemessaCNAB240(cobranca, lines);
    else
      GerarRemessaCNAB400(banco == QLatin1String("104")   ? Caixa400()
                          : banco == QLatin1String("653") ? Indusval400()
                                                          : Itau400(),
                          cobranca, lines);
    return lines;
  }

  // Reads the bytes as a return file through TcbCobranca::LerRetorno.
  bool Read(TcbCobranca& cobranca, const QByteArray& bytes, const QString& name = QStringLiteral("retorno.ret")) {
    cobranca.NomeArquivo = QDir(golden::ArtifactDir()).filePath(name);
    golden::WriteBytes(cobranca.NomeArquivo, bytes);
    return cobranca.LerRetorno();
  }
};

struct RoundTrip {
  const char* banco;
  TLayoutArquivo layout;
  QStringList codes;
  std::vector<TTipoOcorrencia> expected;
};

TEST_F(Return, ReturnMadeFromARemittanceReadsBackTheSameSlips) {
  const RoundTrip cases[] = {
      {"341", laCNAB400, {"02", "06", "09"}, {toRetornoRegistroConfirmado, toRetornoLiquidado, toRetornoBaixado}},
      {"653",
       laCNAB400,
       {"03", "08", "14"},
       {toRetornoRegistroRecusado, toRetornoLiquidado, toRetornoVencimentoAlterado}},
      {"104",
       laCNAB400,
       {"001", "021", "099"},
       {toRetornoRegistroConfirmado, toRetornoLiquidado, toRetornoRegistroRecusado}},
      {"104", laCNAB240, {"02", "06", "09"}, {toRetornoRegistroConfirmado, toRetornoLiquidado, toRetornoBaixado}},
  };
  for (const RoundTrip& c : cases) {
    const QString banco = QString::fromLatin1(c.banco);
    SCOPED_TRACE(banco.toStdString() + (c.layout == laCNAB240 ? " 240" : " 400"));
    const QStringList remessa = Remessa(banco, c.layout, 3);
    const QStringList retorno = c.layout == laCNAB240 ? Return240(remessa, c.codes)
                                                      : Return400(banco == QLatin1String("104")   ? Caixa400()
                                                                  : banco == QLatin1String("653") ? Indusval400()
                                                                                                  : Itau400(),
                                                                  remessa, c.codes);
    TcbCobranca lida;
    lida.Titulos.Add(*TituloExemplo(banco, 9));  // replaced by the file's titles
    ASSERT_TRUE(Read(lida, Bytes(retorno),
                     QStringLiteral("retorno_%1_%2.ret").arg(banco).arg(c.layout == laCNAB240 ? 240 : 400)));
    EXPECT_EQ(lida.LayoutArquivo, c.layout);
    EXPECT_EQ(lida.TipoMovimento, tmRetorno);
    EXPECT_EQ(lida.NumeroArquivo, 42);
    EXPECT_EQ(lida.DataArquivo.date(), QDate(2026, 3, 15));
    ASSERT_EQ(lida.Titulos.Count(), 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const auto originalNovo = TituloExemplo(banco, i);
      const TcbTitulo& original = *originalNovo;
      const TcbTitulo& t = lida.Titulos[i];
      EXPECT_EQ(t.TipoOcorrencia, c.expected[size_t(i)]);
      EXPECT_EQ(t.ValorDocumento, original.ValorDocumento);
      EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(250));
      EXPECT_EQ(t.DataCredito, QDate(2026, 4, 16));
      EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), banco);
      EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
      EXPECT_EQ(t.Cedente.Nome, QStringLiteral("INDUSTRIA DE PECAS ACAO LTDA"));
      EXPECT_EQ(t.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA CONCEICAO %1").arg(i + 1));
      if (c.layout == laCNAB240) {
        EXPECT_EQ(t.NossoNumero, FormatarCampo(original.NossoNumero, 10));
        EXPECT_EQ(t.SeuNumero, FormatarCampo(original.SeuNumero, 11));
        EXPECT_EQ(t.DataVencimento, original.DataVencimento);
        EXPECT_EQ(t.ValorMoraJuros, original.ValorMoraJuros);
        EXPECT_EQ(t.ValorDesconto, original.ValorDesconto);
        EXPECT_EQ(t.ValorAbatimento, original.ValorAbatimento);
        EXPECT_EQ(t.Sacado.TipoInscricao, original.Sacado.TipoInscricao);
        EXPECT_EQ(t.Sacado.NumeroCPFCGC, FormatarCampo(original.Sacado.NumeroCPFCGC, 15));
        EXPECT_EQ(t.Cedente.CodigoCedente, FormatarCampo(original.Cedente.CodigoCedente, 16));
        EXPECT_EQ(t.MotivoRejeicaoComando.trimmed(), QStringLiteral("A1"));
      } else {
        const bool caixa = banco == QLatin1String("104");
        EXPECT_EQ(t.NossoNumero, FormatarCampo(original.NossoNumero, caixa ? 10 : 8));
        EXPECT_EQ(t.SeuNumero.trimmed(), original.SeuNumero);
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, original.Cedente.NumeroCPFCGC);
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta,
                  FormatarCampo(original.Cedente.ContaBancaria.NumeroConta, caixa ? 11 : 5));
        EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, original.Cedente.ContaBancaria.DigitoConta);
        if (caixa) {
          EXPECT_EQ(t.MotivoRejeicaoComando, c.codes[i]);
          EXPECT_EQ(t.Carteira, QStringLiteral("09"));
        } else {
          EXPECT_EQ(t.ValorMoraJuros, original.ValorMoraJuros);
          EXPECT_EQ(t.ValorDesconto, original.ValorDesconto);
          EXPECT_EQ(t.ValorAbatimento, original.ValorAbatimento);
          EXPECT_EQ(t.EspecieDocumento, original.EspecieDocumento);
          EXPECT_EQ(t.Cedente.CodigoCedente, original.Cedente.ContaBancaria.NumeroConta);
          EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
          EXPECT_EQ(t.Carteira, QStringLiteral("109"));
        }
      }
    }
  }
}

struct CodeCase {
  const char* code;
  TTipoOcorrencia expected;
};

TEST_F(Return, EachBankCodeReadsAsItsOccurrence) {
  const std::vector<CodeCase> itau = {
      {"02", toRetornoRegistroConfirmado},
      {"03", toRetornoRegistroRecusado},
      {"06", toRetornoLiquidado},
      {"08", toRetornoLiquidado},
      {"09", toRetornoBaixado},
      {"11", toRetornoTituloEmSer},
      {"12", toRetornoAbatimentoConcedido},
      {"13", toRetornoAbatimentoCancelado},
      {"14", toRetornoVencimentoAlterado},
      {"16", toRetornoComandoRecusado},
      {"17", toRetornoComandoRecusado},
      {"19", toRetornoRecebimentoInstrucaoProtestar},
      {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
      {"23", toRetornoEncaminhadoACartorio},
      {"32", toRetornoProtestado},
      {"34", toRetornoDespesasProtesto},
      {"45", toRetornoDespesasProtesto},
      {"35", toRetornoDespesasSustacaoProtesto},
      {"46", toRetornoDespesasSustacaoProtesto},
      {"26", toRetornoDebitoTarifas},
      {"30", toRetornoDebitoTarifas},
      {"33", toRetornoDebitoTarifas},
      {"36", toRetornoDebitoTarifas},
      {"44", toRetornoDebitoTarifas},
      {"48", toRetornoDebitoTarifas},
      {"51", toRetornoDebitoTarifas},
      {"56", toRetornoDebitoTarifas},
      {"47", toRetornoOutrasOcorrencias},
      {"01", toRetornoOutrasOcorrencias},
      {"57", toRetornoOutrasOcorrencias},
  };
  const std::vector<CodeCase> caixa400 = {
      {"001", toRetornoRegistroConfirmado},
      {"002", toRetornoBaixado},
      {"023", toRetornoBaixado},
      {"024", toRetornoBaixado},
      {"003", toRetornoAbatimentoConcedido},
      {"004", toRetornoAbatimentoCancelado},
      {"005", toRetornoVencimentoAlterado},
      {"006", toRetornoDadosAlterados},
      {"012", toRetornoDadosAlterados},
      {"030", toRetornoDadosAlterados},
      {"020", toRetornoTituloEmSer},
      {"021", toRetornoLiquidado},
      {"022", toRetornoLiquidado},
      {"025", toRetornoProtestado},
      {"026", toRetornoEncaminhadoACartorio},
      {"027", toRetornoProtestoSustado},
      {"028", toRetornoProtestoOuSustacaoEstornado},
      {"029", toRetornoProtestoOuSustacaoEstornado},
      {"031", toRetornoDebitoTarifas},
      {"032", toRetornoDebitoTarifas},
      {"033", toRetornoBaixaOuLiquidacaoEstornada},
      {"099", toRetornoRegistroRecusado},
      {"013", toRetornoOutrasOcorrencias},
      {"098", toRetornoOutrasOcorrencias},
  };
  const std::vector<CodeCase> caixa240 = {
      {"02", toRetornoRegistroConfirmado},
      {"03", toRetornoRegistroRecusado},
      {"30", toRetornoRegistroRecusado},
      {"06", toRetornoLiquidado},
      {"17", toRetornoLiquidado},
      {"09", toRetornoBaixado},
      {"12", toRetornoRecebimentoInstrucaoConcederAbatimento},
      {"13", toRetornoRecebimentoInstrucaoCancelarAbatimento},
      {"14", toRetornoRecebimentoInstrucaoAlterarVencimento},
      {"19", toRetornoRecebimentoInstrucaoProtestar},
      {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
      {"23", toRetornoEncaminhadoACartorio},
      {"24", toRetornoRetiradoDeCartorio},
      {"25", toRetornoProtestado},
      {"26", toRetornoComandoRecusado},
      {"27", toRetornoRecebimentoInstrucaoAlterarDados},
      {"28", toRetornoDebitoTarifas},
      {"36", toRetornoRecebimentoInstrucaoConcederDesconto},
      {"37", toRetornoRecebimentoInstrucaoCancelarDesconto},
      {"43", toRetornoProtestoOuSustacaoEstornado},
      {"44", toRetornoBaixaOuLiquidacaoEstornada},
      {"45", toRetornoDadosAlterados},
      {"01", toRetornoOutrasOcorrencias},
      {"99", toRetornoOutrasOcorrencias},
  };
  const struct {
    const char* banco;
    TLayoutArquivo layout;
    const std::vector<CodeCase>& codes;
  } banks[] = {{"341", laCNAB400, itau}, {"104", laCNAB400, caixa400}, {"104", laCNAB240, caixa240}};
  for (const auto& b : banks) {
    const QString banco = QString::fromLatin1(b.banco);
    QStringList codes;
    for (const CodeCase& c : b.codes) codes << QString::fromLatin1(c.code);
    const QStringList remessa = Remessa(banco, b.layout, 1);
    TcbCobranca lida;
    ASSERT_TRUE(
        Read(lida, Bytes(b.layout == laCNAB240
                             ? Return240(remessa, codes)
                             : Return400(banco == QLatin1String("104") ? Caixa400() : Itau400(), remessa, codes))));
    ASSERT_EQ(lida.Titulos.Count(), int(b.codes.size()));
    for (int i = 0; i < lida.Titulos.Count(); ++i)
      EXPECT_EQ(lida.Titulos[i].TipoOcorrencia, b.codes[size_t(i)].expected)
          << b.banco << " code " << b.codes[size_t(i)].code;
  }
}

TEST_F(Return, LayoutAndBankComeFromTheFirstLine) {
  const QStringList r341 = Return400(Itau400(), Remessa(QStringLiteral("341"), laCNAB400, 1), {QStringLiteral("02")});
  QStringList r240 = Return240(Remessa(QStringLiteral("104"), laCNAB240, 1), {QStringLiteral("02")});
  const auto with = [](QStringList lines, int position, const QString& text) {
    lines[0].replace(position - 1, text.size(), text);
    return lines;
  };
  const auto firstLine = [](QStringList lines, const QString& line) {
    lines[0] = line;
    return lines;
  };
  const struct {
    const char* what;
    QStringList lines;
    TLayoutArquivo layout;
    const char* error;  // after the file name when it starts with a blank
  } cases[] = {
      {"240", r240, laCNAB240, nullptr},
      {"400", r341, laCNAB400, nullptr},
      {"239", firstLine(r341, QString(239, QLatin1Char('0'))), laOutro,
       " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
      {"241", firstLine(r341, QString(241, QLatin1Char('0'))), laOutro,
       " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
      {"empty first line", firstLine(r341, QString()), laOutro,
       " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
      {"240 remittance", with(r240, 143, QStringLiteral("1")), laCNAB240,
       " não é um arquivo de retorno de cobrança com layout CNAB240"},
      {"400 remittance", with(r341, 1, QStringLiteral("01REMESSA01")), laCNAB400,
       " não é um arquivo de retorno de cobrança com layout CNAB400"},
      {"unknown bank", with(r341, 77, QStringLiteral("999")), laCNAB400,
       "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
      {"code as read", with(r341, 77, QStringLiteral("41 ")), laCNAB400,
       "Processamento de arquivos remessa / retorno para o banco 41  não está disponível"},
      {"bank without files", with(r341, 77, QStringLiteral("001")), laCNAB400,
       "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
      {"240 of a bank without that layout", with(r240, 1, QStringLiteral("341")), laCNAB240,
       " não é um arquivo de retorno de cobrança"},
      {"240 header type", with(r240, 8, QStringLiteral("1")), laCNAB240,
       "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TcbCobranca lida;
    lida.Titulos.Add(*TituloExemplo(QStringLiteral("341"), 0));
    lida.LayoutArquivo = c.layout == laCNAB240 ? laCNAB400 : laCNAB240;
    const QString error = ErrorOf([&] { EXPECT_TRUE(Read(lida, Bytes(c.lines))); });
    EXPECT_EQ(lida.LayoutArquivo, c.layout);
    if (!c.error) {
      EXPECT_EQ(error, QStringLiteral("(no error)"));
      EXPECT_EQ(lida.Titulos.Count(), 1);
    } else {
      const QString expected = QString::fromUtf8(c.error);
      EXPECT_EQ(error, expected.startsWith(QLatin1Char(' ')) ? lida.NomeArquivo + expected : expected);
      EXPECT_EQ(lida.Titulos.Count(), 0);
    }
  }
}

TEST_F(Return, FewerThanThreeLinesOrAnEmptyReaderIsNoSuccess) {
  const QStringList r341 = Return400(Itau400(), Remessa(QStringLiteral("341"), laCNAB400, 1), {QStringLiteral("02")});
  TcbCobranca lida;
  lida.Titulos.Add(*TituloExemplo(QStringLiteral("341"), 0));
  lida.LayoutArquivo = laCNAB240;
  EXPECT_FALSE(Read(lida, Bytes(r341.mid(0, 2))));
  EXPECT_EQ(lida.Titulos.Count(), 0);
  EXPECT_EQ(lida.LayoutArquivo, laCNAB240);
  EXPECT_FALSE(lida.LastFileMessage.isEmpty());
  EXPECT_FALSE(Read(lida, QByteArray()));
  EXPECT_FALSE(lida.LastFileMessage.isEmpty());

  QStringList r237 = r341;
  r237[0].replace(76, 3, QStringLiteral("237"));
  EXPECT_FALSE(Read(lida, Bytes(r237)));
  EXPECT_EQ(lida.LastFileMessage,
            QStringLiteral("O processamento de arquivo retorno do banco 237 não está disponível"));
  EXPECT_EQ(lida.Titulos.Count(), 0);

  EXPECT_TRUE(Read(lida, Bytes(r341)));
  EXPECT_EQ(lida.LastFileMessage, QString());

  lida.NomeArquivo = QDir(golden::ArtifactDir()).filePath(QStringLiteral("nao-existe.ret"));
  EXPECT_EQ(ErrorOf([&] { lida.LerRetorno(); }),
            QStringLiteral("O arquivo %1 não foi localizado").arg(lida.NomeArquivo));
  EXPECT_EQ(lida.Titulos.Count(), 0);

  // a file over the cap (32 MB) is refused before it is read
  lida.NomeArquivo = QDir(golden::ArtifactDir()).filePath(QStringLiteral("grande.ret"));
  QFile grande(lida.NomeArquivo);
  ASSERT_TRUE(grande.open(QIODevice::WriteOnly | QIODevice::Truncate));
  grande.write(Bytes(r341));
  ASSERT_TRUE(grande.resize((qint64(32) << 20) + 1));  // the rest of it unwritten
  grande.close();
  EXPECT_EQ(ErrorOf([&] { lida.LerRetorno(); }),
            QStringLiteral("O arquivo %1 tem 33554433 bytes: o limite de um arquivo de retorno é de 32 MB")
                .arg(lida.NomeArquivo));
  EXPECT_EQ(lida.Titulos.Count(), 0);
  QFile::remove(lida.NomeArquivo);
}

TEST_F(Return, LineEndsOfAnyKindReadTheSame) {
  const QStringList lines = Return400(Itau400(), Remessa(QStringLiteral("341"), laCNAB400, 3),
                                      {QStringLiteral("02"), QStringLiteral("06"), QStringLiteral("09")});
  QByteArray mixed;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int i = 0; i < lines.size(); ++i) mixed += lines[i].toLatin1() + ends[i % 3];
  QByteArray noFinal = Bytes(lines);
  noFinal.chop(2);
  for (const QByteArray& bytes : {Bytes(lines), Bytes(lines, "\n"), Bytes(lines, "\r"), mixed, noFinal}) {
    TcbCobranca lida;
    ASSERT_TRUE(Read(lida, bytes));
    ASSERT_EQ(lida.Titulos.Count(), 3);
    EXPECT_EQ(lida.Titulos[2].TipoOcorrencia, toRetornoBaixado);
  }
}

TEST_F(Return, Cnab400ReaderRules) {
  const QStringList remessa = Remessa(QStringLiteral("341"), laCNAB400, 1);
  const QStringList base = Return400(Itau400(), remessa, {QStringLiteral("02")});
  const auto changed = [&](int line, int position, const QString& text) {
    QStringList lines = base;
    lines[line].replace(position - 1, text.size(), text);
    return lines;
  };
  TcbCobranca c;
  c.NomeArquivo = QStringLiteral("ret.txt");

  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(0, 95, QStringLiteral("150370"))));
  EXPECT_EQ(c.DataArquivo.date(), QDate(1970, 3, 15));
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(0, 95, QStringLiteral("150369"))));
  EXPECT_EQ(c.DataArquivo.date(), QDate(2069, 3, 15));

  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(1, 174, QStringLiteral("  "))));
  EXPECT_EQ(c.Titulos[0].EspecieDocumento, edOutros);
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(1, 174, QStringLiteral("09"))));
  EXPECT_EQ(c.Titulos[0].EspecieDocumento, edLetraCambio);
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(1, 296, QStringLiteral("000000"))));
  EXPECT_FALSE(c.Titulos[0].DataCredito.isValid());
  // the fields read trimmed take blanks around their digits
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(1, 280, QStringLiteral("   12345     "))));
  EXPECT_EQ(c.Titulos[0].ValorOutrosCreditos, Currency::FromCents(12345));
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(0, 109, QStringLiteral(" 42  "))));
  EXPECT_EQ(c.NumeroArquivo, 42);
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, changed(1, 174, QStringLiteral(" 9"))));
  EXPECT_EQ(c.Titulos[0].EspecieDocumento, edLetraCambio);

  // the only detail is the last line, taken as the trailer
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, base.mid(0, 2)));
  EXPECT_EQ(c.Titulos.Count(), 0);
  // lines that are not details are skipped
  QStringList others = base;
  others.insert(1, QStringLiteral("2") + Blank(399));
  others.insert(1, QString());
  ASSERT_TRUE(LerRetornoCNAB400(Itau400(), c, others));
  EXPECT_EQ(c.Titulos.Count(), 1);

  EXPECT_EQ(ErrorOf([&] { LerRetornoCNAB400(Indusval400(), c, base); }),
            QStringLiteral("Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"));
  EXPECT_EQ(ErrorOf([&] { LerRetornoCNAB400(Itau400(), c, changed(0, 3, QStringLiteral("REMESSA"))); }),
            QStringLiteral("ret.txt não é um arquivo de retorno de cobrança"));
  EXPECT_EQ(ErrorOf([&] { LerRetornoCNAB400(Itau400(), c, {}); }),
            QStringLiteral("O retorno está vazio. Não há dados para processar"));

  QStringList short399 = Return400(Caixa400(), Remessa(QStringLiteral("104"), laCNAB400, 1), {QStringLiteral("001")});
  short399[0].chop(1);
  EXPECT_EQ(ErrorOf([&] { LerRetornoCNAB400(Caixa400(), c, short399); }),
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
  EXPECT_EQ(c.LayoutArquivo, laOutro);
  QStringList long300 = short399;
  long300[0] = QString(300, QLatin1Char('0'));
  EXPECT_EQ(ErrorOf([&] { LerRetorno104(c, long300); }), QStringLiteral("Tamanho de registro inválido: 300"));
  EXPECT_EQ(c.LayoutArquivo, laOutro);
}

TEST_F(Return, BadFieldStopsTheReadingKeepingTheTitlesBefore) {
  QStringList lines = Return400(Itau400(), Remessa(QStringLiteral("341"), laCNAB400, 3),
                                {QStringLiteral("02"), QStringLiteral("06"), QStringLiteral("09")});
  const struct {
    int line;
    int position;
    const char* text;
    const char* error;
  } cases[] = {
      {2, 153, "00000001234X5", "Linha 3, campo valor (posições 153 a 165): \"00000001234X5\" não é um número válido"},
      {2, 153, "             ", "Linha 3, campo valor (posições 153 a 165): \"             \" não é um número válido"},
      {2, 296, "310226", "Linha 3, campo dataCredito (posições 296 a 301): \"310226\" não é uma data válida"},
      {2, 109, "0A", "Linha 3, campo ocorrencia (posições 109 a 110): \"0A\" não é um número válido"},
      // a tab (read as a blank) or a blank inside a number that is not trimmed
      {2, 153, "000000000400\t", "Linha 3, campo valor (posições 153 a 165): \"000000000400 \" não é um número válido"},
      {2, 153, " 000000000400", "Linha 3, campo valor (posições 153 a 165): \" 000000000400\" não é um número válido"},
      {2, 109, "0\t", "Linha 3, campo ocorrencia (posições 109 a 110): \"0 \" não é um número válido"},
      {2, 176, "000000000250 ",
       "Linha 3, campo despesaCobranca (posições 176 a 188): \"000000000250 \" não é um número válido"},
      {2, 296, "16042 ", "Linha 3, campo dataCredito (posições 296 a 301): \"16042 \" não é um número válido"},
      {2, 400, "0X", "Linha 3: registro detalhe de retorno CNAB400 341/653 com 401 caracteres, esperados 400"},
  };
  for (const auto& c : cases) {
    QStringList bad = lines;
    bad[c.line].replace(c.position - 1, int(strlen(c.text)), QString::fromLatin1(c.text));
    TcbCobranca lida;
    EXPECT_EQ(ErrorOf([&] { Read(lida, Bytes(bad)); }), QString::fromUtf8(c.error));
    EXPECT_EQ(lida.Titulos.Count(), 1);
  }
  QStringList shortLine = lines;
  shortLine[2] = shortLine[2].left(100);
  TcbCobranca lida;
  EXPECT_EQ(ErrorOf([&] { Read(lida, Bytes(shortLine)); }),
            QStringLiteral("Linha 3: registro detalhe de retorno CNAB400 341/653 com 100 caracteres, esperados 400"));
}

TEST_F(Return, LinesThatLostOrGainedTrailingBlanksReadAsTheirRecord) {
  const QStringList r400 =
      Return400(Itau400(), Remessa(QStringLiteral("341"), laCNAB400, 2), {QStringLiteral("02"), QStringLiteral("06")});
  const QStringList r240 =
      Return240(Remessa(QStringLiteral("104"), laCNAB240, 2), {QStringLiteral("02"), QStringLiteral("06")});
  const auto rightTrimmed = [](QString line) {
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
  };
  TcbCobranca expected400, expected240;
  ASSERT_TRUE(Read(expected400, Bytes(r400)));
  ASSERT_TRUE(Read(expected240, Bytes(r240)));

  const struct {
    const char* what;
    QStringList lines;
    const TcbCobranca& expected;
  } same[] = {
      {"CNAB 240 segments without their trailing blanks",
       [&] {
         QStringList l = r240;
         for (int i = 2; i < l.size() - 2; ++i) l[i] = rightTrimmed(l[i]);
         return l;
       }(),
       expected240},
      {"CNAB 400 details with blanks added",
       [&] {
         QStringList l = r400;
         l[1] += Blank(3);
         l[2] += Blank(1);
         return l;
       }(),
       expected400},
      {"CNAB 400 detail cut after the payer's name",
       [&] {
         QStringList l = r400;
         l[2] = l[2].left(354);
         return l;
       }(),
       expected400},
  };
  for (const auto& c : same) {
    SCOPED_TRACE(c.what);
    TcbCobranca lida;
    ASSERT_EQ(ErrorOf([&] { Read(lida, Bytes(c.lines)); }), QStringLiteral("(no error)"));
    ASSERT_EQ(lida.Titulos.Count(), c.expected.Titulos.Count());
    for (int i = 0; i < lida.Titulos.Count(); ++i) {
      EXPECT_EQ(lida.Titulos[i].NossoNumero, c.expected.Titulos[i].NossoNumero);
      EXPECT_EQ(lida.Titulos[i].Sacado.Nome, c.expected.Titulos[i].Sacado.Nome);
      EXPECT_EQ(lida.Titulos[i].DataCredito, c.expected.Titulos[i].DataCredito);
      EXPECT_EQ(lida.Titulos[i].TipoOcorrencia, c.expected.Titulos[i].TipoOcorrencia);
    }
  }

  // missing positions of a number or a date, or an excess that is not blank, stay errors
  QStringList cut = r400;
  cut[2] = cut[2].left(298);
  QStringList longer = r400;
  longer[2] += QStringLiteral("  7");
  TcbCobranca lida;
  EXPECT_EQ(ErrorOf([&] { Read(lida, Bytes(cut)); }),
            QStringLiteral("Linha 3: registro detalhe de retorno CNAB400 341/653 com 298 caracteres, esperados 400"));
  EXPECT_EQ(ErrorOf([&] { Read(lida, Bytes(longer)); }),
            QStringLiteral("Linha 3: registro detalhe de retorno CNAB400 341/653 com 403 caracteres, esperados 400"));
}

TEST_F(Return, TabInATextFieldReadsAsABlank) {
  QStringList lines = Return400(Itau400(), Remessa(QStringLiteral("341"), laCNAB400, 1), {QStringLiteral("02")});
  lines[1].replace(324, 5, QStringLiteral("ANA\tB"));
  TcbCobranca lida;
  ASSERT_EQ(ErrorOf([&] { Read(lida, Bytes(lines)); }), QStringLiteral("(no error)"));
  ASSERT_EQ(lida.Titulos.Count(), 1);
  EXPECT_TRUE(lida.Titulos[0].Sacado.Nome.startsWith(QStringLiteral("ANA B")))
      << lida.Titulos[0].Sacado.Nome.toStdString();
}

TEST_F(Return, Cnab240TitlesNeverCarryTheValuesOfTheTitleBefore) {
  const QStringList remessa = Remessa(QStringLiteral("104"), laCNAB240, 3);
  QStringList lines = Return240(remessa, {QStringLiteral("06"), QStringLiteral("06"), QStringLiteral("06")});
  // title 2 (with interest) keeps its T but loses its U; title 3 then follows an unknown
  // segment and an orphan U
  const QString u2 = lines[5];
  lines.removeAt(5);
  QString other = u2;
  other[13] = QLatin1Char('Y');
  lines.insert(5, other);
  lines.insert(6, u2);
  TcbCobranca lida;
  ASSERT_TRUE(Read(lida, Bytes(lines)));
  ASSERT_EQ(lida.Titulos.Count(), 3);
  EXPECT_EQ(lida.Titulos[0].DataCredito, QDate(2026, 4, 16));
  EXPECT_FALSE(lida.Titulos[1].DataCredito.isValid());
  EXPECT_EQ(lida.Titulos[1].ValorMoraJuros, Currency());
  EXPECT_EQ(lida.Titulos[2].NossoNumero, QStringLiteral("0000001236"));
  EXPECT_EQ(lida.Titulos[2].ValorDesconto, Currency::FromCents(500));

  // a T segment right before the trailers has no U to read
  QStringList tOnly = Return240(remessa, {QStringLiteral("02")});
  tOnly.removeAt(3);
  ASSERT_TRUE(Read(lida, Bytes(tOnly)));
  EXPECT_EQ(lida.Titulos.Count(), 1);

  QStringList noBatch = lines;
  noBatch[1].replace(8, 3, QStringLiteral("R01"));
  EXPECT_EQ(ErrorOf([&] { Read(lida, Bytes(noBatch)); }), QStringLiteral("Este não é um lote de retorno de cobrança"));
}

}  // namespace
