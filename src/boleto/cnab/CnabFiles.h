#pragma once

// Remittance and return files of a collection: the file form (text lines ended by CR LF, no
// byte-order mark) and the dispatch to the bank's routines.

#include "cbCobranca.h"

#include <QByteArray>
#include <QStringList>

namespace cnab {

// The lines of a return file's bytes: a UTF-8 or UTF-16 byte-order mark selects that
// encoding, otherwise Windows-1252; a line ends at CR LF, LF or CR; a final terminator makes
// no empty last line. Throws SlipError, naming the file, when the bytes are not text
// (control characters, bytes the encoding does not define, a broken UTF-8/UTF-16 sequence).
QStringList LinhasDoRetorno(const QByteArray& bytes, const QString& nomeArquivo);

// The steps of TcbCobranca::LerRetorno after the file is loaded: layout and bank from the
// first line, then the bank's reader. False, with the reason in LastFileMessage, when the
// file has fewer than three lines or the bank's reader reads nothing.
bool LerRetornoDasLinhas(TcbCobranca& cobranca, const QStringList& linhas);

// Writes the lines, each followed by CR LF, under a temporary name beside `caminho`, and
// renames it to `caminho` once complete; on any failure no file is left at `caminho` (an
// existing one is kept as it was). Throws SlipError.
void GravarArquivo(const QString& caminho, const QStringList& linhas);

}  // namespace cnab
