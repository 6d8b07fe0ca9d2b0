#include "CollectionReport.h"

#include <QLocale>
#include <QRegularExpression>

namespace cnab {

namespace {

const std::pair<TTipoOcorrencia, const char*> kOcorrencias[] = {
    {toRemessaRegistrar, "Registrar o título no banco"},
    {toRemessaBaixar, "Baixar o título no banco"},
    {toRemessaDebitarEmConta, "Debitar em conta"},
    {toRemessaConcederAbatimento, "Conceder abatimento"},
    {toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {toRemessaConcederDesconto, "Conceder desconto"},
    {toRemessaCancelarDesconto, "Cancelar desconto"},
    {toRemessaAlterarVencimento, "Alterar vencimento"},
    {toRemessaProtestar, "Protestar o título"},
    {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {toRemessaDispensarJuros, "Dispensar juros"},
    {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {toRetornoComandoRecusado, "Comando recusado"},
    {toRetornoLiquidado, "O título foi liquidado"},
    {toRetornoBaixado, "O título foi baixado"},
    {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {toRetornoTituloEmSer, "Título em ser"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {toRetornoDescontoConcedido, "Desconto concedido"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {toRetornoDescontoCancelado, "Desconto cancelado"},
    {toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {toRetornoDadosAlterados, "Dados alterados"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {toRetornoVencimentoAlterado, "Vencimento alterado"},
    {toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {toRetornoProtestado, "Título protestado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {toRetornoProtestoSustado, "Protesto sustado"},
    {toRetornoDebitoEmConta, "Debitado em conta"},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {toRetornoJurosDispensados, "Juros dispensados"},
    {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {toRetornoDespesasProtesto, "Despesas com protesto"},
    {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {toRetornoDebitoTarifas, "Débito de tarifas"},
    {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
};

const QString kMascaraCPF = QStringLiteral("!###\\.###\\.###\\.###\\-##;0; ");
const QString kMascaraCNPJ = QStringLiteral("!##\\.###\\.###\\/####\\-##;0; ");
// Eight positions: a seven-position mask would drop the CEP's last digit.
const QString kMascaraCEP = QStringLiteral("#####\\-###;0; ");

// Blanks and control characters removed at both ends.
bool Preenchido(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() > 0x20) return true;
  return false;
}

QString Data(const QDate& data) { return QLocale().toString(data, QLocale::ShortFormat); }

// Short date, then the long time without its zone; the time is left out at midnight.
QString DataHora(const QDateTime& dataHora) {
  if (!dataHora.isValid()) return Data(dataHora.date());
  QString texto = Data(dataHora.date());
  if (dataHora.time() != QTime(0, 0)) {
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    QString formato = QLocale().timeFormat(QLocale::LongFormat);
    formato.remove(zone);
    texto += QLatin1Char(' ') + QLocale().toString(dataHora.time(), formato);
  }
  return texto;
}

void Pessoa(QStringList& linhas, const TcbPessoa& pessoa, const TcbCedente* cedente) {
  switch (pessoa.TipoInscricao) {
    case tiPessoaFisica:
      linhas << QStringLiteral(" Nome / CPF      : ") + pessoa.Nome + QStringLiteral(" / ") +
                    FormatarMascara(kMascaraCPF, pessoa.NumeroCPFCGC);
      break;
    case tiPessoaJuridica:
      linhas << QStringLiteral(" Nome / CNPJ     : ") + pessoa.Nome + QStringLiteral(" / ") +
                    FormatarMascara(kMascaraCNPJ, pessoa.NumeroCPFCGC);
      break;
    default:
      linhas << QStringLiteral(" Nome / Inscrição: ") + pessoa.Nome + QStringLiteral(" / ") + pessoa.NumeroCPFCGC;
      break;
  }
  const TcbEndereco& e = pessoa.Endereco;
  if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.Text() + e.CEP.Text()))
    linhas << QStringLiteral(" Endereço        : ") + e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') +
                  e.Complemento + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade +
                  QStringLiteral(" - ") + e.Estado.Text() + QStringLiteral(" - ") +
                  FormatarMascara(kMascaraCEP, e.CEP.Text());
  const TcbContaBancaria& conta = pessoa.ContaBancaria;
  if (Preenchido(conta.Banco.Codigo()))
    linhas << QStringLiteral(" Banco/Ag./Conta : ") + conta.Banco.Codigo() + QLatin1Char('-') + conta.Banco.Digito() +
                  QStringLiteral(" - ") + conta.Banco.Nome() + QStringLiteral(" / ") + conta.CodigoAgencia.trimmed() +
                  QStringLiteral(" / ") + conta.NumeroConta.trimmed() + QLatin1Char('-') + conta.DigitoConta.trimmed();
  if (cedente && Preenchido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
    linhas << QStringLiteral(" Código cedente  : ") + cedente->CodigoCedente.trimmed() + QLatin1Char('-') +
                  cedente->DigitoCodigoCedente.trimmed();
}

void Titulo(QStringList& linhas, const TcbTitulo& t) {
  const Currency zero;
  const auto texto = [&](const char* rotulo, const QString& valor) {
    if (Preenchido(valor)) linhas << QString::fromUtf8(rotulo) + valor;
  };
  const auto data = [&](const char* rotulo, const QDate& valor) {
    if (valor.isValid()) linhas << QString::fromUtf8(rotulo) + Data(valor);
  };
  const auto valor = [&](const char* rotulo, Currency v) {
    if (v > zero) linhas << QString::fromUtf8(rotulo) + FormatarValor(v);
  };

  linhas << QString();
  linhas << QStringLiteral("Tipo ocorrência  : ") + TextoOcorrencia(t.TipoOcorrencia);
  texto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
  texto("Seu número       : ", t.SeuNumero);
  if (Preenchido(t.NossoNumero)) {
    QString nosso = t.NossoNumero;
    if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1) nosso += QLatin1Char('-') + t.CalcularDigitoNossoNumero();
    linhas << QStringLiteral("Nosso número     : ") + nosso;
  }
  texto("Carteira         : ", t.Carteira);
  texto("Número documento : ", t.NumeroDocumento);
  data("Data documento   : ", t.DataDocumento);
  data("Data vencimento  : ", t.DataVencimento);
  data("Data ocorrência  : ", t.DataOcorrencia);
  data("Data crédito     : ", t.DataCredito);
  linhas << QStringLiteral("Valor documento  : ") + FormatarValor(t.ValorDocumento);
  valor("Despesa cobrança : ", t.ValorDespesaCobranca);
  data("Abatimento até   : ", t.DataAbatimento);
  valor("Valor abatimento : ", t.ValorAbatimento);
  if (t.ValorDesconto > zero) {
    if (t.DataDesconto.isValid()) {
      data("Desconto até     : ", t.DataDesconto);
      valor("Vr. desconto/dia : ", t.ValorDesconto);
    } else {
      valor("Valor desconto   : ", t.ValorDesconto);
    }
  }
  if (t.ValorMoraJuros > zero) {
    if (t.DataMoraJuros.isValid()) {
      data("Juros a partir de: ", t.DataMoraJuros);
      valor("Valor juros/dia  : ", t.ValorMoraJuros);
    } else {
      valor("Valor mora/juros : ", t.ValorMoraJuros);
    }
  }
  valor("Outros acréscimos: ", t.ValorOutrosCreditos);
  valor("Valor IOF        : ", t.ValorIOF);
  if (t.DataCredito.isValid())
    linhas << QStringLiteral("Valor do crédito : ") +
                  FormatarValor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                                t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
  data("Protestar em     : ", t.DataProtesto);
  data("Baixar em        : ", t.DataBaixa);
  linhas << QStringLiteral("CEDENTE");
  Pessoa(linhas, t.Cedente, &t.Cedente);
  linhas << QStringLiteral("SACADO");
  Pessoa(linhas, t.Sacado, nullptr);
  const QString instrucoes = t.Instrucoes.join(QLatin1Char('\n'));
  if (Preenchido(instrucoes)) {
    linhas << QStringLiteral("<INSTRUÇÕES>     :");
    linhas << instrucoes;
  }
  linhas << QString() << QString(80, QLatin1Char('-'));
}

}  // namespace

QString TextoOcorrencia(TTipoOcorrencia ocorrencia) {
  for (const auto& [value, text] : kOcorrencias)
    if (value == ocorrencia) return QString::fromUtf8(text);
  return QStringLiteral("Outra ocorrência não identificada");
}

QString FormatarValor(Currency valor) {
  const QLocale locale;
  const qint64 centavos = valor.Cents();
  const quint64 absoluto = centavos < 0 ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
  QString inteiro = QString::number(absoluto / 100);
  for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, locale.groupSeparator());
  return (centavos < 0 ? QStringLiteral("-") : QString()) + inteiro + locale.decimalPoint() +
         QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace cnab

QStringList TcbCobranca::GerarRelatorio() {
  QStringList linhas;
  const QString regua(80, QLatin1Char('='));
  linhas << regua << QString();
  linhas << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
  linhas << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
  linhas << QStringLiteral("Data do arquivo  : ") + cnab::DataHora(DataArquivo);
  switch (LayoutArquivo) {
    case laCNAB240:
      linhas << QStringLiteral("Layout do arquivo: CNAB240");
      break;
    case laCNAB400:
      linhas << QStringLiteral("Layout do arquivo: CNAB400");
      break;
    default:
      linhas << QStringLiteral("Layout do arquivo: Outro");
      break;
  }
  switch (TipoMovimento) {
    case tmRemessa:
      linhas << QStringLiteral("Tipo de movimento: Remessa");
      break;
    case tmRetorno:
      linhas << QStringLiteral("Tipo de movimento: Retorno");
      break;
    case tmRemessaTeste:
      linhas << QStringLiteral("Tipo de movimento: Remessa - Teste");
      break;
    case tmRetornoTeste:
      linhas << QStringLiteral("Tipo de movimento: Retorno - Teste");
      break;
    default:
      linhas << QStringLiteral("Tipo de movimento: Outro");
      break;
  }
  linhas << QString() << regua;
  for (const auto& titulo : Titulos) cnab::Titulo(linhas, *titulo);
  return linhas;
}
