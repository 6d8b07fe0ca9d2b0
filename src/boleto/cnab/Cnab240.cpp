// CNAB 240 of bank 104, and the published routines of the bank that choose the layout.

#include "CnabLayouts.h"
#include "CnabSources.h"

namespace cnab {

namespace {

FieldValue InscricaoCedente(const WriteContext& c) {
  return CodigoInscricao(c.titulo.Cedente.TipoInscricao, "1", "2", "3");
}

// Check digit of agency and account together.
FieldValue DigitoAgenciaConta(const WriteContext& c) {
  return DigitoModulo11(FormatarCampo(CONTA.CodigoAgencia, 5) + FormatarCampo(CONTA.NumeroConta, 12), 9, false);
}

QString Emissao(const TcbTitulo& titulo) {
  switch (titulo.EmissaoBoleto) {
    case ebBancoEmite:
      return QStringLiteral("11");
    case ebClienteEmite:
      return QStringLiteral("22");
    case ebBancoReemite:
      return QStringLiteral("41");
    case ebBancoNaoReemite:
      return QStringLiteral("52");
  }
  throw SlipError(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso "
                                 "número: %1 / Seu número: %2")
                      .arg(titulo.NossoNumero, titulo.SeuNumero));
}

bool Later(const QDate& date, const QDate& vencimento) {
  return date.isValid() && vencimento.isValid() && date > vencimento;
}

bool ComJuros(const TcbTitulo& t) { return t.ValorMoraJuros > Currency(); }
bool ComDesconto(const TcbTitulo& t) { return t.ValorDesconto > Currency(); }

const std::vector<CodeRow<TEspecieDocumento>> kEspecies240 = {
    {edCheque, "01"},
    {edDuplicataMercantil, "02"},
    {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"},
    {edDuplicataServicoIndicacao, "05"},
    {edDuplicataRural, "06"},
    {edLetraCambio, "07"},
    {edNotaCreditoComercial, "08"},
    {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"},
    {edNotaCreditoRural, "11"},
    {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"},
    {edTriplicataMercantil, "14"},
    {edTriplicataServico, "15"},
    {edNotaSeguro, "16"},
    {edRecibo, "17"},
    {edFatura, "18"},
    {edNotaDebito, "19"},
    {edApoliceSeguro, "20"},
    {edMensalidadeEscolar, "21"},
    {edParcelaConsorcio, "22"},
};

const std::vector<CodeRow<TTipoOcorrencia>> kMovimentos240 = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "31"},
    {toRemessaAlterarNomeEnderecoSacado, "31"},
};

// Service fields opening every record of the batch.
std::vector<Field> Lote(const char* tipo) {
  return {Lit("banco", 1, 3, "104"), Lit("lote", 4, 4, "0001"), Lit("tipoRegistro", 8, 1, tipo)};
}

std::vector<Field> Segmento(const char* segmento, FieldSource numero) {
  std::vector<Field> fields = Lote("3");
  fields.push_back(N("numeroRegistro", 9, 5, numero));
  fields.push_back(Lit("segmento", 14, 1, segmento));
  fields.push_back(Blanks(15, 1));
  fields.push_back(N("movimento", 16, 2, FROM(c.ocorrencia)));
  return fields;
}

// Agency, account and their digits, starting at a position.
std::vector<Field> Conta(int start) {
  return {N("agencia", start, 5, FROM(CONTA.CodigoAgencia)),
          N("digitoAgencia", start + 5, 1, FROM(CONTA.DigitoAgencia)),
          N("conta", start + 6, 12, FROM(CONTA.NumeroConta)), N("digitoConta", start + 18, 1, FROM(CONTA.DigitoConta)),
          N("digitoAgenciaConta", start + 19, 1, DigitoAgenciaConta)};
}

const RecordLayout kFileHeader(
    "header de arquivo CNAB240", 240,
    {
        {Lit("banco", 1, 3, "104"), Lit("lote", 4, 4, "0000"), Lit("tipoRegistro", 8, 1, "0"), Blanks(9, 9),
         N("tipoInscricao", 18, 1, InscricaoCedente), N("cpfCnpj", 19, 14, FROM(c.titulo.Cedente.NumeroCPFCGC)),
         N("codigoCedente", 33, 16, FROM(c.titulo.Cedente.CodigoCedente)), Blanks(49, 4)},
        Conta(53),
        {A("nomeCedente", 73, 30, FROM(c.titulo.Cedente.Nome)), Lit("nomeBanco", 103, 30, "CAIXA ECONOMICA FEDERAL"),
         Blanks(133, 10), Lit("remessaRetorno", 143, 1, "1"),
         Of("data", 144, 8, Picture::Date8, '0', FROM(c.cobranca.DataArquivo)),
         Of("hora", 152, 6, Picture::Time6, '0', FROM(c.cobranca.DataArquivo)),
         N("numeroArquivo", 158, 6, FROM(QString::number(c.cobranca.NumeroArquivo))), Lit("versao", 164, 3, "030"),
         Lit("densidade", 167, 5, "00000"), Blanks(172, 20),
         A("usoEmpresa", 192, 20,
           FROM(c.cobranca.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString())),
         Blanks(212, 29)},
    });

const RecordLayout kBatchHeader(
    "header de lote CNAB240", 240,
    {
        Lote("1"),
        {Lit("operacao", 9, 1, "R"), Lit("servico", 10, 2, "01"), Lit("zeros", 12, 2, "00"),
         Lit("versao", 14, 3, "020"), Blanks(17, 1), N("tipoInscricao", 18, 1, InscricaoCedente),
         N("cpfCnpj", 19, 15, FROM(c.titulo.Cedente.NumeroCPFCGC)),
         N("codigoCedente", 34, 16, FROM(c.titulo.Cedente.CodigoCedente)), Blanks(50, 4)},
        Conta(54),
        {A("nomeCedente", 74, 30, FROM(c.titulo.Cedente.Nome)), Blanks(104, 80),
         N("numeroArquivo", 184, 8, FROM(QString::number(c.cobranca.NumeroArquivo))),
         Of("data", 192, 8, Picture::Date8, '0', FROM(c.cobranca.DataArquivo)), Blanks(200, 41)},
    });

const RecordLayout kSegmentP(
    "segmento P CNAB240", 240,
    {
        Segmento("P", FROM(QString::number(2 * c.indice + 1))),
        Conta(18),
        {Blanks(38, 9),
         N("nossoNumero", 47, 11, FROM(c.titulo.NossoNumero)),
         Lit("carteira", 58, 3, "111"),
         N("emissao", 61, 2, FROM(Emissao(c.titulo))),
         N("seuNumero", 63, 11, FROM(c.titulo.SeuNumero)),
         Blanks(74, 4),
         Of("vencimento", 78, 8, Picture::Date8, '0', FROM(c.titulo.DataVencimento)),
         Of("valor", 86, 15, Picture::Amount, '0', FROM(c.titulo.ValorDocumento)),
         Lit("agenciaCobradora", 101, 5, "00000"),
         Blanks(106, 1),
         N("especie", 107, 2, FROM(CodeFor(kEspecies240, c.titulo.EspecieDocumento, "99"))),
         A("aceite", 109, 1, FROM(QString::fromLatin1(c.titulo.AceiteDocumento == adSim ? "A" : "N"))),
         Of("dataDocumento", 110, 8, Picture::Date8, '0', FROM(c.titulo.DataDocumento)),
         N("codigoJuros", 118, 1, FROM(QString::fromLatin1(ComJuros(c.titulo) ? "1" : "4"))),
         Of("dataJuros", 119, 8, Picture::Date8, '0', FROM(ComJuros(c.titulo) ? c.titulo.DataMoraJuros : QDate())),
         Of("juros", 127, 15, Picture::Amount, '0', FROM(ComJuros(c.titulo) ? c.titulo.ValorMoraJuros : Currency())),
         N("codigoDesconto", 142, 1, FROM(QString::fromLatin1(ComDesconto(c.titulo) ? "1" : "0"))),
         Of("dataDesconto", 143, 8, Picture::Date8, '0', FROM(ComDesconto(c.titulo) ? c.titulo.DataDesconto : QDate())),
         Of("desconto", 151, 15, Picture::Amount, '0',
            FROM(ComDesconto(c.titulo) ? c.titulo.ValorDesconto : Currency())),
         Of("iof", 166, 15, Picture::Amount, '0', FROM(c.titulo.ValorIOF)),
         Of("abatimento", 181, 15, Picture::Amount, '0', FROM(c.titulo.ValorAbatimento)),
         A("usoEmpresa", 196, 25, FROM(c.titulo.SeuNumero)),
         N("codigoProtesto", 221, 1,
           FROM(QString::fromLatin1(Later(c.titulo.DataProtesto, c.titulo.DataVencimento) ? "1" : "3"))),
         N("diasProtesto", 222, 2,
           FROM(Later(c.titulo.DataProtesto, c.titulo.DataVencimento)
                    ? QString::number(c.titulo.DataVencimento.daysTo(c.titulo.DataProtesto))
                    : QString())),
         N("codigoBaixa", 224, 1,
           FROM(QString::fromLatin1(Later(c.titulo.DataBaixa, c.titulo.DataVencimento) ? "1" : "2"))),
         N("diasBaixa", 225, 3,
           FROM(Later(c.titulo.DataBaixa, c.titulo.DataVencimento)
                    ? QString::number(c.titulo.DataVencimento.daysTo(c.titulo.DataBaixa))
                    : QString())),
         Lit("moeda", 228, 2, "09"),
         Blanks(230, 11)},
    });

const RecordLayout kSegmentQ("segmento Q CNAB240", 240,
                             {
                                 Segmento("Q", FROM(QString::number(2 * c.indice + 2))),
                                 {N("tipoInscricaoSacado", 18, 1,
                                    FROM(CodigoInscricao(c.titulo.Sacado.TipoInscricao, "1", "2", "9"))),
                                  N("cpfCnpjSacado", 19, 15, FROM(c.titulo.Sacado.NumeroCPFCGC)),
                                  A("nomeSacado", 34, 40, FROM(c.titulo.Sacado.Nome)),
                                  A("logradouro", 74, 40, FROM(Logradouro(c.titulo.Sacado.Endereco))),
                                  A("bairro", 114, 15, FROM(c.titulo.Sacado.Endereco.Bairro)),
                                  Of("cep", 129, 8, Picture::Text, '0', FROM(c.titulo.Sacado.Endereco.CEP.Text())),
                                  A("cidade", 137, 15, FROM(c.titulo.Sacado.Endereco.Cidade)),
                                  Of("uf", 152, 2, Picture::Number, ' ', FROM(c.titulo.Sacado.Endereco.Estado.Text())),
                                  Lit("tipoInscricaoAvalista", 154, 1, "0"), Zeros(155, 15), Blanks(170, 71)},
                             });

const RecordLayout kBatchTrailer("trailer de lote CNAB240", 240,
                                 {
                                     Lote("5"),
                                     {Blanks(9, 9), N("registros", 18, 6, FROM(QString::number(2 * c.indice + 2))),
                                      Zeros(24, 23), Blanks(47, 23), Zeros(70, 23), Blanks(93, 148)},
                                 });

const RecordLayout kFileTrailer("trailer de arquivo CNAB240", 240,
                                {
                                    {Lit("banco", 1, 3, "104"), Lit("lote", 4, 4, "9999"),
                                     Lit("tipoRegistro", 8, 1, "9"), Blanks(9, 9), Lit("lotes", 18, 6, "000001"),
                                     N("registros", 24, 6, FROM(QString::number(2 * c.indice + 4))), Blanks(30, 211)},
                                });

// --- return ---------------------------------------------------------------------------------

const ReadLayout kRetornoFileHeader{
    "header de arquivo de retorno CNAB240",
    240,
    {
        {"banco", 1, 3, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.Banco.SetCodigo(v.text))},
        {"tipoInscricao", 18, 1, Conversion::Text,
         INTO(c.titulo.Cedente.TipoInscricao = InscricaoLida(v.text, "1", "2"))},
        {"cpfCnpj", 19, 14, Conversion::Text, INTO(c.titulo.Cedente.NumeroCPFCGC = v.text)},
        {"codigoCedente", 33, 16, Conversion::Text, INTO(c.titulo.Cedente.CodigoCedente = v.text)},
        {"agencia", 53, 5, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.CodigoAgencia = v.text)},
        {"digitoAgencia", 58, 1, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.DigitoAgencia = v.text)},
        {"conta", 59, 12, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.NumeroConta = v.text)},
        {"digitoConta", 71, 1, Conversion::Text, INTO(c.titulo.Cedente.ContaBancaria.DigitoConta = v.text)},
        {"nomeCedente", 73, 30, Conversion::Trimmed, INTO(c.titulo.Cedente.Nome = v.text)},
    }};

