#include "ArquivoRetorno.h"

#include "TextFile.h"
#include "Windows1252.h"

namespace retornos {

ArquivoRetorno::ArquivoRetorno(const QString& caminho) : arquivo_(caminho) {
  if (!arquivo_.open(QIODevice::WriteOnly))
    throw EInOutError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, arquivo_.errorString()),
                      int(arquivo_.error()));
}

ArquivoRetorno::~ArquivoRetorno() {
  if (arquivo_.isOpen()) arquivo_.cancelWriting();
}

void ArquivoRetorno::escreve(const QByteArray& bytes) {
  if (arquivo_.write(bytes) != bytes.size())
    throw EInOutError(
        QStringLiteral("Erro de gravação no arquivo %1: %2").arg(arquivo_.fileName(), arquivo_.errorString()),
        int(arquivo_.error()));
}

void ArquivoRetorno::Linha(const QString& texto) {
  escreve(toWindows1252(texto) + "\r\n");
  ++linhas_;
}

void ArquivoRetorno::UltimaLinha(const QString& texto) {
  escreve(toWindows1252(texto));
  ++linhas_;
}

void ArquivoRetorno::Commit() {
  if (!arquivo_.commit())
    throw EInOutError(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo_.fileName(), arquivo_.errorString()),
        int(arquivo_.error()));
}

}  // namespace retornos
