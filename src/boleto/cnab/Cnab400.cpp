// CNAB 400 of banks 341 and 653, and of bank 104, which shares most fields of the layout.

#include "CnabLayouts.h"
#include "CnabSources.h"

namespace cnab {

namespace {

// --- remittance: fields shared by every CNAB 400 bank ------------------------------------

const std::vector<Field> kHeaderStart = {
    Lit("identificacao", 1, 11, "01REMESSA01"),
    Lit("servico", 12, 15, "COBRANCA"),
    N("agencia", 27, 4, FROM(CONTA.CodigoAgencia)),
};

const std::vector<Field> kHeaderBank = {
    A("nomeCedente", 47, 30, FROM(c.titulo.Cedente.Nome)),
    N("banco", 77, 3, FROM(CONTA.Banco.Codigo())),
    A("nomeBanco", 80, 15, FROM(c.banco.nomeArquivo)),
    Of("dataArquivo", 95, 6, Picture::Date6, '0', FROM(c.cobranca.DataArquivo)),
};

const Field kSequence = N("sequencial", 395, 6, FROM(QString::number(c.indice + 2)));

const std::vector<Field> kDetailIssuer = {
    Lit("tipoRegistro", 1, 1, "1"),
    N("tipoInscricaoCedente", 2, 2, FROM(CodigoInscricao(c.titulo.Cedente.TipoInscricao, "01", "02", "03"))),
    N("cpfCnpjCedente", 4, 14, FROM(c.titulo.Cedente.NumeroCPFCGC)),
    N("agencia", 18, 4, FROM(CONTA.CodigoAgencia)),
};

const Field kSeuNumero = A("seuNumero", 38, 25, FROM(c.titulo.SeuNumero));
const Field kOcorrencia = N("ocorrencia", 109, 2, FROM(c.ocorrencia));

const std::vector<Field> kDetailTitle = {
    Of("vencimento", 121, 6, Picture::Date6, '0', FROM(c.titulo.DataVencimento)),
    Of("valor", 127, 13, Picture::Amount, '0', FROM(c.titulo.ValorDocumento)),
    N("bancoCobrador", 140, 3, FROM(CONTA.Banco.Codigo())),
    Zeros(143, 5),
};

const std::vector<Field> kDetailIssue = {
    Of("dataDocumento", 151, 6, Picture::Date6, '0', FROM(c.titulo.DataDocumento)),
    Blanks(157, 4),
};

const std::vector<Field> kPayerId = {
    N("tipoInscricaoSacado", 219, 2, FROM(CodigoInscricao(c.titulo.Sacado.TipoInscricao, "01", "02", "03"))),
    N("cpfCnpjSacado", 221, 14, FROM(c.titulo.Sacado.NumeroCPFCGC)),
};

const std::vector<Field> kPayerAddress = {
    A("logradouro", 275, 40, FROM(Logradouro(c.titulo.Sacado.Endereco))),
    A("bairro", 315, 12, FROM(c.titulo.Sacado.Endereco.Bairro)),
    Of("cep", 327, 8, Picture::Text, '0', FROM(c.titulo.Sacado.Endereco.CEP.Text())),
    A("cidade", 335, 15, FROM(c.titulo.Sacado.Endereco.Cidade)),
    Of("uf", 350, 2, Picture::Number, ' ', FROM(c.titulo.Sacado.Endereco.Estado.Text())),
};

const RecordLayout kTrailer("trailer CNAB400", 400, {{Lit("tipoRegistro", 1, 1, "9"), Blanks(2, 393), kSequence}});

// --- banks 341 and 653 ---------------------------------------------------------------------

const std::vector<CodeRow<TEspecieDocumento>> kEspecies341 = {
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edMensalidadeEscolar, "04"},
    {edRecibo, "05"},
    {edContrato, "06"},
    {edCosseguros, "07"},
    {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"},
    {edNotaDebito, "13"},
};

const RecordLayout kHeader341("header CNAB400 341/653", 400,
                              {
                                  kHeaderStart,
                                  {Lit("complemento", 31, 2, "00"), N("conta", 33, 5, FROM(CONTA.NumeroConta)),
                                   A("digitoConta", 38, 1, FROM(CONTA.DigitoConta)), Blanks(39, 8)},
                                  kHeaderBank,
                                  {Blanks(101, 294), Lit("sequencial", 395, 6, "000001")},
                              });

const RecordLayout kDetail341(
    "detalhe CNAB400 341/653", 400,
    {
        kDetailIssuer,
        {Lit("complemento", 22, 2, "00"), N("conta", 24, 5, FROM(CONTA.NumeroConta)),
         A("digitoConta", 29, 1, FROM(CONTA.DigitoConta)), Blanks(30, 8), kSeuNumero,
         N("nossoNumero", 63, 8, FROM(c.titulo.NossoNumero)), Zeros(71, 13),
         N("carteira", 84, 3, FROM(c.titulo.Carteira)), Blanks(87, 21), Lit("codigoCarteira", 108, 1, "I"), kOcorrencia,
         A("numeroDocumento", 111, 10, FROM(c.titulo.NumeroDocumento))},
        kDetailTitle,
        {N("especie", 148, 2, FROM(CodeFor(kEspecies341, c.titulo.EspecieDocumento, "99"))),
         A("aceite", 150, 1, FROM(QString::fromLatin1(c.titulo.AceiteDocumento == adSim ? "A" : "N")))},
        kDetailIssue,
        {Of("juros", 161, 13, Picture::Amount, '0', FROM(c.titulo.ValorMoraJuros)),
         Of("dataDesconto", 174, 6, Picture::Date6, '0', FROM(c.titulo.DataDesconto)),
         Of("desconto", 180, 13, Picture::Amount, '0', FROM(c.titulo.ValorDesconto)),
         Of("iof", 193, 13, Picture::Amount, '0', FROM(c.titulo.ValorIOF)),
         Of("abatimento", 206, 13, Picture::Amount, '0', FROM(c.titulo.ValorAbatimento))},
        kPayerId,
        {A("nomeSacado", 235, 30, FROM(c.titulo.Sacado.Nome)), Blanks(265, 10)},
        kPayerAddress,
        {Blanks(352, 43), kSequence},
    });

const std::vector<CodeRow<TTipoOcorrencia>> kComandos341 = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},          {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaDispensarJuros, "47"},
};