const ReadLayout kRetornoBatchHeader{
    "header de lote de retorno CNAB240",
    240,
    {
        {"numeroArquivo", 184, 8, Conversion::TrimmedInteger, INTO(c.cobranca.NumeroArquivo = int(v.number))},
        {"data", 192, 8, Conversion::Date8,
         INTO(c.cobranca.DataArquivo = v.date.isValid() ? QDateTime(v.date, QTime(0, 0)) : QDateTime())},
    }};

TTipoOcorrencia Ocorrencia240(qint64 code) {
  return OccurrenceOf({{2, 2, toRetornoRegistroConfirmado},
                       {3, 3, toRetornoRegistroRecusado},
                       {30, 30, toRetornoRegistroRecusado},
                       {6, 6, toRetornoLiquidado},
                       {17, 17, toRetornoLiquidado},
                       {9, 9, toRetornoBaixado},
                       {12, 12, toRetornoRecebimentoInstrucaoConcederAbatimento},
                       {13, 13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
                       {14, 14, toRetornoRecebimentoInstrucaoAlterarVencimento},
                       {19, 19, toRetornoRecebimentoInstrucaoProtestar},
                       {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
                       {23, 23, toRetornoEncaminhadoACartorio},
                       {24, 24, toRetornoRetiradoDeCartorio},
                       {25, 25, toRetornoProtestado},
                       {26, 26, toRetornoComandoRecusado},
                       {27, 27, toRetornoRecebimentoInstrucaoAlterarDados},
                       {28, 28, toRetornoDebitoTarifas},
                       {36, 36, toRetornoRecebimentoInstrucaoConcederDesconto},
                       {37, 37, toRetornoRecebimentoInstrucaoCancelarDesconto},
                       {43, 43, toRetornoProtestoOuSustacaoEstornado},
                       {44, 44, toRetornoBaixaOuLiquidacaoEstornada},
                       {45, 45, toRetornoDadosAlterados}},
                      code);
}

const ReadLayout kSegmentT{
    "segmento T de retorno CNAB240",
    240,
    {
        {"movimento", 16, 2, Conversion::Integer, INTO(c.titulo.TipoOcorrencia = Ocorrencia240(v.number))},
        {"nossoNumero", 47, 10, Conversion::Text, INTO(c.titulo.NossoNumero = v.text)},
        {"seuNumero", 59, 11, Conversion::Text, INTO(c.titulo.SeuNumero = v.text)},
        {"vencimento", 74, 8, Conversion::Date8, INTO(c.titulo.DataVencimento = v.date)},
        {"valor", 82, 15, Conversion::Cents, INTO(c.titulo.ValorDocumento = Currency::FromCents(v.number))},
        {"tipoInscricaoSacado", 133, 1, Conversion::Text,
         INTO(c.titulo.Sacado.TipoInscricao = InscricaoLida(v.text, "1", "2"))},
        {"cpfCnpjSacado", 134, 15, Conversion::Text, INTO(c.titulo.Sacado.NumeroCPFCGC = v.text)},
        {"nomeSacado", 149, 40, Conversion::Trimmed, INTO(c.titulo.Sacado.Nome = v.text)},
        {"despesaCobranca", 199, 15, Conversion::Cents,
         INTO(c.titulo.ValorDespesaCobranca = Currency::FromCents(v.number))},
        {"motivoRejeicao", 214, 10, Conversion::Text, INTO(c.titulo.MotivoRejeicaoComando = v.text)},
    }};

const ReadLayout kSegmentU{
    "segmento U de retorno CNAB240",
    240,
    {
        {"juros", 18, 15, Conversion::Cents, INTO(c.titulo.ValorMoraJuros = Currency::FromCents(v.number))},
        {"desconto", 33, 15, Conversion::Cents, INTO(c.titulo.ValorDesconto = Currency::FromCents(v.number))},
        {"abatimento", 48, 15, Conversion::Cents, INTO(c.titulo.ValorAbatimento = Currency::FromCents(v.number))},
        {"iof", 63, 15, Conversion::Cents, INTO(c.titulo.ValorIOF = Currency::FromCents(v.number))},
        {"outrasDespesas", 108, 15, Conversion::TrimmedCents,
         INTO(c.titulo.ValorOutrasDespesas = Currency::FromCents(v.number))},
        {"outrosCreditos", 123, 15, Conversion::TrimmedCents,
         INTO(c.titulo.ValorOutrosCreditos = Currency::FromCents(v.number))},
        {"dataCredito", 146, 8, Conversion::Date8, INTO(c.titulo.DataCredito = v.date)},
    }};

void ChecarBanco(const TcbTitulo& titulo) {
  if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != Caixa().codigo)
    throw SlipError(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                        .arg(titulo.NossoNumero, Caixa().codigo, Caixa().nome));
}

}  // namespace

