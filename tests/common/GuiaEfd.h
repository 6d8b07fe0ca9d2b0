#pragma once
// Judges an EFD ICMS/IPI file by the rules of the Guia Prático of its edition (the layout code
// in 0000's COD_VER): structure, references to block 0, sums between registers, the
// assessments' arithmetic, access keys and tax-number check digits, tables of codes.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <vector>

namespace guia {

struct Falha {
  QString regra;  // e.g. "C100.VL_ICMS", "ref.COD_PART", "obrigatorio.0150.END"
  int linha = 0;  // 1-based line of the file (0: the file as a whole)
  QString texto;
};

std::vector<Falha> Verifica(const QByteArray& arquivo);

// How many failures of each rule.
QMap<QString, int> PorRegra(const std::vector<Falha>& falhas);

}  // namespace guia