// --- bank 104 ------------------------------------------------------------------------------

const RecordLayout kHeader104(
    "header CNAB400 104", 400,
    {
        kHeaderStart,
        {N("conta", 31, 11, FROM(CONTA.NumeroConta)), A("digitoConta", 42, 1, FROM(CONTA.DigitoConta)), Blanks(43, 4)},
        kHeaderBank,
        {Blanks(101, 289), N("numeroArquivo", 390, 5, FROM(QString::number(c.cobranca.NumeroArquivo))),
         Lit("sequencial", 395, 6, "000001")},
    });

const RecordLayout kDetail104(
    "detalhe CNAB400 104", 400,
    {
        kDetailIssuer,
        {N("conta", 22, 11, FROM(CONTA.NumeroConta)), A("digitoConta", 33, 1, FROM(CONTA.DigitoConta)), Blanks(34, 2),
         Lit("complemento", 36, 2, "00"), kSeuNumero, N("nossoNumero", 63, 10, FROM(c.titulo.NossoNumero)),
         N("digitoNossoNumero", 73, 1, FROM(c.titulo.CalcularDigitoNossoNumero())), Blanks(74, 3),
         A("instrucoes", 77, 30, FROM(c.titulo.Instrucoes.join(QStringLiteral("\r\n")))),
         N("carteira", 107, 2, FROM(c.titulo.Carteira)), kOcorrencia,
         A("seuNumeroCurto", 111, 10, FROM(c.titulo.SeuNumero))},
        kDetailTitle,
        {Lit("especie", 148, 2, "09"), Lit("aceite", 150, 1, "N")},
        kDetailIssue,
        {Zeros(161, 45),
         // the rebate travels only with the command that grants it
         Of("abatimento", 206, 13, Picture::Amount, '0',
            FROM(c.titulo.TipoOcorrencia == toRemessaConcederAbatimento ? c.titulo.ValorAbatimento : Currency()))},
        kPayerId,
        {A("nomeSacado", 235, 40, FROM(c.titulo.Sacado.Nome))},
        kPayerAddress,
        {Zeros(352, 16), Blanks(368, 22), Lit("complemento", 390, 4, "0000"), Lit("indicador", 394, 1, "1"), kSequence},
    });

