#pragma once

// A return file written in Windows-1252, lines ended by CR LF, to a temporary file beside the
// target that replaces it only when the run commits; a run that fails leaves the old file (or
// none) at the target.

#include <QSaveFile>
#include <QString>

namespace retornos {

class ArquivoRetorno {
 public:
  explicit ArquivoRetorno(const QString& caminho);
  ~ArquivoRetorno();  // not committed: the temporary file is dropped

  void Linha(const QString& texto);        // the text and CR LF
  void UltimaLinha(const QString& texto);  // the text without a line break
  void Commit();                           // renames the complete file onto the target
  int Linhas() const { return linhas_; }

 private:
  void escreve(const QByteArray& bytes);
  QSaveFile arquivo_;
  int linhas_ = 0;
};

}  // namespace retornos
