#pragma once
// The EFD ICMS/IPI register catalogue of every layout code (002 to 018): per layout its blocks
// and its registers in file order with parent, level and fields, and the SQL of each register.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

namespace efd {

struct CampoDef {
  const char* nome;
  char tipo;    // 'C' text, 'N' number
  int tamanho;  // -1: no size
  bool exato;
  int decimais;
};

struct RegistroDef {
  const char* codigo;
  int nivel;
  const char* pai;  // "" for 0000
  const char* ocorrencia;
  int primeiroCampo, quantidadeCampos;
};

struct LeiauteDef {
  const char* codigo;
  const char* inicio;
  const char* fim;
  const char* blocos;
  const int* ordem;
  int quantidade;
};

struct Registro {
  QString codigo;
  QString pai;
  int nivel = 0;
  QString ocorrencia;
  std::span<const CampoDef> campos;
  QChar bloco() const { return codigo.at(0); }
};

class Leiaute {
 public:
  explicit Leiaute(const LeiauteDef& def);
  QString codigo;
  // the edition's period by the Guia Prático's table of codes: the one table of editions (the
  // stand-in's norva_fis.versao_efd_fiscal and the forms' periods are checked against it)
  QDate inicio, fim;
  QString blocos;                   // "0BCDEGHK19"
  std::vector<Registro> registros;  // file order
  const Registro* busca(const QString& codigo) const;
  int indice(const QString& codigo) const;  // -1 when the layout has no such register
  // registers whose parent is codigo, in file order
  std::vector<const Registro*> filhos(const QString& codigo) const;
};

// nullptr when the code is not a layout code
const Leiaute* BuscaLeiaute(const QString& codigo);
QStringList CodigosLeiaute();
// The layout code of a period that starts on the date: the newest edition that starts on or before
// it (a period past the last edition still gets the last: the system writes none later); empty
// before the first.
QString LeiauteDoPeriodo(const QDate& data);

// The folders a layout's register SQL is looked up in, in order: its own, then each older
// layout's, newest first. A layout takes the newest copy at or below it, so a query that several
// layouts share lives under the oldest of them.
QStringList CadeiaSql(const QString& leiaute);

// The SQL of a register for a layout: the first copy along CadeiaSql, or an empty text when no
// folder of the chain has one. origem receives the layout code of the copy taken.
QString SqlRegistro(const QString& leiaute, const QString& registro, QString* origem = nullptr);

// The same with "/*INCLUI Kxxx*/" replaced by the SQL of register Kxxx of the layout (so that a
// child reads the rows of its parent's own query) and "/*INCLUI Kxxx DE nnn*/" by that of layout
// nnn. guardada, when given, may answer the text that stands for a register of the layout whose
// rows a run keeps (empty: its query).
QString SqlComInclusoes(const QString& leiaute, const QString& registro,
                        const std::function<QString(const QString&)>& guardada = {});

}  // namespace efd
