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

// A field that names a code block 0 declares: register, position (REG being 0), the register
// that declares the code and the code's field name.
struct Referencia {
  QString registro;
  int campo = 0;
  QString declara;
  QString codigo;
};

// Every such field of a layout, derived from the catalogue's field names: the checker's rule
// "every code is declared in block 0" (ref.COD_PART, ref.COD_ITEM, ref.UNID...).
const std::vector<Referencia>& Referencias(const QString& leiaute);

// Position of the code a block-0 register declares (0150 COD_PART, 0500 COD_CTA...); -1 for
// other registers.
int CampoDoCodigo(const QString& leiaute, const QString& registro);

// How many failures of each rule.
QMap<QString, int> PorRegra(const std::vector<Falha>& falhas);

}  // namespace guia
