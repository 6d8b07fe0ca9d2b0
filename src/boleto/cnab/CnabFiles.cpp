#include "Windows1252.h"
#include "CnabFiles.h"

#include "BankRules.h"
#include "CnabLayouts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace cnab {

// --- shared pieces of the layouts -----------------------------------------------------------

QString CodigoInscricao(TTipoInscricao tipo, const char* fisica, const char* juridica, const char* outro) {
  switch (tipo) {
    case tiPessoaFisica:
      return QString::fromLatin1(fisica);
    case tiPessoaJuridica:
      return QString::fromLatin1(juridica);
    default:
      return QString::fromLatin1(outro);
  }
}

TTipoInscricao InscricaoLida(QStringView code, const char* fisica, const char* juridica) {
  if (code == QLatin1String(fisica)) return tiPessoaFisica;
  if (code == QLatin1String(juridica)) return tiPessoaJuridica;
  return tiOutro;
}

QString Logradouro(const TcbEndereco& endereco) {
  return endereco.Rua + QLatin1Char(' ') + endereco.Numero + QLatin1Char(' ') + endereco.Complemento;
}

const QString& EmptyReturn() {
  static const QString message = QStringLiteral("O retorno está vazio. Não há dados para processar");
  return message;
}

SlipError InvalidOccurrence(const TcbTitulo& titulo) {
  return SlipError(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                       .arg(titulo.NossoNumero, titulo.SeuNumero));
}

TTipoOcorrencia OccurrenceOf(std::initializer_list<OccurrenceRange> table, qint64 code) {
  for (const OccurrenceRange& row : table)
    if (code >= row.from && code <= row.to) return row.value;
  return toRetornoOutrasOcorrencias;
}

// --- file form ------------------------------------------------------------------------------

namespace {

SlipError NotText(const QString& nomeArquivo, int linha) {
  return SlipError(QStringLiteral("O arquivo %1 não é um arquivo texto (conteúdo inválido na linha %2)")
                       .arg(nomeArquivo)
                       .arg(linha));
}

QString Decode(const QByteArray& bytes, const QString& nomeArquivo) {
  const auto decodeWith = [&](QStringConverter::Encoding encoding, qsizetype skip) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes).sliced(skip));
    if (decoder.hasError())
      throw SlipError(QStringLiteral("O arquivo %1 não é um arquivo texto (codificação inválida)").arg(nomeArquivo));
    return text;
  };
  if (bytes.startsWith("\xEF\xBB\xBF")) return decodeWith(QStringConverter::Utf8, 3);
  if (bytes.startsWith("\xFF\xFE")) return decodeWith(QStringConverter::Utf16LE, 2);
  if (bytes.startsWith("\xFE\xFF")) return decodeWith(QStringConverter::Utf16BE, 2);

  qsizetype invalido = -1;
  QString text = fromWindows1252(bytes, &invalido);
  if (invalido >= 0) throw NotText(nomeArquivo, int(bytes.left(invalido).count('\n')) + 1);
  return text;
}

}  // namespace

QStringList LinhasDoRetorno(const QByteArray& bytes, const QString& nomeArquivo) {
  QString text = Decode(bytes, nomeArquivo);
  QStringList linhas;
  qsizetype start = 0;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\t')) {
      text[i] = QLatin1Char(' ');  // a tab typed into a text field reads as a blank
      continue;
    }
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      linhas << text.mid(start, i - start);
      if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) ++i;
      start = i + 1;
      continue;
    }
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || c.isSurrogate() || u == 0xfffd || u == 0xfeff)
      throw NotText(nomeArquivo, int(linhas.size()) + 1);
  }
  if (start < size) linhas << text.mid(start);
  return linhas;
}

void GravarArquivo(const QString& caminho, const QStringList& linhas) {
  if (caminho.trimmed().isEmpty()) throw SlipError(QStringLiteral("O nome do arquivo remessa não foi informado"));
  QByteArray bytes;
  for (const QString& linha : linhas) {
    for (const QChar c : linha)
      if (c.unicode() < 0x20 || c.unicode() > 0x7e)
        throw SlipError(QStringLiteral("A remessa contém um caractere que não é ASCII: %1").arg(linha.trimmed()));
    bytes += linha.toLatin1();
    bytes += "\r\n";
  }
  // QSaveFile writes beside the target and renames on commit.
  QSaveFile file(caminho);
  if (!file.open(QIODevice::WriteOnly))
    throw SlipError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, file.errorString()));
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    const QString erro = file.errorString();
    file.cancelWriting();
    throw SlipError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
  }
}