// The commands of the bank's CNAB 400 layout ("09" is its change of other data).
const std::vector<CodeRow<TTipoOcorrencia>> kComandos104 = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "03"}, {toRemessaCancelarAbatimento, "04"},
    {toRemessaAlterarVencimento, "05"},  {toRemessaAlterarNomeEnderecoSacado, "09"},
};

// --- return ---------------------------------------------------------------------------------

const ReadField kRetornoNome{"nomeCedente", 47, 30, Conversion::Trimmed, INTO(c.titulo.Cedente.Nome = v.text)};
const ReadField kRetornoBanco{"banco", 77, 3, Conversion::Text,
                              INTO(c.titulo.Cedente.ContaBancaria.Banco.SetCodigo(v.text))};
const ReadField kRetornoData{
    "dataArquivo", 95, 6, Conversion::Date6,
    INTO(c.cobranca.DataArquivo = v.date.isValid() ? QDateTime(v.date, QTime(0, 0)) : QDateTime())};

const ReadLayout kRetornoHeader341{
    "header de retorno CNAB400 341/653",
    400,
    {
        kRetornoNome,
        kRetornoBanco,
        kRetornoData,
        {"numeroArquivo", 109, 5, Conversion::TrimmedInteger, INTO(c.cobranca.NumeroArquivo = int(v.number))},
    }};

const ReadLayout kRetornoHeader104{
    "header de retorno CNAB400 104",
    400,
    {
        kRetornoNome,
        kRetornoBanco,
        kRetornoData,
        {"numeroArquivo", 390, 5, Conversion::TrimmedInteger, INTO(c.cobranca.NumeroArquivo = int(v.number))},
    }};

const std::vector<ReadField> kRetornoDetalhe = {
    {"tipoInscricaoCedente", 2, 2, Conversion::Text,
     INTO(c.titulo.Cedente.TipoInscricao = InscricaoLida(v.text, "01", "02"))},
    {"cpfCnpjCedente", 4, 14, Conversion::Text, INTO(c.titulo.Cedente.NumeroCPFCGC = v.text)},
    {"agencia", 18, 4, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.CodigoAgencia = v.text)},
    {"seuNumero", 38, 25, Conversion::Text, INTO(c.titulo.SeuNumero = v.text)},
    {"valor", 153, 13, Conversion::Cents, INTO(c.titulo.ValorDocumento = Currency::FromCents(v.number))},
    {"despesaCobranca", 176, 13, Conversion::Cents,
     INTO(c.titulo.ValorDespesaCobranca = Currency::FromCents(v.number))},
    {"iof", 215, 13, Conversion::Cents, INTO(c.titulo.ValorIOF = Currency::FromCents(v.number))},
    {"abatimento", 228, 13, Conversion::Cents, INTO(c.titulo.ValorAbatimento = Currency::FromCents(v.number))},
    {"desconto", 241, 13, Conversion::Cents, INTO(c.titulo.ValorDesconto = Currency::FromCents(v.number))},
    {"juros", 267, 13, Conversion::Cents, INTO(c.titulo.ValorMoraJuros = Currency::FromCents(v.number))},
    {"outrosCreditos", 280, 13, Conversion::TrimmedCents,
     INTO(c.titulo.ValorOutrosCreditos = Currency::FromCents(v.number))},
    {"nomeSacado", 325, 30, Conversion::Text, INTO(c.titulo.Sacado.Nome = v.text)},
};

TEspecieDocumento EspecieLida(qint64 code) {
  // the first kind of each code in the remittance table is the one a code reads back as
  for (const auto& row : kEspecies341)
    if (QString::fromLatin1(row.code).toInt() == code) return row.value;
  return edOutros;
}