const BankProfile& Caixa() {
  static const BankProfile profile{QStringLiteral("104"), QStringLiteral("Caixa Econ. Federal"),
                                   QStringLiteral("CAIXA ECONOMICA FEDERAL")};
  return profile;
}

const Cnab240Layouts& Caixa240() {
  static const Cnab240Layouts layouts{kFileHeader,  kBatchHeader,       kSegmentP,           kSegmentQ, kBatchTrailer,
                                      kFileTrailer, kRetornoFileHeader, kRetornoBatchHeader, kSegmentT, kSegmentU};
  return layouts;
}

bool GerarRemessaCNAB240(TcbCobranca& ACobranca, QStringList& Remessa) {
  Remessa.clear();
  if (ACobranca.Titulos.Count() == 0) throw SlipError(QStringLiteral("Não há títulos para gerar remessa"));
  const TcbTitulo& primeiro = ACobranca.Titulos[0];
  ChecarBanco(primeiro);
  const BankProfile& banco = Caixa();
  QStringList linhas;
  linhas << WriteRecord(kFileHeader, {ACobranca, primeiro, banco, 0, {}})
         << WriteRecord(kBatchHeader, {ACobranca, primeiro, banco, 0, {}});
  for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
    const TcbTitulo& titulo = ACobranca.Titulos[i];
    ChecarBanco(titulo);
    const QString movimento = CodeFor(kMovimentos240, titulo.TipoOcorrencia, nullptr);
    if (movimento.isEmpty()) throw InvalidOccurrence(titulo);
    const WriteContext context{ACobranca, titulo, banco, i, movimento};
    linhas << WriteRecord(kSegmentP, context) << WriteRecord(kSegmentQ, context);
  }
  const WriteContext fim{ACobranca, primeiro, banco, ACobranca.Titulos.Count(), {}};
  linhas << WriteRecord(kBatchTrailer, fim) << WriteRecord(kFileTrailer, fim);
  Remessa = linhas;
  return true;
}