bool LerRetornoDasLinhas(TcbCobranca& cobranca, const QStringList& linhas) {
  cobranca.Titulos.Clear();
  if (linhas.size() < 3) {
    cobranca.LastFileMessage = QStringLiteral(
                                   "O arquivo %1 tem menos de três linhas e não é "
                                   "um arquivo de retorno")
                                   .arg(cobranca.NomeArquivo);
    return false;
  }
  const QString& primeira = linhas.first();
  QString banco;
  if (primeira.size() == 240) {
    cobranca.LayoutArquivo = laCNAB240;
    if (Slice(primeira, 143, 1) != QLatin1String("2"))
      throw SlipError(cobranca.NomeArquivo +
                      QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    banco = Slice(primeira, 1, 3).toString();
  } else if (primeira.size() == 400) {
    cobranca.LayoutArquivo = laCNAB400;
    if (Slice(primeira, 1, 19) != QLatin1String("02RETORNO01COBRANCA"))
      throw SlipError(cobranca.NomeArquivo +
                      QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    banco = Slice(primeira, 77, 3).toString();
  } else {
    cobranca.LayoutArquivo = laOutro;
    throw SlipError(cobranca.NomeArquivo +
                    QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
  }
  cobranca.TipoMovimento = tmRetorno;

  // the code exactly as read, not filled to three digits
  const std::unique_ptr<BankRules> rules = CreateBankRules(QStringLiteral("TcbBanco") + banco);
  if (!rules)
    throw SlipError(
        QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível").arg(banco));
  const QString semRetorno =
      QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(banco);
  bool lido = false;
  try {
    lido = rules->LerRetorno(cobranca, linhas);
  } catch (const BankRules::MissingOperation&) {
    throw SlipError(semRetorno);
  }
  // A bank whose reader does nothing has read nothing: that is no success.
  if (!lido && cobranca.LastFileMessage.isEmpty()) cobranca.LastFileMessage = semRetorno;
  return lido;
}

namespace {

const bool kRegistered = [] {
  RegisterBankFileRoutines(QStringLiteral("341"),
                           {[](TcbCobranca& c, QStringList& r) { return GerarRemessaCNAB400(Itau400(), c, r); },
                            [](TcbCobranca& c, const QStringList& r) { return LerRetornoCNAB400(Itau400(), c, r); }});
  RegisterBankFileRoutines(
      QStringLiteral("653"),
      {[](TcbCobranca& c, QStringList& r) { return GerarRemessaCNAB400(Indusval400(), c, r); },
       [](TcbCobranca& c, const QStringList& r) { return LerRetornoCNAB400(Indusval400(), c, r); }});
  RegisterBankFileRoutines(QStringLiteral("104"), {GerarRemessa104, LerRetorno104});
  return true;
}();

}  // namespace

}  // namespace cnab

// --- the collection's file operations ---------------------------------------------------------

bool TcbCobranca::GerarRemessa() {
  LastFileMessage.clear();
  if (Titulos.Count() == 0)
    throw SlipError(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
  if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
  const QString banco = FormatarCampo(Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), 3);
  const std::unique_ptr<BankRules> rules = ObterRegrasBanco(
      banco, QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível"));
  const QString semRemessa =
      QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(banco);
  QStringList remessa;
  bool gerado = false;
  try {
    gerado = rules->GerarRemessa(*this, remessa);
  } catch (const BankRules::MissingOperation&) {
    throw SlipError(semRemessa);
  }
  if (!gerado) {
    if (LastFileMessage.isEmpty()) LastFileMessage = semRemessa;
    return false;
  }
  cnab::GravarArquivo(NomeArquivo, remessa);
  return true;
}

bool TcbCobranca::LerRetorno() {
  LastFileMessage.clear();
  Titulos.Clear();
  QFile file(NomeArquivo);
  if (NomeArquivo.isEmpty() || !QFileInfo(NomeArquivo).isFile())
    throw SlipError(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
  if (!file.open(QIODevice::ReadOnly))
    throw SlipError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(NomeArquivo, file.errorString()));
  // a return is read whole and each of its slips kept (some kilobytes each): a larger file than
  // the cap, some 80,000 slips of 400 characters, is refused before it is read
  if (file.size() > kMaiorRetorno)
    throw SlipError(QStringLiteral("O arquivo %1 tem %2 bytes: o limite de um arquivo de retorno é de %3 MB")
                        .arg(NomeArquivo)
                        .arg(file.size())
                        .arg(kMaiorRetorno >> 20));
  const QByteArray bytes = file.readAll();
  file.close();
  return cnab::LerRetornoDasLinhas(*this, cnab::LinhasDoRetorno(bytes, NomeArquivo));
}