TTipoOcorrencia Ocorrencia341(qint64 code) {
  return OccurrenceOf({{2, 2, toRetornoRegistroConfirmado},
                       {3, 3, toRetornoRegistroRecusado},
                       {6, 6, toRetornoLiquidado},
                       {8, 8, toRetornoLiquidado},
                       {9, 9, toRetornoBaixado},
                       {11, 11, toRetornoTituloEmSer},
                       {12, 12, toRetornoAbatimentoConcedido},
                       {13, 13, toRetornoAbatimentoCancelado},
                       {14, 14, toRetornoVencimentoAlterado},
                       {16, 17, toRetornoComandoRecusado},
                       {19, 19, toRetornoRecebimentoInstrucaoProtestar},
                       {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
                       {23, 23, toRetornoEncaminhadoACartorio},
                       {32, 32, toRetornoProtestado},
                       {34, 34, toRetornoDespesasProtesto},
                       {45, 45, toRetornoDespesasProtesto},
                       {35, 35, toRetornoDespesasSustacaoProtesto},
                       {46, 46, toRetornoDespesasSustacaoProtesto},
                       {26, 30, toRetornoDebitoTarifas},
                       {33, 33, toRetornoDebitoTarifas},
                       {36, 44, toRetornoDebitoTarifas},
                       {48, 48, toRetornoDebitoTarifas},
                       {51, 56, toRetornoDebitoTarifas}},
                      code);
}

TTipoOcorrencia Ocorrencia104(qint64 code) {
  return OccurrenceOf({{1, 1, toRetornoRegistroConfirmado},
                       {2, 2, toRetornoBaixado},
                       {23, 24, toRetornoBaixado},
                       {3, 3, toRetornoAbatimentoConcedido},
                       {4, 4, toRetornoAbatimentoCancelado},
                       {5, 5, toRetornoVencimentoAlterado},
                       {6, 12, toRetornoDadosAlterados},
                       {30, 30, toRetornoDadosAlterados},
                       {20, 20, toRetornoTituloEmSer},
                       {21, 22, toRetornoLiquidado},
                       {25, 25, toRetornoProtestado},
                       {26, 26, toRetornoEncaminhadoACartorio},
                       {27, 27, toRetornoProtestoSustado},
                       {28, 29, toRetornoProtestoOuSustacaoEstornado},
                       {31, 32, toRetornoDebitoTarifas},
                       {33, 33, toRetornoBaixaOuLiquidacaoEstornada},
                       {99, 99, toRetornoRegistroRecusado}},
                      code);
}

ReadLayout DetailOf(const char* name, std::vector<ReadField> own) {
  ReadLayout layout{name, 400, kRetornoDetalhe};
  layout.fields.insert(layout.fields.end(), own.begin(), own.end());
  return layout;
}

const ReadLayout kRetornoDetalhe341 = DetailOf(
    "detalhe de retorno CNAB400 341/653",
    {
        {"conta", 24, 5, Conversion::Text,
         INTO(c.titulo.Cedente.ContaBancaria.NumeroConta = v.text; c.titulo.Cedente.CodigoCedente = v.text)},
        {"digitoConta", 29, 1, Conversion::Text,
         INTO(c.titulo.Cedente.ContaBancaria.DigitoConta = v.text; c.titulo.Cedente.DigitoCodigoCedente = v.text)},
        {"nossoNumero", 63, 8, Conversion::Text, INTO(c.titulo.NossoNumero = v.text)},
        {"carteira", 83, 3, Conversion::Text, INTO(c.titulo.Carteira = v.text)},
        {"ocorrencia", 109, 2, Conversion::Integer, INTO(c.titulo.TipoOcorrencia = Ocorrencia341(v.number))},
        {"especie", 174, 2, Conversion::OptionalInteger,
         INTO(c.titulo.EspecieDocumento = v.number < 0 ? edOutros : EspecieLida(v.number))},
        {"dataCredito", 296, 6, Conversion::Date6, INTO(c.titulo.DataCredito = v.date)},
        // the payer's inscription is not in the record
        {"tipoInscricaoSacado", 0, 0, Conversion::Text, INTO(c.titulo.Sacado.TipoInscricao = tiOutro)},
    });

const ReadLayout kRetornoDetalhe104 =
    DetailOf("detalhe de retorno CNAB400 104",
             {
                 {"nossoNumero", 63, 10, Conversion::Text, INTO(c.titulo.NossoNumero = v.text)},
                 {"conta", 22, 11, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.NumeroConta = v.text)},
                 {"digitoConta", 33, 1, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.DigitoConta = v.text)},
                 {"ocorrencia", 80, 3, Conversion::Integer, INTO(c.titulo.TipoOcorrencia = Ocorrencia104(v.number))},
                 {"motivoRejeicao", 80, 3, Conversion::Text, INTO(c.titulo.MotivoRejeicaoComando = v.text)},
                 {"carteira", 107, 2, Conversion::Text, INTO(c.titulo.Carteira = v.text)},
                 {"dataCredito", 294, 6, Conversion::Date6, INTO(c.titulo.DataCredito = v.date)},
             });