bool LerRetornoCNAB240(TcbCobranca& ACobranca, const QStringList& Retorno) {
  ACobranca.Titulos.Clear();
  if (Retorno.isEmpty()) throw SlipError(EmptyReturn());
  const QString& header = Retorno.first();
  if (header.size() != 240) {
    ACobranca.LayoutArquivo = laOutro;
    throw SlipError(
        QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(header.size()));
  }
  ACobranca.LayoutArquivo = laCNAB240;
  if (Slice(header, 143, 1) != QLatin1String("2"))
    throw SlipError(ACobranca.NomeArquivo +
                    QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
  if (Slice(header, 1, 3) != Caixa().codigo)
    throw SlipError(
        QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Caixa().codigo, Caixa().nome));
  if (Slice(header, 8, 1) != QLatin1String("0"))
    throw SlipError(
        QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno "
                       "de cobrança com layout CNAB240"));

  TcbTitulo modelo;
  ReadContext headerContext{ACobranca, modelo, 1};
  ReadRecord(kRetornoFileHeader, header, headerContext);
  if (Retorno.size() < 2 || Slice(Retorno.at(1), 9, 3) != QLatin1String("T01"))
    throw SlipError(QStringLiteral("Este não é um lote de retorno de cobrança"));
  ReadContext batchContext{ACobranca, modelo, 2};
  ReadRecord(kRetornoBatchHeader, Retorno.at(1), batchContext);

  // Each title starts from the file header's fields: a T without its U does not take the
  // previous title's U values; a U without its T, and any other record, is skipped.
  const int fim = int(Retorno.size()) - 2;  // batch and file trailers
  int i = 2;
  while (i < fim) {
    if (Slice(Retorno.at(i), 14, 1) != QLatin1String("T")) {
      ++i;
      continue;
    }
    TcbTitulo titulo;
    titulo.Assign(modelo);
    ReadContext t{ACobranca, titulo, i + 1};
    ReadRecord(kSegmentT, Retorno.at(i), t);
    ++i;
    if (i < fim && Slice(Retorno.at(i), 14, 1) == QLatin1String("U")) {
      ReadContext u{ACobranca, titulo, i + 1};
      ReadRecord(kSegmentU, Retorno.at(i), u);
      ++i;
    }
    ACobranca.Titulos.Add(titulo);
  }
  return true;
}

bool GerarRemessa104(TcbCobranca& ACobranca, QStringList& Remessa) {
  switch (ACobranca.LayoutArquivo) {
    case laCNAB240:
      return GerarRemessaCNAB240(ACobranca, Remessa);
    case laCNAB400:
      return GerarRemessaCNAB400(Caixa400(), ACobranca, Remessa);
    default:
      ACobranca.LastFileMessage =
          QStringLiteral("O layout do arquivo remessa do banco %1 deve ser CNAB240 ou CNAB400").arg(Caixa().codigo);
      return false;
  }
}

bool LerRetorno104(TcbCobranca& ACobranca, const QStringList& Retorno) {
  ACobranca.Titulos.Clear();
  if (Retorno.isEmpty()) throw SlipError(EmptyReturn());
  const qsizetype tamanho = Retorno.first().size();
  if (tamanho == 240) {
    ACobranca.LayoutArquivo = laCNAB240;
    return LerRetornoCNAB240(ACobranca, Retorno);
  }
  if (tamanho == 400) {
    ACobranca.LayoutArquivo = laCNAB400;
    return LerRetornoCNAB400(Caixa400(), ACobranca, Retorno);
  }
  ACobranca.LayoutArquivo = laOutro;
  throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

}  // namespace cnab
