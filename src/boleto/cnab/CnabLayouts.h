#pragma once

// The remittance writers and return readers of the banks that exchange files: CNAB 400 of
// banks 341 and 653 (one layout), CNAB 400 of bank 104 (which shares most of its fields) and
// CNAB 240 of bank 104. The tables are exposed for the tests.

#include "CnabRecord.h"

#include <QStringList>

namespace cnab {

// A code of the bank's file and the value it stands for.
template <class T>
struct CodeRow {
  T value;
  const char* code;
};

// A range of numeric codes read from a return file and the event it reports.
struct OccurrenceRange {
  int from;
  int to;
  TTipoOcorrencia value;
};
TTipoOcorrencia OccurrenceOf(std::initializer_list<OccurrenceRange> table, qint64 code);

// One CNAB 400 exchange: the bank, its tables and the few rules that differ between banks.
struct Cnab400Exchange {
  BankProfile banco;
  const RecordLayout& header;
  const RecordLayout& detail;
  const RecordLayout& trailer;
  const ReadLayout& retornoHeader;
  const ReadLayout& retornoDetail;
  const std::vector<CodeRow<TTipoOcorrencia>>& ocorrencias;  // commands written
  QString naoRetorno;  // appended to NomeArquivo when the header is not a return's
  bool exigeTamanho;   // the reader checks the first line's length first
};

const Cnab400Exchange& Itau400();
const Cnab400Exchange& Indusval400();
const Cnab400Exchange& Caixa400();

// Remittance and return of a CNAB 400 exchange (duties of the bank routines).
bool GerarRemessaCNAB400(const Cnab400Exchange& exchange, TcbCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB400(const Cnab400Exchange& exchange, TcbCobranca& ACobranca, const QStringList& Retorno);

// CNAB 240 of bank 104.
struct Cnab240Layouts {
  const RecordLayout& fileHeader;
  const RecordLayout& batchHeader;
  const RecordLayout& segmentP;
  const RecordLayout& segmentQ;
  const RecordLayout& batchTrailer;
  const RecordLayout& fileTrailer;
  const ReadLayout& retornoFileHeader;
  const ReadLayout& retornoBatchHeader;
  const ReadLayout& segmentT;
  const ReadLayout& segmentU;
};
const Cnab240Layouts& Caixa240();
const BankProfile& Caixa();

bool GerarRemessaCNAB240(TcbCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB240(TcbCobranca& ACobranca, const QStringList& Retorno);

// The published routines of bank 104: the writer chosen by LayoutArquivo, the reader by the
// length of the first line.
bool GerarRemessa104(TcbCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno104(TcbCobranca& ACobranca, const QStringList& Retorno);

// Shared pieces of the writers and readers.
QString CodigoInscricao(TTipoInscricao tipo, const char* fisica, const char* juridica, const char* outro);
TTipoInscricao InscricaoLida(QStringView code, const char* fisica, const char* juridica);
QString Logradouro(const TcbEndereco& endereco);
const QString& EmptyReturn();

template <class T>
QString CodeFor(const std::vector<CodeRow<T>>& table, T value, const char* otherwise) {
  for (const auto& row : table)
    if (row.value == value) return QString::fromLatin1(row.code);
  return otherwise ? QString::fromLatin1(otherwise) : QString();
}

// The message of a command that the bank's layout does not carry.
SlipError InvalidOccurrence(const TcbTitulo& titulo);

}  // namespace cnab