const QString kNaoRetorno = QStringLiteral(" não é um arquivo de retorno de cobrança");

}  // namespace

const Cnab400Exchange& Itau400() {
  static const Cnab400Exchange exchange{
      {QStringLiteral("341"), QStringLiteral("Banco Itaú S.A."), QStringLiteral("Banco Itaú S.A.")},
      kHeader341,
      kDetail341,
      kTrailer,
      kRetornoHeader341,
      kRetornoDetalhe341,
      kComandos341,
      kNaoRetorno,
      false};
  return exchange;
}

const Cnab400Exchange& Indusval400() {
  static const Cnab400Exchange exchange{{QStringLiteral("653"), QStringLiteral("Banco Indusval S. A. - Voiter"),
                                         QStringLiteral("Banco Indusval S. A. - Voiter")},
                                        kHeader341,
                                        kDetail341,
                                        kTrailer,
                                        kRetornoHeader341,
                                        kRetornoDetalhe341,
                                        kComandos341,
                                        kNaoRetorno,
                                        false};
  return exchange;
}

const Cnab400Exchange& Caixa400() {
  static const Cnab400Exchange exchange{{Caixa().codigo, Caixa().nome, QStringLiteral("C ECON FEDERAL")},
                                        kHeader104,
                                        kDetail104,
                                        kTrailer,
                                        kRetornoHeader104,
                                        kRetornoDetalhe104,
                                        kComandos104,
                                        kNaoRetorno + QStringLiteral(" com layout CNAB400"),
                                        true};
  return exchange;
}

bool GerarRemessaCNAB400(const Cnab400Exchange& exchange, TcbCobranca& ACobranca, QStringList& Remessa) {
  Remessa.clear();
  if (ACobranca.Titulos.Count() == 0) throw SlipError(QStringLiteral("Não há títulos para gerar remessa"));
  const TcbTitulo& primeiro = ACobranca.Titulos[0];
  QStringList linhas;
  linhas << WriteRecord(exchange.header, {ACobranca, primeiro, exchange.banco, 0, {}});
  for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
    const TcbTitulo& titulo = ACobranca.Titulos[i];
    if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != exchange.banco.codigo)
      throw SlipError(
          QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(exchange.banco.codigo, exchange.banco.nome));
    const QString ocorrencia = CodeFor(exchange.ocorrencias, titulo.TipoOcorrencia, nullptr);
    if (ocorrencia.isEmpty()) throw InvalidOccurrence(titulo);
    linhas << WriteRecord(exchange.detail, {ACobranca, titulo, exchange.banco, i, ocorrencia});
  }
  linhas << WriteRecord(exchange.trailer, {ACobranca, primeiro, exchange.banco, ACobranca.Titulos.Count(), {}});
  Remessa = linhas;
  return true;
}

bool LerRetornoCNAB400(const Cnab400Exchange& exchange, TcbCobranca& ACobranca, const QStringList& Retorno) {
  ACobranca.Titulos.Clear();
  if (Retorno.isEmpty()) throw SlipError(EmptyReturn());
  const QString& header = Retorno.first();
  if (exchange.exigeTamanho) {
    if (header.size() != 400) {
      ACobranca.LayoutArquivo = laOutro;
      throw SlipError(
          QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(header.size()));
    }
    ACobranca.LayoutArquivo = laCNAB400;
  }
  if (Slice(header, 1, 19) != QLatin1String("02RETORNO01COBRANCA"))
    throw SlipError(ACobranca.NomeArquivo + exchange.naoRetorno);
  if (Slice(header, 77, 3) != exchange.banco.codigo)
    throw SlipError(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                        .arg(exchange.banco.codigo, exchange.banco.nome));

  TcbTitulo modelo;
  ReadContext headerContext{ACobranca, modelo, 1};
  ReadRecord(exchange.retornoHeader, header, headerContext);

  // the last line is the trailer
  for (int i = 1; i < Retorno.size() - 1; ++i) {
    const QString& linha = Retorno.at(i);
    if (!linha.startsWith(QLatin1Char('1'))) continue;
    TcbTitulo titulo;
    titulo.Assign(modelo);
    ReadContext context{ACobranca, titulo, i + 1};
    ReadRecord(exchange.retornoDetail, linha, context);
    ACobranca.Titulos.Add(titulo);
  }
  return true;
}

}  // namespace cnab
